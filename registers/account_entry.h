#pragma once
// What the accounts window does with the chart of the process year, without the window: a new
// account with the defaults of the last one accepted, its level and the mask of its code, the
// acceptance of an insert or a change with its audit entry in the same transaction, the
// deletion, and the completion of a pending row when the window closes. The data module's chart
// rules run on every post and delete; the rights of the login are checked here, where each
// action runs.

#include "common/access/current_user.h"

#include <string>
#include <string_view>

namespace tesela::db {
class Table;
}
namespace tesela::store {
class TBD;
}

namespace tesela::registers {

class AccountEntry {
public:
    AccountEntry(store::TBD& bd, common::CurrentUser user);

    db::Table& chart() const;
    const common::CurrentUser& user() const { return user_; }
    int levelCount() const;
    bool levelsDefined() const { return levelCount() > 0; }

    // The window comes to the front: the whole chart, without a filter left by another window.
    void activate();

    // "&Ingresa": a new row at the level and with the classification of the last account
    // accepted, enabled, without flags. Refused without the insert right, while the levels are
    // not defined (kLevelsUndefinedMessage: the window then closes) and when the codes of the
    // last level would not fit `Cuenta`.
    void insert();
    bool inserting() const;
    bool pending() const; // a row being inserted or changed

    // The level of the current row (1 while there is none).
    int level() const;
    // While inserting: the level kept within 1..levels; the mask of a code of the level set.
    std::string setLevel(int level);
    // The input mask of a code of the current level ("0.00" for level 2 of "0.00.000").
    std::string levelMask() const;

    // Leaving the code edit while inserting: "Cuenta " + code + " ya existe" for a stored code.
    void checkNewCode(std::string_view code) const;

    // "&Acepta": an insert takes the typed code (it must fill the mask of its level and be new);
    // a change keeps the stored code. The row is posted through the chart rules and the audit
    // entry "Ingresa Cuenta " / "Modifica Cuenta " + code written in one transaction; then the
    // level and classification become the defaults of the next new account. A refused row stays
    // open to be corrected. Nothing pending: nothing done.
    void accept(std::string_view typedCode);
    // "&Cancela".
    void cancel();
    // "&Elimina": the chart rules check and ask; the deletion and "Elimina  Cuenta " + code are
    // one transaction. Refused without the delete right.
    void remove();
    // "&Sale" and closing: a pending row is accepted first; a refusal propagates and the window
    // stays open.
    void completePending(std::string_view typedCode);

private:
    void postWithAudit(const std::string& auditText);
    void requireNoPendingRow() const;

    store::TBD& bd_;
    common::CurrentUser user_;
};

} // namespace tesela::registers

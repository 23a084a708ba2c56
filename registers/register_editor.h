#pragma once
// The operations of a register window over the data module's dataset of that register, apart
// from the window: "&Ingresa", "&Acepta", "&Cancela" and "&Elimina" with the register's checks,
// its mirror row and its guards. Every operation checks the right it needs where it runs.
//
// "&Acepta" checks the whole row before anything is written (the RUT again, on every insert
// and change, stored formatted; the required fields; a key already taken), then writes the
// entry and its mirror in one transaction: both change or neither does. An entry that
// analysis lines, documents or voucher lines still name keeps its key and is not deleted.

#include "common/access/current_user.h"
#include "common/core/user_error.h"
#include "platform/db/value.h"
#include "registers/register_kinds.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class Table;
}
namespace tesela::store {
class TBD;
}

namespace tesela::registers {

// A check of "&Acepta" refused the row; `field` is the field to correct (the window puts the
// focus there).
class RegisterRefusal : public common::UserError {
public:
    RegisterRefusal(const std::string& message, std::string field)
        : common::UserError(message), field_(std::move(field)) {}
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

// Other rows still name the entry: it is not deleted, and its key does not change.
class RegisterInUse : public common::UserError {
public:
    using common::UserError::UserError;
};

class RegisterEditor {
public:
    // Asked before an entry is deleted; true for OK.
    using Confirm = std::function<bool(const std::string& question)>;

    RegisterEditor(store::TBD& bd, RegisterKind kind, common::CurrentUser user);

    const RegisterProfile& profile() const { return profile_; }
    RegisterKind kind() const { return profile_.kind; }
    db::Table& table() const { return table_; }
    const common::CurrentUser& user() const { return user_; }
    bool rowOpen() const;

    // The register's entries as its window lists them: for PERSONAL, CONTROL and OTROS the
    // auxiliaries of that type by name; for the others the table as it is.
    void showEntries();

    // "&Ingresa": a new row with the register's defaults ("Temporal", the type, the next
    // expense item number as a proposal).
    void insert();
    // A new row whose key is already known (the analysis entry asks for an auxiliary it does not
    // find). The key is checked on "&Acepta" like a typed one.
    void insertWithKey(std::string_view key);
    // "&Acepta": saves the open row as described above; with no row open it cancels. Throws
    // RegisterRefusal, RegisterInUse or UserError with the register's message.
    void accept();
    // "&Cancela".
    void cancel();
    // "&Elimina": refuses an entry in use (RegisterInUse), asks, and on OK deletes the entry and
    // its mirror together. True when it was deleted.
    bool remove(const Confirm& confirm);

    // The number "&Ingresa" proposes for a new expense item: the last one + 1.
    double nextExpenseItemNumber() const;

private:
    struct StoredEntry {
        std::string key;
        std::string reference;
    };

    void requireOpenTable() const;
    std::vector<std::string> keyFields() const;
    std::vector<db::Value> keyValues() const;
    void normaliseKey();
    void checkRequiredFields() const;
    void checkExpenseAccount();
    StoredEntry storedEntry() const;
    void checkKeyIsFree() const;
    void checkStillUnused(const StoredEntry& stored) const;
    void write(const std::optional<StoredEntry>& stored);
    void postEntry();
    std::string fieldText(std::string_view field) const;

    store::TBD& bd_;
    const RegisterProfile& profile_;
    db::Table& table_;
    common::CurrentUser user_;
};

} // namespace tesela::registers

#pragma once
// Posting the working voucher into the year tables.

#include "common/access/user_rights.h"
#include "common/core/user_error.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
class ProgressPanel;
} // namespace tesela::store

namespace tesela::vouchers {

// What posting a voucher leaves for the caller to show. The voucher is stored either way.
struct [[nodiscard]] PostOutcome {
    // Set when the voucher library copy failed: the text to show as a warning.
    std::optional<std::string> libraryWarning;
    // The number the voucher was stored under.
    std::int64_t folio = 0;
    // Set when the proposed number was taken meanwhile and the voucher took the next free one:
    // "Número 8 ya utilizado. Comprobante grabado con número 9".
    std::optional<std::string> renumbered;
};

enum class PostMode {
    // The stored voucher with the same key (if any) is replaced by the working one. What the
    // generating operations (centralizations, payments) use.
    Replace,
    // A new voucher never replaces one: the number is tested again inside the write
    // transaction and, when another session took it, the next free number of the scope is used.
    NewVoucher,
    // As NewVoucher, but a taken number refuses the voucher ("Comprobante YA existe "): the
    // spreadsheet import, whose numbers are the user's.
    NewVoucherKeepNumber,
    // Replaces the voucher "&Modifica" read; when it was changed or deleted by someone else
    // since, VoucherChangedElsewhere is raised unless the user agreed to replace it anyway.
    Modification,
};

// What "&Modifica" read of the stored voucher: whether it existed and a digest of its header,
// lines and analysis rows.
struct VoucherStamp {
    bool exists = false;
    std::uint64_t digest = 0;
    bool operator==(const VoucherStamp&) const = default;
};

struct PostRequest {
    PostMode mode = PostMode::Replace;
    // Who posts and the right the action needs; both given or neither. The voucher window
    // passes Insert for a new voucher and Modify for a modification; generating operations
    // pass the right of their own action.
    const common::CurrentUser* user = nullptr;
    std::optional<common::Right> right;
    // Modification: the stamp taken when the voucher was read, and the user's answer once
    // asked about a voucher changed elsewhere.
    VoucherStamp readStamp;
    bool replaceChangedVoucher = false;
    // checkWorkingLines() before storing. Always done in the entry modes (NewVoucher,
    // NewVoucherKeepNumber, Modification); in Replace mode only when asked, since the vouchers
    // generated today (and the test books of other subsystems) still post bank and auxiliary
    // lines without their analysis rows.
    bool checkLines = false;
    // The caller's own writes in the posting transaction, once the voucher is stored under its
    // final number and before the commit (the documents a centralization marks as taken). A
    // throw rolls the voucher back with them.
    std::function<void(std::int64_t folio)> beforeCommit;
};

// The voucher was changed (or deleted) by another session after "&Modifica" read it. Nothing
// was stored; the caller asks (kChangedElsewhereQuestion) and posts again with
// replaceChangedVoucher on Yes, or keeps the voucher on screen on No.
class VoucherChangedElsewhere : public common::UserError {
public:
    explicit VoucherChangedElsewhere(bool deleted);
    bool deleted() const { return deleted_; }

private:
    bool deleted_;
};

// Moves the working voucher into the year tables: refused when unbalanced or when a line fails
// checkWorkingLines() (see PostRequest::checkLines); otherwise the lines, analysis lines and header
// are stored in one transaction with the audit entry (which names the final number), the voucher
// library gets its copy, and the working tables are emptied. Centralization mode is off afterwards
// on every path.
PostOutcome postVoucher(store::TBD& bd, const PostRequest& request,
                        store::ProgressPanel* panel = nullptr);
// PostMode::Replace with no right checked.
PostOutcome postVoucher(store::TBD& bd, store::ProgressPanel* panel = nullptr);

// The voucher window's two ways: a new voucher (Insert right) and a modified one (Modify right).
PostOutcome postNewVoucher(store::TBD& bd, const common::CurrentUser& user,
                           store::ProgressPanel* panel = nullptr);
PostOutcome postModifiedVoucher(store::TBD& bd, const common::CurrentUser& user,
                                const VoucherStamp& readStamp, bool replaceChangedVoucher,
                                store::ProgressPanel* panel = nullptr);

} // namespace tesela::vouchers

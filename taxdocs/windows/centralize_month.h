#pragma once
// "&Centraliza" of a month of documents, as every document window offers it: the documents of
// the book not yet centralized go into one transfer voucher "T" of the month, with the number
// proposed and confirmed, the accounts asked for when the parameters lack them, the unbalanced
// voucher printed and refused, and the documents marked with the voucher in the same
// transaction. Messages are shown over `parent`.

#include <functional>

class QDialog;
class QWidget;

namespace tesela::common {
class CurrentUser;
class LinePrinter;
} // namespace tesela::common
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::taxdocs {

enum class CentralizedBook { Sales, Purchases, FeeReceipts, DailySales };

struct CentralizationWindowContext {
    store::TBD& bd;
    store::CompanyParameters& parameters;
    const common::CurrentUser& user;
    common::LinePrinter& printer;
    // Runs the modal dialogs (the voucher number, the account pick list); empty: exec().
    std::function<int(QDialog&)> runModal;
};

// True when a voucher was stored (the caller shows its documents again).
bool centralizeMonthFromWindow(const CentralizationWindowContext& context, CentralizedBook book,
                               int year, int month, QWidget* parent);

} // namespace tesela::taxdocs

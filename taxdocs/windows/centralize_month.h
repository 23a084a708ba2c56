#pragma once
// "&Centraliza" of a month of documents, as every document window offers it: the documents of
// the book not yet centralized go into one transfer voucher "T" of the month, with the number
// proposed and confirmed, the accounts asked for when the parameters lack them, the unbalanced
// voucher printed and refused, and the documents marked with the voucher in the same
// transaction. Messages are shown over `parent`.

#include "taxdocs/centralization_documents.h"

#include <functional>
#include <optional>
#include <string>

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

// The same run for the selective windows: the documents marked `Considerar` = "S", settled
// against the bank when the parameters say "CENTRALIZA A BANCO".
bool centralizeSelectionFromWindow(const CentralizationWindowContext& context, CentralizedBook book,
                                   int year, int month, QWidget* parent);

// The accounts a run of the book needs that the parameters lack are asked for with
// Tformpidecuenta, one after the other under their titles, and stored in empresa.Ini. False
// when the user cancelled one.
bool askMissingAccounts(const CentralizationWindowContext& context, CentralizedBook book,
                        bool toBank, QWidget* parent);

} // namespace tesela::taxdocs

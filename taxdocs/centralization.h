#pragma once
// Centralization: a month of documents of one book (sales, purchases, fee receipts, daily sales
// receipts) becomes one transfer voucher "T" with its analysis rows, and each document taken is
// marked with the voucher's number (`Procesado`). Everything is checked before anything is
// written; then the voucher's lines, analysis rows and header, the marks and the audit entry go
// in one transaction, so any failure (a number taken meanwhile, a document centralized by
// another user) leaves the books as they were. An unbalanced voucher is printed and refused.
//
// Two steps, so that a window can ask between them and tests can act as another session:
// prepareCentralization() reads and builds, storeCentralization() checks again and writes.

#include "taxdocs/centralization_voucher.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
class CurrentUser;
class LinePrinter;
} // namespace tesela::common
namespace tesela::store {
class TBD;
class ProgressPanel;
struct SpecialAccounts;
} // namespace tesela::store

namespace tesela::taxdocs {

inline constexpr const char* kVoucherInEdit =
    "Hay un comprobante en edición. Termínelo antes de centralizar ";
inline constexpr const char* kCentralizedElsewhere =
    "Documentos centralizados por otro usuario. Centralice nuevamente";
inline constexpr const char* kVoucherExists = "Comprobante Ya existe";
inline constexpr const char* kUnbalanced = "Comprobante descuadrado. No será centralizado ";

// "Sin Documentos de Ventas para Centralizar" and the messages of the other books.
std::string noDocumentsMessage(CentralizedBook book);
// The progress panel's caption: "Centralización de Ventas" ...
std::string progressCaption(CentralizedBook book);
// The audit entry's text before the voucher: "Centraliza  Ventas   Comprobante  " ...
std::string auditPrefix(CentralizedBook book, CentralizationRun run);
std::string auditText(CentralizedBook book, CentralizationRun run, std::int64_t folio,
                      const db::Date& fecha);

// The date of the voucher: today when the month is the current one, else its last day.
db::Date centralizationDate(int year, int month, const db::Date& today);

// The number proposed: the month's "&Centraliza" of sales and purchases takes the highest
// voucher number of the year plus 1; the other runs the next "T" number under the numbering
// mode.
std::int64_t proposedCentralizationFolio(store::TBD& bd, CentralizedBook book,
                                         CentralizationRun run);

// The parameter accounts a book needs, from the company's special accounts.
CentralizationAccounts centralizationAccountsOf(const store::SpecialAccounts& accounts,
                                                CentralizedBook book);

struct CentralizationRequest {
    CentralizedBook book = CentralizedBook::Sales;
    CentralizationRun run = CentralizationRun::Month;
    int year = 0;
    int month = 0;
    std::int64_t folio = 0;
    bool toBank = false; // selective runs with "CENTRALIZA A BANCO"
    CentralizationAccounts accounts;
    // Checked when given: the user must not be a "DIGITADOR" on the month's run.
    const common::CurrentUser* user = nullptr;
};

// What was read and built, ready to be stored.
struct CentralizationPlan {
    CentralizationRequest request;
    std::vector<CentralizationDocument> documents;
    CentralizationVoucher voucher;
};

// Reads the pending documents and builds the voucher. Refuses (UserError) a voucher in edit in
// the working tables, a run with nothing pending, a missing or non-imputable account, and a
// document with a negative total or tax, naming it.
CentralizationPlan prepareCentralization(store::TBD& bd, const CentralizationRequest& request);

struct CentralizationOutcome {
    std::int64_t folio = 0;
    db::Date fecha;
    int documents = 0;
    std::optional<std::string> libraryWarning;
};

// Stores the plan: an unbalanced voucher is printed on `printer` (when given) with its
// difference and refused (kUnbalanced); otherwise one transaction checks the number is free
// (kVoucherExists), appends lines, analysis rows and header, marks every document of the plan
// (each must still be pending: kCentralizedElsewhere) and writes the audit entry.
CentralizationOutcome storeCentralization(store::TBD& bd, const CentralizationPlan& plan,
                                          common::LinePrinter* printer = nullptr,
                                          store::ProgressPanel* panel = nullptr);

// Both steps.
CentralizationOutcome centralize(store::TBD& bd, const CentralizationRequest& request,
                                 common::LinePrinter* printer = nullptr,
                                 store::ProgressPanel* panel = nullptr);

} // namespace tesela::taxdocs

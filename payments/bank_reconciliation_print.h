#pragma once
// The prints of the bank reconciliation window: the lines "Despliega" shows (with, for
// "Todos", the reconciliation of the ledger balance with the bank's), the documents to deposit
// by kind of payment, and the report of the cheques paid.

#include "payments/bank_reconciliation.h"

#include <functional>
#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class AuditLog;
class BankList;
} // namespace tesela::store

namespace tesela::payments {

// What the window's "Despliega" title and the printed title are for each view.
std::string reconciliationWindowTitle(ReconciliationView view, int statement);
std::string reconciliationPrintTitle(ReconciliationView view, int statement);

struct ReconciliationPrint {
    ReconciliationView view = ReconciliationView::All;
    int statement = 0;
    db::Date from;
    db::Date to;
    // "Todos" only: the ledger balance of January to the month of `to`, and the cheques and
    // deposits still outstanding on `to` (outstandingUpTo).
    double ledgerBalance = 0;
    std::vector<BankLine> outstanding;
};

// "&Imprime" with audit entry "Imprime  " + the printed title.
void printReconciliation(common::LinePrinter& printer, const ReconciliationPrint& print,
                         const std::vector<BankLine>& lines, const store::BankList& banks,
                         store::AuditLog* audit);

// "Documentos por Depositar": the unreconciled deposits that fall due in the range, in three
// sections (cheques al día — a document dated on or after its due date included —, cheques a
// fecha, efectivo), so that the sections add up to "Total "; returns debit - credit of all.
double printDocumentsToDeposit(common::LinePrinter& printer, const db::Date& from,
                               const db::Date& to, const std::vector<BankLine>& deposits,
                               const store::BankList& banks);

// "Reporte de Pagos": each unreconciled cheque that falls due in the range on two lines, the
// second with the account and its name; returns credit - debit.
using AccountName = std::function<std::string(const std::string& cuenta)>;
double printPaymentReport(common::LinePrinter& printer, const db::Date& from, const db::Date& to,
                          const std::vector<BankLine>& cheques, const AccountName& accountName);

} // namespace tesela::payments

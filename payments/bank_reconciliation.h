#pragma once
// The reconciliation of a bank account's analysis lines with the bank's statements: a line is
// reconciled when its `TipoMoneda` is "CONCILIADO", and its `Valor` then holds the number of
// the statement that shows it; any other `TipoMoneda` counts as not reconciled.

#include "payments/due_date_listing.h"
#include "platform/db/value.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::db {
class Session;
}
namespace tesela::store {
class TBD;
}

namespace tesela::payments {

inline constexpr const char* kReconciledMark = "CONCILIADO";

// What "Despliega" shows.
enum class ReconciliationView { Reconciled, NotReconciled, All, Statement };

struct BankLine {
    db::Date fecha; // the voucher's date, type and number, and the line
    double folio = 0;
    std::string tipo;
    double linea = 0;
    std::string cuenta;
    std::string descripcion;
    std::string banco;          // the bank's code (`Auxiliar`)
    std::string tipoReferencia; // the movement: "CHEQUES", "DEPOSITOS", ...
    double referencia = 0;      // cheque, deposit or transfer number
    std::optional<db::Date> fechaReferencia;
    std::optional<db::Date> fechaVencimiento;
    std::string tipoMoneda;
    double valor = 0;
    double debe = 0;
    double haber = 0;

    bool reconciled() const { return tipoMoneda == kReconciledMark; }
};

// The accounts of the process year's chart whose auxiliary type is "BANCO", in code order.
std::vector<ListingAccount> bankAccounts(store::TBD& bd);
// The description of an account of the process year's chart; empty when it is not there.
std::string accountDescription(store::TBD& bd, const std::string& cuenta);

// The lines of `cuenta` dated from `from` to `to`, in the analysis table's primary order,
// kept by `view` ("Solo cartola": those of `statement`).
std::vector<BankLine> readBankLines(store::TBD& bd, const std::string& cuenta, const db::Date& from,
                                    const db::Date& to, ReconciliationView view, int statement = 0);

// The lines of `cuenta` with the movement that are not reconciled and fall due from `from` to
// `to`, whatever their voucher date, in primary order.
std::vector<BankLine> unreconciledByDueDate(store::TBD& bd, const std::string& cuenta,
                                            const std::string& movement, const db::Date& from,
                                            const db::Date& to);

// "&CONCILIADO": the line marked with the statement number ("Ingrese número de cartola" for 0);
// "&No Conciliado": the mark taken away. Both need the processes right. A line that is no
// longer stored is told and nothing changes.
void markReconciled(store::TBD& bd, const common::CurrentUser& user, const BankLine& line,
                    int statement);
void markNotReconciled(store::TBD& bd, const common::CurrentUser& user, const BankLine& line);

// The ledger balance of the account for months `fromMonth` to `toMonth` of `year`: the sum of
// its monthly debits minus the sum of its monthly credits, as the chart's columns hold them.
double ledgerBalance(db::Session& session, int year, const std::string& cuenta, int fromMonth,
                     int toMonth);

// The lines of `cuenta` dated up to `to`, whatever their year, that are not reconciled: the
// cheques and deposits still outstanding on that day.
std::vector<BankLine> outstandingUpTo(store::TBD& bd, const std::string& cuenta,
                                      const db::Date& to);

// The four figures of the reconciliation on the day "Hasta": the ledger balance of January to
// that month, and every cheque and deposit still outstanding then, so that the bank's balance
// is right even when a cheque of an earlier month (or year) is still not cashed.
struct ReconciliationSummary {
    double ledger = 0;           // "Balance libro mayor ..."
    double chequesNotCashed = 0; // credit - debit of unreconciled CHEQUES
    double depositsPending = 0;  // credit - debit of unreconciled DEPOSITOS
    double bank() const { return ledger + chequesNotCashed + depositsPending; }
};

ReconciliationSummary reconciliationSummary(double ledger,
                                            const std::vector<BankLine>& outstanding);

} // namespace tesela::payments

#pragma once
// The analysis lines (`Analisis`) of accounts with auxiliaries, summed three ways: by auxiliary
// within one account ("Resumen de Análisis"), by document within one account ("Detalle de
// Análisis", the open documents a mass payment settles) and by account over the chart of a year
// ("Total de Análisis", compared with the month totals of the balance).
//
// Auxiliaries are joined with a LEFT JOIN: the lines of an auxiliary deleted from
// `TabAuxiliares` still count, with an empty name. A document's balance is taken over all of
// its lines, whatever their dates; the date range chooses documents by their first
// `FechaReferencia`, so a document paid under another reference date is not open.

#include "common/export/string_grid_export.h"
#include "platform/db/value.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::ledgers {

struct AnalysisRange {
    db::Date from;
    db::Date to;
};

// Debtor and creditor side of a debit/credit pair: the larger side less the smaller one on
// that side, nothing on the other.
struct DebtorCreditor {
    std::optional<double> debtor;   // `sumdebe`
    std::optional<double> creditor; // `sumhaber`
};
DebtorCreditor debtorCreditorOf(double debits, double credits);

// Resumen: one row per auxiliary of the account, lines dated (`Fecha`) in the range.
struct AuxiliarySummaryRow {
    std::string cuenta;
    std::string auxiliar;
    std::string nombre; // empty for an auxiliary no longer in the register
    double deb = 0;
    double hab = 0;
};
std::vector<AuxiliarySummaryRow>
readAuxiliarySummary(db::Session& session, const std::string& account, const AnalysisRange& range);

// Detalle: one row per document (auxiliary, document type, document number) of the account.
struct DocumentBalanceRow {
    std::string cuenta;
    std::string tipoAuxiliar;
    std::string auxiliar;
    std::string nombre;
    std::string tipoReferencia;
    double referencia = 0;
    db::Date fecha; // the first FechaReferencia of the document
    double deb = 0;
    double hab = 0;
    double saldo() const { return deb - hab; }
};
std::vector<DocumentBalanceRow>
readDocumentBalances(db::Session& session, const std::string& account, const AnalysisRange& range);
// The rows the grid shows: " saldo <> 0 " unless "Muestra Saldo Cero" is checked.
std::vector<DocumentBalanceRow> shownDocuments(const std::vector<DocumentBalanceRow>& rows,
                                               bool showZeroBalance);

// The voucher of a document's earliest analysis line, to open in the viewer.
struct AnalysisVoucherKey {
    db::Date fecha;
    long long folio = 0;
    std::string tipo;
};
std::optional<AnalysisVoucherKey> firstVoucherOf(db::Session& session,
                                                 const DocumentBalanceRow& document);

// Total: one row per account of the year's chart with analysis lines dated in the range.
struct AccountAnalysisRow {
    std::string cuenta;
    std::string descripcion;
    double deb = 0;
    double hab = 0;
};
std::vector<AccountAnalysisRow> readAccountAnalysisTotals(db::Session& session, int year,
                                                          const AnalysisRange& range);

// "Compara con Balance": the analysis sums beside the account's month columns over the months
// of `from` to `to`; accounts missing from the chart are left out.
struct BalanceComparisonRow {
    std::string cuenta;
    std::string descripcion;
    double deb = 0;
    double hab = 0;
    double balanceDebe = 0;
    double balanceHaber = 0;
    double diferencia = 0; // (deb - hab) - (balanceDebe - balanceHaber)
};
// UserError when the range does not lie within one year, months in order.
std::vector<BalanceComparisonRow> compareWithBalance(db::Session& session, int year,
                                                     const std::vector<AccountAnalysisRow>& rows,
                                                     const AnalysisRange& range);

// An account offered in the windows' account lookups.
struct ChartChoice {
    std::string code;
    std::string description;
    std::string auxiliaryType;
};
// The accounts with analysis lines, bank accounts left out ("Auxiliar = true and tipoauxiliar
// <> 'BANCO' "), in code order.
std::vector<ChartChoice> analysedAccounts(db::Session& session, int year);
// The imputable accounts, for the cash/bank account of a payment.
std::vector<ChartChoice> imputableAccounts(db::Session& session, int year);

// What the grids show and "A Excel" writes.
common::StringGrid auxiliarySummaryGrid(const std::vector<AuxiliarySummaryRow>& rows);
std::vector<std::string> auxiliarySummaryKinds();
common::StringGrid documentBalancesGrid(const std::vector<DocumentBalanceRow>& rows);
std::vector<std::string> documentBalancesKinds();
common::StringGrid accountAnalysisGrid(const std::vector<AccountAnalysisRow>& rows);
std::vector<std::string> accountAnalysisKinds();

inline constexpr const char* kAnalysisSheet = "Resumen Análisis";

} // namespace tesela::ledgers

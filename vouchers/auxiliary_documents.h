#pragma once
// The documents of one account and one auxiliary as the grid window "Analisis" shows them: a
// row per analysis line with the document's running balance, settled documents left out
// unless "Incluye Pagados" is ticked, and the "T O T A L" row. Amounts stay numbers here; the
// window writes them to fit its columns.

#include "vouchers/auxiliary_analysis.h"
#include "vouchers/voucher_key.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::vouchers {

struct DateSpan {
    db::Date from;
    db::Date to;

    bool holds(const std::optional<db::Date>& date) const {
        return date && from <= *date && *date <= to;
    }
};

struct AnalysisGridOptions {
    DateSpan movements; // "De&sde" - "&Hasta"
    // "Sólo Vencimientos": only lines falling due within this span.
    std::optional<DateSpan> dueDates;
    bool includePaid = false; // "Incluye Pagados"
};

struct AnalysisGridRow {
    std::string tipo;      // "Tipo": the document type, on its first row only
    std::string documento; // "Documento - Vencimiento", on its first row only
    std::string comprobante;
    std::string descripcion;
    std::optional<double> debe; // nullopt on the blank row and the total row
    std::optional<double> haber;
    std::optional<double> saldo;
    // The voucher of the line: a double click opens it. Nothing on the blank and total rows.
    std::optional<VoucherKey> voucher;
};

// The rows of the lines in index order, then a blank row and the "T O T A L" row.
std::vector<AnalysisGridRow> analysisGrid(const std::vector<AnalysisLine>& lines,
                                          const AnalysisGridOptions& options);

// "Comprobante": voucher type + " " + number + " " + date + " ".
std::string voucherColumnText(const AnalysisLine& line);
// "Documento - Vencimiento": number + " " + date + " " + quantity + "  " + due date.
std::string documentColumnText(const AnalysisLine& line);
// A date as "dd/MM/yyyy", empty for none.
std::string dateText(const std::optional<db::Date>& date);
// A figure without grouping: whole numbers without decimals.
std::string plainNumber(double value);

struct GridTitles {
    std::string title;
    std::string subtitle;
};
// Account page: "Cuenta Nº : " + account + "   " + description, "Auxiliar Nº: " + RUT + ...
GridTitles accountPageTitles(const std::string& cuenta, const std::string& descripcion,
                             const std::string& rut, const std::string& nombre);
// Auxiliary page: "Auxiliar Nº : " + RUT + "   " + name, "Cuenta Contable : " + account + ...
GridTitles auxiliaryPageTitles(const std::string& rut, const std::string& nombre,
                               const std::string& cuenta, const std::string& descripcion);

inline constexpr const char* kGridTotal = "T O T A L";

} // namespace tesela::vouchers

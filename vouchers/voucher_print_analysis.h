#pragma once
// A voucher with the analysis detail of each line, as "Imp. con A&nálisis" prints it in nine
// columns: account, auxiliary, document type, number and date, detail, line document, debit and
// credit. A line without its analysis row leaves the auxiliary and document columns empty.

#include "vouchers/voucher_sheet.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::vouchers {

// The document an analysis row refers to.
struct LineAnalysis {
    std::string auxiliar;
    std::string tipoReferencia;
    double referencia = 0;
    std::optional<db::Date> fechaReferencia;
};

struct AnalysedLine {
    VoucherSheetLine line;
    std::optional<LineAnalysis> analysis;
};

struct AnalysedVoucher {
    VoucherKey key;
    std::vector<AnalysedLine> lines;
};

// The stored voucher's lines from comd in `Linea` order, each with the analysis row of the same
// voucher and line from Analisis.
AnalysedVoucher readAnalysedVoucher(store::TBD& bd, const VoucherKey& key);

// Columns 1–9 of 1.75, 1.75, 1.5, 1, 2, 8, 1.5, 1.5 and 1.5 units.
void defineAnalysisColumns(common::LinePrinter& printer);

// One voucher from a new page of the open document, a point smaller than the listing font:
// type, folio and date at the right, the column titles, a line per voucher line, "TOTAL " with
// the sums, and the signature block at the foot of every page.
void printAnalysedVoucherPages(common::LinePrinter& printer, const AnalysedVoucher& voucher);

} // namespace tesela::vouchers

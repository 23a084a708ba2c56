/*
 * Turns the analysis lines of one account and auxiliary into grid rows in a single pass, and
 * writes the texts that those rows and the page titles show. Each line that passes the date
 * filters is compared with the last one taken to see whether a new document starts, so the lines
 * of one document must arrive together, as index order delivers them. The listing, the worksheet
 * and the reports share some of these text helpers, so a format changed here changes there too.
 */
#include "vouchers/auxiliary_documents.h"

#include "common/core/date_text.h"

#include <cmath>
#include <fmt/format.h>

namespace tesela::vouchers {

namespace {

bool sameDocument(const AnalysisLine& a, const AnalysisLine& b) {
    return a.tipoReferencia == b.tipoReferencia && a.referencia == b.referencia;
}

bool taken(const AnalysisLine& line, const AnalysisGridOptions& options) {
    if (!options.movements.holds(line.fecha))
        return false;
    // With a due-date span, a line without a due date is left out, because `holds` is false for an
    // empty date.
    return !options.dueDates || options.dueDates->holds(line.fechaVencimiento);
}

} // namespace

std::string dateText(const std::optional<db::Date>& date) {
    return date ? common::dateToText(*date) : std::string();
}

std::string plainNumber(double value) {
    // Below 1e15 a double holds each whole number exactly, so 1234 gives "1234", while 12.5 falls
    // through to "12.5".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return fmt::format("{:.0f}", value);
    return fmt::format("{}", value);
}

std::string voucherColumnText(const AnalysisLine& line) {
    return line.tipo + " " + std::to_string(line.folio) + " " + dateText(line.fecha) + " ";
}

std::string documentColumnText(const AnalysisLine& line) {
    return plainNumber(line.referencia) + " " + dateText(line.fechaReferencia) + " " +
           plainNumber(line.valor) + "  " + dateText(line.fechaVencimiento);
}

std::vector<AnalysisGridRow> analysisGrid(const std::vector<AnalysisLine>& lines,
                                          const AnalysisGridOptions& options) {
    std::vector<AnalysisGridRow> rows;
    const AnalysisLine* previous = nullptr; // the last line taken
    // Index of the current document's first row, so that closing it can cut the rows back to this
    // size.
    std::size_t documentStart = 0;
    double balance = 0;
    double totalDebe = 0;
    double totalHaber = 0;
    auto closeDocument = [&] {
        // A settled document leaves the grid unless the paid ones are asked for.
        if (previous && !options.includePaid && balance == 0)
            rows.resize(documentStart);
    };
    for (const AnalysisLine& line : lines) {
        if (!taken(line, options))
            continue;
        AnalysisGridRow row;
        if (!previous || !sameDocument(*previous, line)) {
            // Closing comes before the reset because it tests the old balance: 100 debit then 100
            // credit ends at 0 and both rows go, while 100 and 60 stay with 40.
            closeDocument();
            balance = 0;
            documentStart = rows.size();
            row.tipo = line.tipoReferencia;
            row.documento = documentColumnText(line);
        }
        balance += line.debe - line.haber;
        // The totals also take in documents later dropped; as those balance to 0, they add nothing
        // to the total row.
        totalDebe += line.debe;
        totalHaber += line.haber;
        row.comprobante = voucherColumnText(line);
        row.descripcion = line.descripcion;
        row.debe = line.debe;
        row.haber = line.haber;
        row.saldo = balance;
        if (line.fecha)
            row.voucher = VoucherKey{*line.fecha, line.folio, line.tipo};
        rows.push_back(std::move(row));
        previous = &line;
    }
    closeDocument();
    rows.emplace_back();
    AnalysisGridRow total;
    total.descripcion = kGridTotal;
    total.saldo = totalDebe - totalHaber;
    rows.push_back(std::move(total));
    return rows;
}

GridTitles accountPageTitles(const std::string& cuenta, const std::string& descripcion,
                             const std::string& rut, const std::string& nombre) {
    return {"Cuenta Nº : " + cuenta + "   " + descripcion, "Auxiliar Nº: " + rut + "   " + nombre};
}

GridTitles auxiliaryPageTitles(const std::string& rut, const std::string& nombre,
                               const std::string& cuenta, const std::string& descripcion) {
    return {"Auxiliar Nº : " + rut + "   " + nombre,
            "Cuenta Contable : " + cuenta + "   " + descripcion};
}

} // namespace tesela::vouchers

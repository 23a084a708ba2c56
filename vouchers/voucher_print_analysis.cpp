/*
 * Joins the lines of a stored voucher with their analysis rows and prints the result in nine
 * columns. Reading builds a plain structure first, and the page functions work from that alone,
 * without the database. The columns must be defined on the printer before any page is drawn, since
 * titles and lines are placed by column number. Each page opens with the voucher's identification
 * and the titles and closes with the signature block, whether the voucher continues or ends there.
 */
#include "vouchers/voucher_print_analysis.h"

#include "common/core/date_text.h"
#include "common/printing/line_printer.h"
#include "platform/db/table.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/row_set.h"
#include "vouchers/voucher_modification.h"
#include "vouchers/voucher_print_layout.h"

#include <cmath>
#include <map>

namespace tesela::vouchers {

namespace analysis_print {

// Going through an integer prints 1234.0 as "1234", where std::to_string on the double would give
// "1234.000000". Fractions round to the nearest whole number.
std::string documentNumberText(double number) {
    return std::to_string(std::llround(number));
}

std::optional<LineAnalysis> analysisAt(const store::RowSet& rows, std::size_t row) {
    const auto value = [&](std::string_view field) -> const db::Value& {
        // Static because the lambda returns a reference, which must outlive the call. A column
        // absent from the row set (negative index) reads as this default value.
        static const db::Value none;
        const int column = rows.column(field);
        return column < 0 ? none : rows.rows[row][static_cast<std::size_t>(column)];
    };
    return LineAnalysis{db::textOf(value("Auxiliar")), db::textOf(value("TipoReferencia")),
                        db::numberOf(value("Referencia")), db::dateOf(value("FechaReferencia"))};
}

// Left edge of the identification block, three column units in from the right margin: width 21,
// margin 1 and unit 1 give 17.
double headingX(const common::LinePrinter& printer) {
    return printer.pageWidth() - printer.rightMargin() - 3 * printer.columnUnit();
}

// The listing font a point smaller: the whole voucher prints in it, continued pages too.
void smallerFont(common::LinePrinter& printer) {
    // Computed from the configured size, not the current one, so calling it on every page does not
    // shrink the text further: 10 configured gives 9 on the first page and on the fifth.
    printer.setFontSize(printer.settings().fontSize - 1);
}

void typeFolioAndDate(common::LinePrinter& printer, const VoucherKey& key) {
    printer.boldOn();
    printer.textAt(headingX(printer), "Tipo  : " + key.tipo);
    printer.nextLine();
    printer.textAt(headingX(printer), "Folio : " + std::to_string(key.folio));
    printer.nextLine();
    printer.textAt(headingX(printer), "Fecha : " + common::dateToText(key.fecha));
    printer.boldOff();
    printer.nextLine();
}

void columnTitles(common::LinePrinter& printer) {
    printer.boldOn();
    printer.thickRule();
    printer.nextLine();
    for (int i = 1; i <= 9; ++i) {
        const common::ListingColumn& column = printer.column(i);
        // Titles follow the alignment of their column, so "Debe" and "Haber" stand over their
        // right-aligned amounts.
        if (column.alignment == common::ColumnAlignment::Right)
            printer.rightInColumn(i, column.title);
        else
            printer.leftInColumn(i, column.title);
    }
    printer.nextLine();
    printer.thickRule();
    printer.boldOff();
}

// A continued page repeats the voucher's type, folio and date so that a loose sheet still
// says which voucher it belongs to.
void startPage(common::LinePrinter& printer, const VoucherKey& key) {
    printer.newPage();
    printer.pageHeading();
    printer.nextLine();
    smallerFont(printer);
    typeFolioAndDate(printer, key);
    columnTitles(printer);
    printer.nextLine();
}

void continueOnNewPage(common::LinePrinter& printer, const VoucherKey& key) {
    // The signature block belongs to the page being left, so it has to be printed before startPage
    // moves on.
    printVoucherSignatureBlock(printer);
    startPage(printer, key);
}

void printLine(common::LinePrinter& printer, const AnalysedLine& analysed) {
    const VoucherSheetLine& line = analysed.line;
    printer.leftInColumn(1, line.cuenta);
    // A line without analysis leaves columns 2 to 5 blank; its account, detail and amounts still
    // print.
    if (const auto& analysis = analysed.analysis) {
        printer.leftInColumn(2, analysis->auxiliar);
        printer.leftInColumn(3, analysis->tipoReferencia);
        printer.leftInColumn(4, "  " + documentNumberText(analysis->referencia));
        printer.leftInColumn(5, "  " + (analysis->fechaReferencia
                                            ? common::dateToText(*analysis->fechaReferencia)
                                            : std::string()));
    }
    printer.fittedInColumn(6, line.descripcion);
    printer.rightInColumn(7, "  " + line.documento);
    printer.amountInColumn(8, line.debe);
    printer.amountInColumn(9, line.haber);
}

} // namespace analysis_print

AnalysedVoucher readAnalysedVoucher(store::TBD& bd, const VoucherKey& key) {
    db::Connection& company = bd.ItContables().connection();
    const store::RowSet lineRows = readVoucherRows(company, bd.ItContables(), key);
    const store::RowSet analysisRows = readVoucherRows(company, bd.Analisis(), key);

    std::map<double, std::size_t> analysisOfLine;
    const int analysisLinea = analysisRows.column("Linea");
    // Indexes the analysis rows by line number. emplace keeps the entry already there, so when two
    // rows carry the same Linea the first one read is used.
    for (std::size_t r = 0; r < analysisRows.rows.size(); ++r)
        analysisOfLine.emplace(analysisRows.number(r, analysisLinea), r);

    AnalysedVoucher voucher{key, {}};
    // The loop below uses one index for both lines and lineRows, so sheetLinesOf has to return one
    // line per row in the same order; otherwise analysis would attach to the wrong line.
    const std::vector<VoucherSheetLine> lines = sheetLinesOf(lineRows);
    const int linea = lineRows.column("Linea");
    for (std::size_t r = 0; r < lines.size(); ++r) {
        AnalysedLine analysed{lines[r], std::nullopt};
        if (const auto found = analysisOfLine.find(lineRows.number(r, linea));
            found != analysisOfLine.end())
            analysed.analysis = analysis_print::analysisAt(analysisRows, found->second);
        voucher.lines.push_back(std::move(analysed));
    }
    return voucher;
}

void defineAnalysisColumns(common::LinePrinter& printer) {
    struct Column {
        double units;
        const char* title;
        common::ColumnAlignment alignment;
    };
    constexpr auto left = common::ColumnAlignment::Left;
    constexpr auto right = common::ColumnAlignment::Right;
    // Widths are in column units and add up to 20.5; widening one column pushes the total up
    // unless another gives way.
    const Column columns[] = {
        {1.75, "Cuenta", left}, {1.75, "Auxiliar", left}, {1.5, "Tipo", left},
        {1, "Número", left},    {2, "Fecha Doc", left},   {8, "Detalle", left},
        {1.5, "Doc.", right},   {1.5, "Debe", right},     {1.5, "Haber", right}};
    for (int i = 1; i <= 9; ++i) {
        // Printer columns count from 1, the array from 0.
        const Column& column = columns[i - 1];
        printer.defineColumn(i, column.units, column.title);
        printer.setColumnAlignment(i, column.alignment);
    }
}

void printAnalysedVoucherPages(common::LinePrinter& printer, const AnalysedVoucher& voucher) {
    using analysis_print::continueOnNewPage;
    analysis_print::startPage(printer, voucher.key);

    // The totals run over the whole voucher, across page breaks; no subtotal is printed at the
    // foot of a continued page.
    double debe = 0;
    double haber = 0;
    for (const AnalysedLine& line : voucher.lines) {
        // Tested before a line rather than after it, so a new page is started only when there is
        // something left to put on it.
        if (pageFull(printer))
            continueOnNewPage(printer, voucher.key);
        analysis_print::printLine(printer, line);
        debe += line.line.debe;
        haber += line.line.haber;
        printer.nextLine();
    }

    // The total needs the same test: when the last line fills the page, the total goes to a new
    // one under repeated titles. A voucher without lines comes straight here and prints zero
    // totals.
    if (pageFull(printer))
        continueOnNewPage(printer, voucher.key);
    printer.nextLine();
    printer.boldOn();
    printer.leftInColumn(7, "TOTAL ");
    printer.amountInColumn(8, debe);
    printer.amountInColumn(9, haber);
    printer.boldOff();
    printer.nextLine();
    printVoucherSignatureBlock(printer);
    // Puts the configured size back, since startPage left the printer in the smaller one.
    printer.setFontSize(printer.settings().fontSize);
}

} // namespace tesela::vouchers

/*
 * Lays out two printed pieces on a LinePrinter supplied by the caller. The voucher listing reads
 * its rows into memory, then writes them one by one under a heading repeated on each page, adding
 * up debit and credit on the way for the closing row. The printer's current position is shared by
 * the helpers, so the order of calls is the layout, and columns must be defined before any heading
 * or row. The signature block is independent of the listing: it starts wherever the printer stands
 * and neither opens nor closes a document.
 */
#include "vouchers/working_voucher_print.h"

#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/printing/line_printer.h"
#include "platform/db/session.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "store/datamodule/row_set.h"
#include "vouchers/voucher_book.h"

namespace tesela::vouchers {

using store::RowSet;
using store::TBD;

namespace {

// Multiple of the printer's bottom reserve kept free below the last row. With a page height of 28
// and a reserve of 2, no row starts below 23, which leaves space for the total row.
constexpr double kPageBreakReserves = 2.5;

// A missing column, a null and a numeric value all print as blank; amounts are therefore read with
// RowSet::number instead.
std::string textAt(const RowSet& rows, std::size_t row, std::string_view field) {
    const int col = rows.column(field);
    if (col < 0)
        return {};
    if (const auto* s = std::get_if<std::string>(&rows.rows[row][static_cast<std::size_t>(col)]))
        return *s;
    return {};
}

void defineColumns(common::LinePrinter& printer) {
    printer.defineColumn(1, 7, "Cuenta Contable");
    printer.defineColumn(2, 4, "Detalle");
    printer.defineColumn(3, 1.5, "  Doc.");
    printer.defineColumn(4, 2, "C.Costo");
    printer.defineColumn(5, 3, "Debe");
    printer.defineColumn(6, 3, "Haber");
    for (int i = 3; i <= 6; ++i)
        printer.setColumnAlignment(i, common::ColumnAlignment::Right);
}

void voucherHeading(common::LinePrinter& printer, const CurrentVoucher& voucher,
                    const std::string& description) {
    printer.pageHeading();
    printer.boldOn();
    printer.centred(description);
    printer.boldOff();
    printer.nextLine();
    // Folio and date share one left edge, three column units in from the right margin: width 21,
    // margin 1 and unit 1 give 17.
    const double x = printer.pageWidth() - printer.rightMargin() - 3 * printer.columnUnit();
    printer.textAt(x, "Folio : " + std::to_string(voucher.folio));
    printer.nextLine();
    // A voucher without a date prints the label alone.
    printer.textAt(x, "Fecha : " + (voucher.fecha ? common::dateToText(*voucher.fecha) : ""));
    printer.nextLine();
    printer.columnHeadings();
}

} // namespace

void printWorkingVoucher(TBD& bd, common::LinePrinter& printer, const std::string& subtitle) {
    const RowSet lines = store::readRows(bd.session(), bd.TRContables());
    const int debe = lines.column("Debe");
    const int haber = lines.column("Haber");
    // With no lines the description is blank, and the form still comes out with its heading and
    // zero totals.
    const std::string description = lines.rows.empty() ? "" : textAt(lines, 0, "Descripcion");

    // Declared before the listing begins, so its destructor runs on every way out, exceptions
    // included.
    common::ListingGuard guard(printer);
    printer.beginListing(kWorkingVoucherTitle);
    if (!subtitle.empty())
        printer.setSubtitles(subtitle);
    defineColumns(printer);
    printer.openDocument();
    printer.newPage();
    voucherHeading(printer, voucherBook(bd).currentVoucher(), description);

    const double pageEnd = printer.pageHeight() - kPageBreakReserves * printer.bottomReserve();
    double totalDebe = 0;
    double totalHaber = 0;
    for (std::size_t r = 0; r < lines.rows.size(); ++r) {
        // Tested before a row is written, so a new page is opened only when another row needs it.
        if (printer.y() > pageEnd) {
            printer.newPage();
            voucherHeading(printer, voucherBook(bd).currentVoucher(), description);
        }
        const std::string code = textAt(lines, r, "Cuenta");
        const auto account = store::findAccount(bd.Cuentas(), code);
        // An account missing from the register prints its code with no name; the listing goes on.
        printer.fittedInColumn(1, code + "  " + (account ? account->description : ""));
        printer.fittedInColumn(2, textAt(lines, r, "Descripcion"));
        printer.rightInColumn(3, "  " + textAt(lines, r, "Documento"));
        printer.rightInColumn(4, textAt(lines, r, "CentroCosto"));
        printer.rightInColumn(5, common::formatAmount(lines.number(r, debe)));
        printer.rightInColumn(6, common::formatAmount(lines.number(r, haber)));
        // Debe and Haber are rounded to whole numbers when a line is posted, so these sums gather
        // no fractions.
        totalDebe += lines.number(r, debe);
        totalHaber += lines.number(r, haber);
        printer.nextLine();
    }
    // Written without a page test of its own; it relies on the space pageEnd keeps free.
    printer.rightInColumn(4, "TOTAL ");
    printer.boldOn();
    printer.rightInColumn(5, common::formatAmount(totalDebe));
    printer.rightInColumn(6, common::formatAmount(totalHaber));
    printer.boldOff();
    printer.closeDocument();
}

// Reads the row the register stands on without moving it. The texts are copied, so the register
// may move before the block is printed.
Signatories signatoriesOf(db::DataSet& empresas) {
    return {empresas.field("RepresentanteLegal").asString(),
            empresas.field("RutRepresentanteLegal").asString(),
            empresas.field("Contador").asString(), empresas.field("RutContador").asString()};
}

void printSignatureBlock(common::LinePrinter& printer, const Signatories& signatories) {
    constexpr std::string_view kSignatureLine = "_________________________________________";
    const double left = printer.leftMargin();
    // Half the full page width, not of the space between margins: a width of 21 puts the
    // accountant's column at 10.5.
    const double middle = printer.pageWidth() / 2.0;
    // From here the block moves down eight lines in all with no page test, so the caller must
    // leave that much room.
    for (int i = 0; i < 3; ++i)
        printer.nextLine();
    printer.textAt(left, "El presente Balance y los informes adjuntos han sido confeccionado de "
                         "acuerdo a los datos entregados por el contribuyente.");
    for (int i = 0; i < 3; ++i)
        printer.nextLine();
    printer.textAt(left, kSignatureLine);
    printer.textAt(middle, kSignatureLine);
    printer.nextLine();
    printer.textAt(left, signatories.representative);
    printer.textAt(middle, signatories.accountant);
    printer.nextLine();
    printer.textAt(left, "Rut Representante Legal : " + signatories.representativeRut);
    printer.textAt(middle, "Rut Contador : " + signatories.accountantRut);
}

} // namespace tesela::vouchers

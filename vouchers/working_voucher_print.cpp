/*
 * Turns the voucher being edited into a printed listing, and separately prints the text and
 * signatures that close a balance. For the voucher, the working rows and the current voucher's key
 * are first gathered into a VoucherSheet, and the shared sheet routines then lay that out on the
 * printer. The signature half shares no state with it: signatoriesOf reads the names and
 * printSignatureBlock places them.
 */
#include "vouchers/working_voucher_print.h"

#include "common/printing/line_printer.h"
#include "platform/db/session.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/row_set.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_print_layout.h"
#include "vouchers/voucher_sheet.h"

namespace tesela::vouchers {

using store::RowSet;
using store::TBD;

namespace working_print {

// The working lines as a sheet of the voucher being edited; its description is the first line's.
VoucherSheet workingSheet(TBD& bd) {
    const RowSet rows = store::readRows(bd.session(), bd.TRContables());
    const CurrentVoucher& voucher = voucherBook(bd).currentVoucher();
    VoucherSheet sheet;
    // A voucher with no date yet gets a default-constructed db::Date in its key.
    sheet.key = VoucherKey{voucher.fecha.value_or(db::Date{}), voucher.folio, voucher.tipo};
    sheet.lines = sheetLinesOf(rows);
    // With no working lines, front() would be undefined, so the description stays empty.
    if (!sheet.lines.empty())
        sheet.glosa = sheet.lines.front().descripcion;
    return sheet;
}

} // namespace working_print

void printWorkingVoucher(TBD& bd, common::LinePrinter& printer, const std::string& subtitle) {
    // The sheet is built before the listing begins, so an exception while reading the rows leaves
    // no listing started.
    const VoucherSheet sheet = working_print::workingSheet(bd);
    common::ListingGuard guard(printer);
    printer.beginListing(kWorkingVoucherTitle);
    if (!subtitle.empty())
        printer.setSubtitles(subtitle);
    defineSheetColumns(printer);
    printer.openDocument();
    AccountNames names(bd.Cuentas());
    printSheetPages(printer, sheet, names, false);
    printer.closeDocument();
}

Signatories signatoriesOf(db::DataSet& empresas) {
    // The values fill Signatories by position and all four are strings, so a swapped pair would
    // still compile.
    return {empresas.field("RepresentanteLegal").asString(),
            empresas.field("RutRepresentanteLegal").asString(),
            empresas.field("Contador").asString(), empresas.field("RutContador").asString()};
}

void printSignatureBlock(common::LinePrinter& printer, const Signatories& signatories) {
    constexpr std::string_view kSignatureLine = "_________________________________________";
    const double left = printer.leftMargin();
    // Measured on the full page width, not from the left margin: a width of 21 puts the second
    // column at 10.5.
    const double middle = printer.pageWidth() / 2.0;
    for (int i = 0; i < 3; ++i)
        printer.nextLine();
    printer.textAt(left, "El presente Balance y los informes adjuntos han sido confeccionado de "
                         "acuerdo a los datos entregados por el contribuyente.");
    for (int i = 0; i < 3; ++i)
        printer.nextLine();
    printer.textAt(left, kSignatureLine);
    // Both columns are written before nextLine, which keeps each pair on one row.
    printer.textAt(middle, kSignatureLine);
    printer.nextLine();
    printer.textAt(left, signatories.representative);
    printer.textAt(middle, signatories.accountant);
    printer.nextLine();
    printer.textAt(left, "Rut Representante Legal : " + signatories.representativeRut);
    printer.textAt(middle, "Rut Contador : " + signatories.accountantRut);
}

} // namespace tesela::vouchers

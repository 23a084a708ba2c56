/*
 * Turns a voucher into a sheet and prints it. Stored rows pass through sheetLinesOf, which reduces
 * them to texts and amounts, and readStoredVoucherSheet joins them to the header's description and
 * note. printVoucherListing takes a finished sheet and asks the data module just for the chart of
 * accounts.
 */
#include "vouchers/voucher_sheet.h"

#include "common/printing/line_printer.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "store/datamodule/data_module.h"
#include "vouchers/voucher_modification.h"
#include "vouchers/voucher_print_layout.h"

namespace tesela::vouchers {

void printVoucherListing(store::TBD& bd, common::LinePrinter& printer, const VoucherSheet& sheet) {
    // Built before the listing begins, so its destructor runs even when one of the steps below
    // throws.
    common::ListingGuard guard(printer);
    printer.beginListing(kVoucherPrintTitle);
    printer.setSubtitles(spacedTypeWord(sheet.key.tipo), sheet.centralizationNote);
    defineSheetColumns(printer);
    printer.openDocument();
    AccountNames names(bd.Cuentas());
    printSheetPages(printer, sheet, names, false);
    printer.closeDocument();
}

std::optional<VoucherSheet> readStoredVoucherSheet(store::TBD& bd, const VoucherKey& key) {
    // The header decides here: lines stored without one still give nullopt, whereas
    // viewStoredVoucher accepts them.
    const std::optional<StoredVoucherHeader> header = storedVoucherHeader(bd, key);
    if (!header)
        return std::nullopt;
    VoucherSheet sheet;
    sheet.key = key;
    sheet.glosa = header->glosa;
    if (header->centralizacion)
        sheet.centralizationNote = kCentralizationNote;
    sheet.lines =
        sheetLinesOf(readVoucherRows(bd.ItContables().connection(), bd.ItContables(), key));
    return sheet;
}

std::vector<VoucherSheetLine> sheetLinesOf(const store::RowSet& rows) {
    const int cuenta = rows.column("Cuenta");
    const int descripcion = rows.column("Descripcion");
    const int documento = rows.column("Documento");
    const int centroCosto = rows.column("CentroCosto");
    const int debe = rows.column("Debe");
    const int haber = rows.column("Haber");
    // A negative index means that the rows lack the field; the text is then empty and no row is
    // indexed with it.
    const auto text = [&rows](std::size_t row, int column) {
        return column < 0 ? std::string()
                          : db::textOf(rows.rows[row][static_cast<std::size_t>(column)]);
    };
    std::vector<VoucherSheetLine> lines;
    lines.reserve(rows.rows.size());
    // The account is the bare code here, while VoucherView::sheet writes the name after it.
    for (std::size_t r = 0; r < rows.rows.size(); ++r)
        lines.push_back({text(r, cuenta), text(r, descripcion), text(r, documento),
                         text(r, centroCosto), rows.number(r, debe), rows.number(r, haber)});
    return lines;
}

} // namespace tesela::vouchers

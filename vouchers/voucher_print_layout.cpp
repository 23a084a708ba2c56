/*
 * Draws one voucher as a run of pages on a line printer whose current line is the state all the
 * functions share. The columns have to be defined first, because the headings and each row are
 * placed by column number. The body advances line by line and tests the room left before each row
 * and before the total. When the room is gone, the page is closed, with its signature block if
 * wanted, and the heading is drawn again on the next one. The signature block is placed from the
 * foot of the page, wherever the body ended.
 */
#include "vouchers/voucher_print_layout.h"

#include "common/core/date_text.h"
#include "common/printing/line_printer.h"
#include "store/datamodule/reference_lookup.h"

namespace tesela::vouchers {

namespace sheet_layout {

// A page is full once the line is within two and a half bottom reserves of its foot: the
// signature block takes the last two.
constexpr double kFullPageReserves = 2.5;
constexpr int kSignatureReserves = 2;

// Folio and date share this left edge, three column units in from the right margin: width 1000,
// margin 50 and unit 50 give 800.
double headingX(const common::LinePrinter& printer) {
    return printer.pageWidth() - printer.rightMargin() - 3 * printer.columnUnit();
}

// Folio and date at the right, then the column titles between two thick rules.
void voucherHeadingBlock(common::LinePrinter& printer, const VoucherSheet& sheet) {
    printer.boldOn();
    printer.nextLine();
    printer.textAt(headingX(printer), "Folio : " + std::to_string(sheet.key.folio));
    printer.nextLine();
    // A date that is not valid leaves the label with nothing after it.
    printer.textAt(headingX(printer),
                   "Fecha : " + (sheet.key.fecha.valid() ? common::dateToText(sheet.key.fecha)
                                                         : std::string()));
    printer.boldOff();
    printer.nextLine();
    printer.columnHeadings();
}

// The signatures go first because they are drawn on the current page, which newPage leaves behind.
// The voucher's description is not repeated here, and the last nextLine steps from the column
// titles to the first row.
void continueOnNewPage(common::LinePrinter& printer, const VoucherSheet& sheet, bool signatures) {
    if (signatures)
        printVoucherSignatureBlock(printer);
    printer.newPage();
    printer.pageHeading();
    printer.nextLine();
    voucherHeadingBlock(printer, sheet);
    printer.nextLine();
}

} // namespace sheet_layout

std::string spacedTypeWord(std::string_view tipo) {
    if (tipo == "I")
        return "I N G R E S O";
    if (tipo == "E")
        return "E G R E S O";
    if (tipo == "T")
        return "T R A S P A S O";
    return {};
}

// A code the chart lacks is stored as blank too, so it is not looked up again. The returned
// reference stays good while this object lives, since adding to a std::map does not move its
// entries.
const std::string& AccountNames::operator()(const std::string& code) {
    auto found = names_.find(code);
    if (found == names_.end()) {
        const auto account = store::findAccount(chart_, code);
        found = names_.emplace(code, account ? account->description : std::string()).first;
    }
    return found->second;
}

void defineSheetColumns(common::LinePrinter& printer) {
    printer.defineColumn(1, 7, "Cuenta Contable");
    printer.defineColumn(2, 4, "Detalle");
    printer.defineColumn(3, 1.5, "  Doc.");
    printer.defineColumn(4, 2, "C.Costo");
    printer.defineColumn(5, 3, "Debe");
    printer.defineColumn(6, 3, "Haber");
    for (int i = 3; i <= 6; ++i)
        printer.setColumnAlignment(i, common::ColumnAlignment::Right);
}

// With a height of 1000 and a bottom reserve of 100, a line at 750 still prints and one at 751
// does not; the signature block starts at 800, so the half reserve between is slack for the row
// being printed.
bool pageFull(const common::LinePrinter& printer) {
    return printer.y() >
           printer.pageHeight() - sheet_layout::kFullPageReserves * printer.bottomReserve();
}

void printSheetPages(common::LinePrinter& printer, const VoucherSheet& sheet, AccountNames& names,
                     bool signatures) {
    printer.newPage();
    printer.pageHeading();
    printer.nextLine();
    printer.boldOn();
    printer.centred(sheet.glosa);
    printer.nextLine();
    sheet_layout::voucherHeadingBlock(printer, sheet);
    printer.nextLine();

    // The sums run over all pages of the voucher; a voucher without lines prints a total of zero.
    double debe = 0;
    double haber = 0;
    for (const VoucherSheetLine& line : sheet.lines) {
        if (pageFull(printer))
            sheet_layout::continueOnNewPage(printer, sheet, signatures);
        printer.fittedInColumn(1, line.cuenta + "  " + names(line.cuenta));
        printer.fittedInColumn(2, line.descripcion);
        printer.rightInColumn(3, "  " + line.documento);
        printer.rightInColumn(4, line.centroCosto);
        printer.amountInColumn(5, line.debe);
        printer.amountInColumn(6, line.haber);
        debe += line.debe;
        haber += line.haber;
        printer.nextLine();
    }

    // The last row may have used up the page, so the total needs its own test.
    if (pageFull(printer))
        sheet_layout::continueOnNewPage(printer, sheet, signatures);
    printer.nextLine();
    printer.boldOn();
    printer.rightInColumn(4, "TOTAL ");
    printer.amountInColumn(5, debe);
    printer.amountInColumn(6, haber);
    printer.boldOff();
    printer.nextLine();
    if (signatures)
        printVoucherSignatureBlock(printer);
}

void printVoucherSignatureBlock(common::LinePrinter& printer) {
    const int quarter = printer.pageWidth() / 4;
    // The first box starts at the left margin and the others at whole quarters of the page: a
    // width of 1003 gives 250, 500 and 750, and the remainder falls to the last box.
    const int columns[] = {printer.leftMargin(), quarter, quarter * 2, quarter * 3};
    // The box closes at the right margin, where its rules end.
    const int right = printer.pageWidth() - printer.rightMargin();

    printer.setPenWidth(1);
    const int top =
        printer.pageHeight() - sheet_layout::kSignatureReserves * printer.bottomReserve();
    printer.setY(top);
    printer.thinGrayRule();
    printer.halfLine();
    printer.textAt(columns[0], "  VºBº Contador");
    printer.textAt(columns[1], "  VºBº Administración");
    printer.textAt(columns[2], "  VºBº Gerencia");
    printer.textAt(columns[3], "  Recibí Conforme");
    printer.nextLine();
    printer.thinGrayRule();
    // The signature and Rut lines are measured up from the foot, so they keep their place whatever
    // height the labels above took.
    printer.setY(printer.pageHeight() - 4 * printer.lineHeight());
    printer.textAt(columns[3], "  Firma");
    printer.nextLine();
    printer.textAt(columns[3], "  Rut : _________________");
    printer.nextLine();
    printer.thinGrayRule();
    // Read only after the closing rule, so that the vertical lines reach down to it.
    const int bottom = printer.y();
    for (const int x : columns)
        printer.verticalLine(x, top, bottom);
    printer.verticalLine(right, top, bottom);
}

} // namespace tesela::vouchers

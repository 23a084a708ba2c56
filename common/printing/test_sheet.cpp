#include "common/printing/test_sheet.h"

#include <string>

namespace tesela::common {

void printTestSheet(LinePrinter& printer) {
    ListingGuard guard(printer);
    printer.beginListing("Hoja de Prueba");
    printer.openDocument();
    printer.newPage();
    printer.textAt(printer.leftMargin(), "                         PRIMERA LINEA");
    printer.nextLine();
    printer.thickRule();
    // Across: 10, then every 50 units up to 1500, each on its own line.
    for (int x = 10; x <= 1500; x = x < 50 ? 50 : x + 50) {
        printer.nextLine();
        printer.textAt(x, "T " + std::to_string(x));
    }
    // Down: every line tells its own position.
    for (int line = 0; line < 150; ++line) {
        printer.nextLine();
        printer.textAt(20, "T " + std::to_string(printer.y()));
    }
    printer.closeDocument();
}

} // namespace tesela::common

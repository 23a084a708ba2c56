#pragma once
// "Hoja de Prueba": one page that shows how far the configured page reaches on the paper,
// across ("T 10" ... "T 1500" at those x positions) and down ("T " + y on 150 lines).

#include "common/printing/line_printer.h"

namespace tesela::common {

// Runs the sheet as a listing of its own on `printer`, which must have no document open.
void printTestSheet(LinePrinter& printer);

} // namespace tesela::common

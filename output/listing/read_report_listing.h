#pragma once
// The result lines of reading a spreadsheet, printed as a plain listing: title
// "Lee Planilla Excel ", the line number under "Linea" and the line under "Detalle".

#include "common/printing/line_printer.h"

#include <string>
#include <vector>

namespace tesela::output {

inline constexpr const char* kReadReportTitle = "Lee Planilla Excel ";

// Runs the listing on `printer`, which must have no listing being drawn. Stops where the user
// stops it; a failure half way drops the job.
void printReadReport(common::LinePrinter& printer, const std::vector<std::string>& lines);

} // namespace tesela::output

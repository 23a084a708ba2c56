#pragma once
// A grid of texts as a worksheet: row 0 is the grid's first row (the column titles), each cell
// written by its column's kind.

#include "common/export/export_progress.h"

#include <string>
#include <vector>

namespace tesela::common {

class WorksheetSink;

using StringGrid = std::vector<std::vector<std::string>>;

// The worksheet bytes. No kinds: every cell is its trimmed text. With kinds: "ftString" the
// text, "ftTrim" the trimmed text, "ftInteger" and "ftFloat" the figures of the text (see
// digitsValue), "ftDatetime" and "ftDate" the text, an unknown kind an empty cell; titles are
// always text. Short rows read as empty cells. The row count is the caller's to check.
// The same cells into any sink; there "ftDate" and "ftDatetime" texts that read as dates
// (dd/mm/yyyy, with hh:mm or hh:mm:ss after a blank) go as dates.
void writeStringGrid(WorksheetSink& sink, const StringGrid& grid,
                     const std::vector<std::string>& kinds, const ExportProgress& progress);

std::string stringGridWorksheet(const StringGrid& grid, const std::vector<std::string>& kinds,
                                const ExportProgress& progress);

} // namespace tesela::common

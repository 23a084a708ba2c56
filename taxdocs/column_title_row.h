#pragma once
// The titles of the listing's columns on the current line, each placed as its column aligns
// (right or left): the first line of the tax books' column headings, whose other lines and
// rules differ from book to book.

namespace tesela::common {
class LinePrinter;
}

namespace tesela::taxdocs {

void printColumnTitleRow(common::LinePrinter& printer);

} // namespace tesela::taxdocs

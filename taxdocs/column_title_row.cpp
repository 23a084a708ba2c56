/*
 * Walks the columns from 1 to columnCount() and places their titles without ending the line, so
 * the caller advances the printer afterwards.
 */
#include "taxdocs/column_title_row.h"

#include "common/printing/line_printer.h"

namespace tesela::taxdocs {

void printColumnTitleRow(common::LinePrinter& printer) {
    for (int i = 1; i <= printer.columnCount(); ++i) {
        const common::ListingColumn& c = printer.column(i);
        if (c.alignment == common::ColumnAlignment::Right)
            printer.rightInColumn(i, c.title);
        else
            printer.leftInColumn(i, c.title);
    }
}

} // namespace tesela::taxdocs

#include "ledgers/grouped_grid_print.h"

#include "common/core/rounding.h"
#include "common/printing/line_printer.h"
#include "common/printing/portrait_afterwards.h"

namespace tesela::ledgers {

GridListingOutcome printGridListing(common::LinePrinter& printer, const std::string& title,
                                    const std::vector<GridListingColumn>& columns,
                                    const std::vector<std::vector<std::string>>& rows) {
    if (rows.empty())
        return GridListingOutcome::NoRows;
    common::PortraitAfterwards portrait(printer);
    common::ListingGuard guard(printer);
    printer.beginListing(title);
    printer.setLandscape(true);
    printer.setListingFont(kGridFontName, kGridFontSize);

    // The leading columns that fit across the page, each in the units its screen width makes
    // of the page's width. Rounding may widen a column: one that would then pass the page's
    // edge is left out too, so nothing prints off the paper.
    const double unitsAcross = static_cast<double>(printer.pageWidth()) / printer.columnUnit();
    std::size_t shown = 0;
    int usedPixels = 0;
    double usedUnits = 0;
    for (const GridListingColumn& column : columns) {
        const double units = static_cast<double>(
            common::roundToWholeUnits(column.widthPixels * unitsAcross / printer.pageWidth()));
        if (usedPixels + column.widthPixels > printer.pageWidth() ||
            usedUnits + units > unitsAcross ||
            shown == static_cast<std::size_t>(common::LinePrinter::kMaxColumns))
            break;
        usedPixels += column.widthPixels;
        usedUnits += units;
        const int i = static_cast<int>(++shown);
        printer.defineColumn(i, units, column.title);
        if (column.amount)
            printer.setColumnAlignment(i, common::ColumnAlignment::Right);
    }

    for (const std::vector<std::string>& row : rows) {
        if (!printer.nextRecord())
            return GridListingOutcome::Stopped;
        for (std::size_t c = 0; c < shown && c < row.size(); ++c) {
            const std::string& text = row[c];
            if (text.empty())
                continue;
            const int i = static_cast<int>(c) + 1;
            if (columns[c].amount)
                printer.rightInColumn(i, text);
            else
                printer.fittedInColumn(i, text);
        }
    }
    printer.nextLine();
    printer.thickRule();
    printer.nextLine();
    printer.endListing();
    return GridListingOutcome::Printed;
}

} // namespace tesela::ledgers

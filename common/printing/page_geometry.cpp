/*
 * Turns printer settings and an orientation into whole-number page measures, swapping the paper's
 * sides for landscape before deriving the units.
 */
#include "common/printing/page_geometry.h"

namespace tesela::common {

PageGeometry pageGeometry(const PrinterSettings& settings, report::Orientation orientation) {
    const bool landscape = orientation == report::Orientation::Landscape;
    const double across = landscape ? 27.9 : 20.5;
    const double down = landscape ? 20.5 : 27.9;
    PageGeometry geometry;
    geometry.width = landscape ? settings.pageHeight : settings.pageWidth;
    geometry.height = landscape ? settings.pageWidth : settings.pageHeight;
    const int printable = geometry.width - settings.leftMargin - settings.rightMargin;
    // The cast drops the fraction: width 816 with margins of 40 gives 736 / 20.5 = 35.9, so 35.
    geometry.columnUnit = static_cast<int>(printable / across);
    geometry.rowUnit = static_cast<int>(geometry.height / down);
    geometry.bottomReserve = 2 * geometry.rowUnit;
    return geometry;
}

} // namespace tesela::common

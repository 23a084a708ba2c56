#pragma once
// The measures of a listing page derived from the printer settings: the column unit U holds
// about a twentieth of the printable width (20.5 units across a portrait page, 27.9 across a
// landscape one) and the row unit R about a twenty-eighth of the height.

#include "common/config/printer_settings.h"
#include "platform/report/job.h"

namespace tesela::common {

struct PageGeometry {
    int width = 0;         // W, after the orientation
    int height = 0;        // H
    int columnUnit = 0;    // U
    int rowUnit = 0;       // R
    int bottomReserve = 0; // 2 x R: room kept free at the foot of every page
};

// Portrait: W, H as configured, U = int((W - left - right) / 20.5), R = int(H / 27.9).
// Landscape: W and H swapped, U = int((W - left - right) / 27.9), R = int(H / 20.5).
PageGeometry pageGeometry(const PrinterSettings& settings, report::Orientation orientation);

} // namespace tesela::common

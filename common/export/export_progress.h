#pragma once
// What the progress window ("Progreso exportación") hears: the data row just written and the
// total, first with row 0 before any row.

#include <functional>

namespace tesela::common {

using ExportProgress = std::function<void(int row, int total)>;

} // namespace tesela::common

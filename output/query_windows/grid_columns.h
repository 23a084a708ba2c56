#pragma once
// The columns a data grid shows, in their order on screen, with their titles and widths in
// pixels: what "Imprime" and "&A planilla" take from the grid.

#include "output/query/grid_print.h"

#include <vector>

namespace tesela::ui {
class DataGrid;
}

namespace tesela::output {

std::vector<query::GridPrintColumn> shownGridColumns(ui::DataGrid& grid);

} // namespace tesela::output

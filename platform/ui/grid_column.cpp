/*
 * Turns a field list into grid columns that carry just a field name, leaving titles, widths and
 * sorting at their defaults.
 */
#include "platform/ui/grid_column.h"

#include "platform/db/schema.h"

namespace tesela::ui {

std::vector<GridColumn> columnsFor(std::string_view fieldList) {
    std::vector<GridColumn> columns;
    for (auto& name : db::splitFieldList(fieldList))
        columns.push_back(GridColumn{std::move(name), {}, 0, false, {}});
    return columns;
}

} // namespace tesela::ui

/*
 * Lists a grid's visible columns from left to right for printing or export, including any
 * reordering or resizing done on screen.
 */
#include "output/query_windows/grid_columns.h"

#include "platform/ui/data_grid.h"

#include <QHeaderView>

namespace tesela::output {

std::vector<query::GridPrintColumn> shownGridColumns(ui::DataGrid& grid) {
    std::vector<query::GridPrintColumn> columns;
    const QHeaderView* header = grid.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // The header counts by screen position, while the model, the hidden flag and the width go
        // by logical index.
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        auto field = grid.dataModel().fieldAt(logical);
        if (!field)
            continue;
        const QString title =
            grid.dataModel().headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        columns.push_back({field->name(), title.toStdString(), header->sectionSize(logical)});
    }
    return columns;
}

} // namespace tesela::output

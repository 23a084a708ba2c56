#pragma once
// The data grid of the windows: a table view over a data source's dataset, with the old
// grids' keys (Enter moves to the next column and wraps to the first, two columns at a time
// when read-only; Down on the last row appends; Insert appends; Ctrl+Delete deletes after
// asking; Esc drops the pending edit) and an optional filter bar under the titles.
//
// The filter bar adds one condition per typed column to the dataset's filter, on top of the
// filter the window had set. When the window sets another filter itself, the bar is emptied
// so that what it shows is what is in force. Queries do not take filters: there the bar is off.

#include "platform/ui/data_source.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/filter_header.h"
#include "platform/ui/grid_column.h"

#include <QPointer>
#include <QTableView>
#include <string>

namespace tesela::ui {

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    DataSetTableModel& dataModel() { return model_; }

    void setColumns(std::vector<GridColumn> columns);
    void setColumns(std::string_view fieldList) { setColumns(columnsFor(fieldList)); }
    void setRowPainter(RowPainter painter) { model_.setRowPainter(std::move(painter)); }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return model_.isReadOnly(); }
    void setAllowAppend(bool allow) { allowAppend_ = allow; }
    void setAllowDelete(bool allow) { allowDelete_ = allow; }
    // A click on a column title orders the table by that column.
    void setSortingByColumn(bool enabled);

    void setFilterBarVisible(bool visible);
    bool filterBarVisible() const { return header_->filterBarVisible(); }
    FilterHeader& filterHeader() { return *header_; }
    // Types a column's filter text and applies the bar, as the user would.
    void setFilterText(int column, const QString& text);
    // Puts the bar's conditions into the dataset's filter now.
    void applyFilterBar();

    // Moves to the next column as Enter does.
    void moveToNextColumn();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void followModelRow(int row);
    void onViewRowChanged(const QModelIndex& current, const QModelIndex& previous);
    void onModelReset();
    void applyColumnWidths();
    void updateFilterBarState();
    void watchWindowFilter();
    bool appendRow();
    void deleteRow();
    void cancelEdit();
    db::DataSet* dataSet() const;

    DataSetTableModel model_;
    FilterHeader* header_;
    QPointer<DataSource> source_;
    bool syncing_ = false;
    int lastColumn_ = 0; // kept while the dataset's row is being found
    bool allowAppend_ = true;
    bool allowDelete_ = true;
    bool widthsApplied_ = false;
    // The dataset's filter as the bar last left it; anything else came from the window.
    std::string barFilterText_;
    bool barFiltered_ = false;
    bool barActive_ = false;
    bool applyingFilter_ = false;
    std::string baseFilterText_;
    bool baseFiltered_ = false;
};

} // namespace tesela::ui

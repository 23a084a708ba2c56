#pragma once
// A table model over a dataset, for grids. Rows are read lazily, a page at a time (see
// RowPager): the row count comes from the dataset and only the rows a view asks for are
// read. The dataset's current row and the model's current row follow each other; the row
// being edited or inserted shows the dataset's edit buffer. Any change of the rows (post,
// delete, cancel, filter, range, order) reads them again.

#include "platform/ui/engine.h"
#include "platform/ui/grid_column.h"
#include "platform/ui/row_pager.h"
#include "platform/ui/row_walker.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tesela::ui {

// Background of a row, asked while the dataset stands on it; an invalid colour keeps the
// grid's own (e.g. yellow for an unbalanced voucher).
using RowPainter = std::function<QColor(db::DataSet&)>;

class DataSetTableModel : public QAbstractTableModel, private db::DataSetObserver {
    Q_OBJECT
public:
    explicit DataSetTableModel(QObject* parent = nullptr);
    ~DataSetTableModel() override;

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const { return dataSet_; }

    // Columns by field; none given shows every visible field of the dataset.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    // The field shown in a column, when the dataset has it.
    std::optional<db::Field> fieldAt(int column) const;

    void setRowPainter(RowPainter painter);
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // Post after every cell edit, instead of when the current row changes.
    void setPostOnEdit(bool post) { postOnEdit_ = post; }
    // A click on a column title orders a table by that column's fields.
    void setSortingEnabled(bool enabled) { sortingEnabled_ = enabled; }
    bool sortingEnabled() const { return sortingEnabled_; }
    bool sortByColumn(int column);
    // Where failures are shown (the grid).
    void setErrorParent(QWidget* parent) { errorParent_ = parent; }
    void setPageOptions(RowPager::Options options);

    // The row the dataset stands on; -1 when none or not known yet.
    int currentRow() const { return currentRow_; }
    // Moves the dataset to a row, posting (or dropping, when untouched) a pending edit first.
    // False when the pending edit could not be posted or the row is gone (the failure is shown).
    bool moveToRow(int row);
    // Reads everything again.
    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void currentRowChanged(int row);

private:
    void dataSetEvent(db::DataSet& dataSet, db::DataSetEvent event, int fieldIndex) override;
    void onStateChanged(db::DataSetState state);
    void onFieldChanged(int fieldIndex);
    void onDataChanged();
    void rebuild();
    void refreshValues();
    void resolveColumns();
    void followDataSet();
    void setCurrentRowIndex(int row);
    void runDeferred();
    void schedule();
    void reportLater();
    void report();
    bool canRead() const;
    bool editing() const;
    bool isLiveRow(int row) const;
    int storedRows() const;
    int insertRowIndex() const;
    const RowData* rowAt(int row) const;
    RowData capture(db::DataSet& dataSet) const;
    bool touchesOrder(int fieldIndex) const;
    void leaveRow();
    QString columnTitle(int column) const;

    db::DataSet* dataSet_ = nullptr;
    std::vector<GridColumn> columns_;
    std::vector<GridColumn> shownColumns_; // the given columns, or every visible field
    std::vector<int> fieldIndexes_;        // per shown column; -1 when the field is missing
    std::unique_ptr<MovingRowWalker> walker_;
    std::unique_ptr<RowPager> pager_;
    RowPager::Options pageOptions_;
    RowPainter painter_;
    bool readOnly_ = false;
    bool postOnEdit_ = false;
    bool sortingEnabled_ = false;
    int currentRow_ = -1;
    bool insertRowShown_ = false;
    db::DataSetState lastState_ = db::DataSetState::Inactive;
    bool leftEdit_ = false;
    // While editing: a field of the order (or any field, when filtered) changed, so the row may
    // have moved. While inserting: the user wrote into the new row, so it is kept on leaving.
    bool orderTouched_ = false;
    int handlingEvent_ = 0;
    QPointer<QWidget> errorParent_;

    // Work that must wait until the dataset's event is over.
    mutable QTimer deferred_;
    mutable bool pendingRepaint_ = false;
    bool pendingLocate_ = false;
    mutable std::exception_ptr pendingError_;
};

} // namespace tesela::ui

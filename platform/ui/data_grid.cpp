/*
 * Keeps a table view and a dataset on the same row and puts typed column filters into the
 * dataset's filter. A row chosen in the view goes to the model, which moves the dataset; a row the
 * dataset reaches by itself comes back as the model's signal and moves the selection. syncing_
 * marks selection changes the grid makes itself, so they are not taken for the user's. Model
 * resets drive the column widths, the state of the filter bar and the check for a filter set from
 * outside.
 */
#include "platform/ui/data_grid.h"

#include "platform/ui/data_source.h"
#include "platform/ui/engine.h"
#include "platform/ui/error_report.h"
#include "platform/ui/filter_conditions.h"
#include "platform/ui/grid_delegate.h"
#include "platform/ui/message_boxes.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace tesela::ui {

namespace {
int defaultWidthInChars(const db::Field& field) {
    switch (field.type()) {
    case db::FieldType::String:
        return std::clamp(field.size(), 4, 40);
    case db::FieldType::Float:
        return 14; // amounts up to hundreds of thousands of millions
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
        return 8;
    case db::FieldType::Date:
        return 10;
    case db::FieldType::Time:
        return 8;
    case db::FieldType::Boolean:
        return 4;
    }
    return 10;
}
} // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), header_(new FilterHeader(this)) {
    setHorizontalHeader(header_);
    // setModel also creates the selection model, so it has to come before the connects to
    // selectionModel() below.
    setModel(&model_);
    setItemDelegate(new GridDelegate(model_, this));
    model_.setErrorParent(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setAlternatingRowColors(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QChar(0x25B6)) + 10);
    setReadOnly(false);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DataGrid::onViewRowChanged);
    // currentRowChanged is silent when only the column changes, so the column is remembered from
    // this signal as well.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    lastColumn_ = current.column();
            });
    connect(&model_, &DataSetTableModel::currentRowChanged, this, &DataGrid::followModelRow);
    connect(&model_, &QAbstractItemModel::modelReset, this, &DataGrid::onModelReset);
    connect(header_, &FilterHeader::filterEdited, this, [this](int) { applyFilterBar(); });
    connect(header_, &QHeaderView::sectionClicked, this, [this](int column) {
        // The indicator is set only after the model has accepted the order, and to ascending, as
        // sortByColumn takes no direction.
        if (model_.sortingEnabled() && model_.sortByColumn(column))
            header_->setSortIndicator(column, Qt::AscendingOrder);
    });
}

DataGrid::~DataGrid() {
    // The view lets go of the model before the model (a member) goes.
    disconnect(&model_, nullptr, this, nullptr);
    setModel(nullptr);
}

db::DataSet* DataGrid::dataSet() const {
    return model_.dataSet();
}

// source_ is a QPointer and turns null when the source is deleted. The old source's connections to
// this grid are cut first, or a source no longer shown could still change the model's dataset.
// follow runs once by hand, since the new source may already have its dataset.
void DataGrid::setDataSource(DataSource* source) {
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    auto follow = [this] {
        model_.setDataSet(source_ ? source_->effectiveDataSet() : nullptr);
        updateFilterBarState();
    };
    if (source_)
        connect(source_, &DataSource::dataSetChanged, this, follow);
    // Cleared before follow(), because the model reset it can cause is what applies the widths.
    widthsApplied_ = false;
    follow();
}

void DataGrid::setColumns(std::vector<GridColumn> columns) {
    widthsApplied_ = false;
    model_.setColumns(std::move(columns));
}

// The model's flags and the view's triggers change together: the flags refuse edits, the triggers
// keep keys and double clicks from opening an editor.
void DataGrid::setReadOnly(bool readOnly) {
    model_.setReadOnly(readOnly);
    setEditTriggers(readOnly
                        ? QAbstractItemView::NoEditTriggers
                        : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
}

void DataGrid::setSortingByColumn(bool enabled) {
    model_.setSortingEnabled(enabled);
    header_->setSortIndicatorShown(enabled);
}

void DataGrid::setFilterBarVisible(bool visible) {
    header_->setFilterBarVisible(visible);
    // Comes after the header's change, because updateFilterBarState does nothing while the bar is
    // hidden.
    updateFilterBarState();
    updateGeometries();
}

// Rows and columns ----------------------------------------------------------------------------

void DataGrid::onModelReset() {
    if (!widthsApplied_)
        applyColumnWidths();
    updateFilterBarState();
    watchWindowFilter();
}

void DataGrid::applyColumnWidths() {
    // widthsApplied_ stays false here, so the next model reset tries again once the dataset is
    // open.
    if (model_.columnCount() == 0 || !dataSet() || !dataSet()->active())
        return;
    const QFontMetrics metrics = fontMetrics();
    for (int column = 0; column < model_.columnCount(); ++column) {
        const GridColumn& gridColumn = model_.columns().empty()
                                           ? GridColumn{}
                                           : model_.columns()[static_cast<std::size_t>(column)];
        auto field = model_.fieldAt(column);
        int chars = gridColumn.widthInChars;
        if (chars <= 0)
            chars = field ? defaultWidthInChars(*field) : 10;
        // Figures and dates are as wide as their digits. Short texts (codes, user names, RUTs)
        // are mostly capitals, which the average letter would cut: they take a capital's width;
        // long ones (names, descriptions) the average letter.
        constexpr int kShortText = 20;
        const bool text = !field || field->type() == db::FieldType::String;
        const int contents = !text ? metrics.horizontalAdvance(QString(chars, QLatin1Char('0')))
                             : chars <= kShortText
                                 ? metrics.horizontalAdvance(QString(chars, QLatin1Char('N')))
                                 : chars * metrics.averageCharWidth();
        const QString title = model_.headerData(column, Qt::Horizontal).toString();
        const int titleWidth = metrics.horizontalAdvance(title) + 16;
        // A text column of 8 characters takes 8 widths of N plus 14, one of 30 takes 30 average
        // letters plus 14; a wider title wins in either case.
        setColumnWidth(column, std::max(contents + 14, titleWidth));
    }
    widthsApplied_ = true;
}

// Moves the selection to the row the dataset is on. While that row is being searched for, the
// model reports -1 and the selection is cleared; lastColumn_ then keeps the column: from row 3,
// column 4, by way of -1, to row 250, column 4.
void DataGrid::followModelRow(int row) {
    if (syncing_)
        return;
    syncing_ = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
    } else {
        const int column = currentIndex().isValid() ? currentIndex().column() : lastColumn_;
        const QModelIndex target = model_.index(row, column);
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        scrollTo(target);
    }
    syncing_ = false;
}

// Takes a move in the view to the dataset. If the model cannot follow, the selection goes back,
// and syncing_ stops that step from being taken for another move.
void DataGrid::onViewRowChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (current.isValid())
        lastColumn_ = current.column();
    if (syncing_ || !current.isValid())
        return;
    if (model_.moveToRow(current.row()))
        return;
    // The dataset could not leave its row (the rules refused the pending edit): stay on it.
    syncing_ = true;
    const int stay = model_.currentRow();
    const int column = current.column();
    const QModelIndex back = stay >= 0 ? model_.index(stay, column) : previous;
    selectionModel()->setCurrentIndex(back, QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
}

void DataGrid::moveToNextColumn() {
    std::vector<int> shown; // logical columns in the order they show
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int logical = header_->logicalIndex(visual);
        if (!header_->isSectionHidden(logical))
            shown.push_back(logical);
    }
    if (shown.empty())
        return;
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : std::max(model_.currentRow(), 0);
    auto at = std::find(shown.begin(), shown.end(), current.isValid() ? current.column() : -1);
    // Read-only with five columns shown goes 0, 2, 4 and then wraps to 0, as 6 is past the end. A
    // current column that is not shown starts again at the first.
    const int step = isReadOnly() ? 2 : 1;
    std::size_t next = at == shown.end() ? 0 : static_cast<std::size_t>(at - shown.begin()) + step;
    if (next >= shown.size())
        next = 0;
    setCurrentIndex(model_.index(row, shown[next]));
}

// Keys ----------------------------------------------------------------------------------------

void DataGrid::keyPressEvent(QKeyEvent* event) {
    const bool editingCell = state() == QAbstractItemView::EditingState;
    if (!editingCell) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            moveToNextColumn();
            event->accept();
            return;
        case Qt::Key_Down:
            // appendRow() comes last in the test, so it runs only on the last row. If it refuses,
            // for instance because a new row is already open, the key goes on to QTableView.
            if (event->modifiers() == Qt::NoModifier && currentIndex().isValid() &&
                currentIndex().row() == model_.rowCount() - 1 && appendRow()) {
                event->accept();
                return;
            }
            break;
        case Qt::Key_Insert:
            if (event->modifiers() == Qt::NoModifier) {
                appendRow();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Delete:
            if (event->modifiers() == Qt::ControlModifier) {
                deleteRow();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Escape:
            // Esc is taken only while an edit is pending; otherwise it goes on to QTableView.
            if (auto* ds = dataSet(); ds && (ds->state() == db::DataSetState::Edit ||
                                             ds->state() == db::DataSetState::Insert)) {
                cancelEdit();
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Enter in a cell stores it and moves on to the next column, as outside the editor.
    const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
    // NoHint stops the base class from acting on the hint itself. The editor closes first, because
    // moveToNextColumn sets a new current cell.
    QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
    if (enter)
        moveToNextColumn();
}

void DataGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // The filter edits have to follow the titles sideways; vertical scrolling leaves them in
    // place.
    if (dx != 0)
        header_->placeFilterEdits();
}

// Returns true only when append() ran without an error. A new row already open refuses a second
// one.
bool DataGrid::appendRow() {
    auto* ds = dataSet();
    if (!ds || !ds->active() || isReadOnly() || !allowAppend_ ||
        ds->state() == db::DataSetState::Insert)
        return false;
    try {
        ds->append();
        return true;
    } catch (...) {
        reportCurrentException(this);
        return false;
    }
}

void DataGrid::deleteRow() {
    auto* ds = dataSet();
    if (!ds || !ds->active() || isReadOnly() || !allowDelete_ || ds->isEmpty())
        return;
    if (!confirmOkCancel(this, QString::fromUtf8("¿Elimina el registro?")))
        return;
    try {
        ds->remove();
    } catch (...) {
        reportCurrentException(this);
    }
}

// dataSet() must not be null; the Esc branch of keyPressEvent has checked it.
void DataGrid::cancelEdit() {
    try {
        dataSet()->cancel();
    } catch (...) {
        reportCurrentException(this);
    }
}

// Filter bar ----------------------------------------------------------------------------------

void DataGrid::updateFilterBarState() {
    if (!header_->filterBarVisible())
        return;
    const bool table = dynamic_cast<db::Table*>(dataSet()) != nullptr;
    for (int column = 0; column < model_.columnCount(); ++column) {
        auto field = model_.fieldAt(column);
        header_->setFilterEnabled(column, table && field && field->kind() == db::FieldKind::Data);
    }
}

void DataGrid::watchWindowFilter() {
    auto* ds = dataSet();
    if (applyingFilter_ || !barActive_ || !ds)
        return;
    // Text and switch both count: turning the filter off with the same text is also a change by
    // the window.
    if (ds->filterText() != barFilterText_ || ds->filtered() != barFiltered_) {
        // The window put its own filter: the bar no longer applies and shows so.
        header_->clearFilters();
        barActive_ = false;
    }
}

void DataGrid::setFilterText(int column, const QString& text) {
    header_->setFilterText(column, text);
    applyFilterBar();
}

void DataGrid::applyFilterBar() {
    auto* ds = dataSet();
    if (!ds || !ds->active() || !dynamic_cast<db::Table*>(ds))
        return;
    // The base is the window's own filter, taken when the bar is idle or the filter is no longer
    // the one the bar left. At a second edit the dataset holds the bar's combined text, so the
    // base stays and the conditions are joined to it anew instead of piling up.
    if (!barActive_ || ds->filterText() != barFilterText_ || ds->filtered() != barFiltered_) {
        baseFilterText_ = ds->filterText();
        baseFiltered_ = ds->filtered();
    }
    std::vector<std::string> conditions;
    for (int column = 0; column < model_.columnCount(); ++column) {
        auto field = model_.fieldAt(column);
        if (!field || field->kind() != db::FieldKind::Data)
            continue;
        const ColumnCondition condition = columnCondition(
            field->name(), field->type(), header_->filterText(column).toStdString());
        header_->setFilterError(column, QString::fromStdString(condition.error));
        if (condition.condition)
            conditions.push_back(*condition.condition);
    }
    std::string text = baseFilterText_;
    bool filtered = baseFiltered_;
    if (!conditions.empty()) {
        // A window filter that is switched off is left out of the combination; with no conditions
        // left, its text and its off state are put back.
        text = combineFilters(baseFiltered_ ? baseFilterText_ : std::string(), conditions);
        filtered = true;
    }
    // If setting the filter resets the model, watchWindowFilter runs; without the flag it would
    // take the bar's own change for the window's and empty the bar.
    applyingFilter_ = true;
    try {
        if (ds->filterText() != text)
            ds->setFilterText(text);
        ds->setFiltered(filtered);
    } catch (...) {
        reportCurrentException(this);
        try {
            // Falls back to the window's filter; a second failure is dropped, as the first has
            // been reported.
            ds->setFilterText(baseFilterText_);
            ds->setFiltered(baseFiltered_);
        } catch (...) {
        }
    }
    applyingFilter_ = false;
    barActive_ = !conditions.empty();
    // Read back from the dataset, so the next comparison holds whichever way the block above
    // ended.
    barFilterText_ = ds->filterText();
    barFiltered_ = ds->filtered();
}

} // namespace tesela::ui

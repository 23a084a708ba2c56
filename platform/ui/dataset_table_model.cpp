/*
 * Shows a dataset as a table model, though the dataset has only one current row. Rows are read by
 * a pager that walks the dataset and hands each row to capture; the row being edited or inserted
 * bypasses the pager and is read live. Dataset events update the rows and the current row. While
 * an event is being handled no walking is allowed, so work that needs it is noted in a pending
 * field and done by runDeferred from a zero timer. Writes first move the dataset to the cell's
 * row, then put it in edit state.
 */
#include "platform/ui/dataset_table_model.h"

#include "platform/ui/dataset_walk.h"
#include "platform/ui/engine.h"
#include "platform/ui/error_report.h"

#include <QBrush>
#include <climits>

namespace tesela::ui {

namespace {
bool numeric(db::FieldType type) {
    return type == db::FieldType::Float || type == db::FieldType::Integer ||
           type == db::FieldType::AutoInc;
}

// Counts the model's presence inside a dataset event: no walking until it is over.
class EventScope {
public:
    // Used on handlingEvent_, which canRead wants at zero. It is a counter rather than a flag,
    // since one event can arise inside another and the end of the inner one must not allow walking
    // yet.
    explicit EventScope(int& depth) : depth_(depth) { ++depth_; }
    ~EventScope() { --depth_; }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    int& depth_;
};
} // namespace

DataSetTableModel::DataSetTableModel(QObject* parent) : QAbstractTableModel(parent) {
    // A single shot at interval 0 fires from the event loop, not from inside the call that
    // scheduled it.
    deferred_.setSingleShot(true);
    deferred_.setInterval(0);
    connect(&deferred_, &QTimer::timeout, this, &DataSetTableModel::runDeferred);
}

DataSetTableModel::~DataSetTableModel() {
    if (dataSet_)
        dataSet_->removeObserver(this);
}

void DataSetTableModel::setDataSet(db::DataSet* dataSet) {
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        dataSet_->removeObserver(this);
    dataSet_ = dataSet;
    // The pager is built on the walker, so it goes first and is made last. Both are bound to one
    // dataset and are replaced with it.
    pager_.reset();
    walker_.reset();
    if (dataSet_) {
        dataSet_->addObserver(this);
        walker_ = std::make_unique<MovingRowWalker>(*dataSet_);
        pager_ = std::make_unique<RowPager>(
            *walker_, [this](db::DataSet& ds) { return capture(ds); }, pageOptions_);
    }
    rebuild();
}

void DataSetTableModel::setColumns(std::vector<GridColumn> columns) {
    columns_ = std::move(columns);
    rebuild();
}

void DataSetTableModel::setRowPainter(RowPainter painter) {
    painter_ = std::move(painter);
    rebuild();
}

void DataSetTableModel::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DataSetTableModel::setPageOptions(RowPager::Options options) {
    pageOptions_ = options;
    // setDataSet ignores the dataset it already has, so the way through null is what builds a
    // pager with the new options. With no dataset the options wait for the next one.
    db::DataSet* dataSet = dataSet_;
    setDataSet(nullptr);
    setDataSet(dataSet);
}

std::optional<db::Field> DataSetTableModel::fieldAt(int column) const {
    if (!dataSet_ || !dataSet_->active() || column < 0 ||
        column >= static_cast<int>(fieldIndexes_.size()) ||
        fieldIndexes_[static_cast<std::size_t>(column)] < 0)
        return std::nullopt;
    return dataSet_->fieldAt(fieldIndexes_[static_cast<std::size_t>(column)]);
}

// Rows and columns ----------------------------------------------------------------------------

int DataSetTableModel::storedRows() const {
    if (!pager_)
        return 0;
    // Capped at INT_MAX - 1 so that the extra row of an insert still fits in an int.
    return static_cast<int>(std::min<std::int64_t>(pager_->rowCount(), INT_MAX - 1));
}

int DataSetTableModel::insertRowIndex() const {
    return storedRows();
}

bool DataSetTableModel::editing() const {
    return dataSet_ && (dataSet_->state() == db::DataSetState::Edit ||
                        dataSet_->state() == db::DataSetState::Insert);
}

// Tells the rows for which data() reads the dataset itself: in insert state the extra row at the
// end, in edit state the current one. When browsing no row is live.
bool DataSetTableModel::isLiveRow(int row) const {
    if (!dataSet_)
        return false;
    if (dataSet_->state() == db::DataSetState::Insert)
        return insertRowShown_ && row == insertRowIndex();
    return dataSet_->state() == db::DataSetState::Edit && row == currentRow_;
}

int DataSetTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !dataSet_ || !dataSet_->active())
        return 0;
    return storedRows() + (insertRowShown_ ? 1 : 0);
}

int DataSetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shownColumns_.size());
}

// shownColumns_ and fieldIndexes_ get the same length and order here, with -1 for a name the
// dataset lacks. Without configured columns the visible fields of the open dataset are shown; with
// them, a closed dataset still has its titles.
void DataSetTableModel::resolveColumns() {
    shownColumns_ = columns_;
    fieldIndexes_.clear();
    if (!dataSet_ || !dataSet_->active()) {
        fieldIndexes_.assign(shownColumns_.size(), -1);
        return;
    }
    if (shownColumns_.empty())
        for (int i = 0; i < dataSet_->fieldCount(); ++i)
            if (dataSet_->fieldAt(i).props().visible)
                shownColumns_.push_back(GridColumn{dataSet_->fieldAt(i).name(), {}, 0, false, {}});
    for (const auto& column : shownColumns_) {
        auto field = dataSet_->findField(column.field);
        fieldIndexes_.push_back(field ? field->index() : -1);
    }
}

QString DataSetTableModel::columnTitle(int column) const {
    const GridColumn& c = shownColumns_[static_cast<std::size_t>(column)];
    if (!c.title.isEmpty())
        return c.title;
    if (auto field = fieldAt(column); field && !field->props().displayLabel.empty())
        return QString::fromStdString(field->props().displayLabel);
    return QString::fromStdString(c.field);
}

// Reads the row the dataset is on, so the caller must have put it there: the pager does so by
// walking, data() calls it for the live row. The bookmark goes along, so moveToRow can later
// return to the record.
RowData DataSetTableModel::capture(db::DataSet& dataSet) const {
    RowData row;
    row.mark = dataSet.bookmark();
    const std::size_t n = shownColumns_.size();
    row.display.resize(n);
    row.edit.resize(n);
    // -1 stays for a column without a readable Boolean; a Boolean that was read gives 0 or 1, with
    // null as 0.
    row.checked.assign(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        if (fieldIndexes_[i] < 0)
            continue;
        db::Field field = dataSet.fieldAt(fieldIndexes_[i]);
        try {
            if (field.type() == db::FieldType::Boolean) {
                row.checked[i] = !field.isNull() && field.asBoolean() ? 1 : 0;
                continue;
            }
            row.display[i] = QString::fromStdString(field.displayText());
            row.edit[i] = QString::fromStdString(field.editText());
        } catch (const db::EngineError&) {
            // A stored value the field cannot read shows blank rather than stop the grid.
        }
    }
    if (painter_)
        row.background = painter_(dataSet);
    return row;
}

bool DataSetTableModel::canRead() const {
    return dataSet_ && handlingEvent_ == 0 && walker_ && walker_->ready();
}

// A cached row is handed out at any time, even during an event. If reading is not possible now,
// the cell stays blank and a repaint is noted for later. Errors wait for runDeferred too, because
// this can run while the view is painting.
const RowData* DataSetTableModel::rowAt(int row) const {
    if (!pager_)
        return nullptr;
    if (const RowData* cached = pager_->cachedRow(row))
        return cached;
    if (!canRead()) {
        pendingRepaint_ = true;
        const_cast<DataSetTableModel*>(this)->schedule();
        return nullptr;
    }
    try {
        const RowData* read = pager_->row(row);
        if (pager_->shortfall())
            const_cast<DataSetTableModel*>(this)->schedule();
        return read;
    } catch (...) {
        pendingError_ = std::current_exception();
        const_cast<DataSetTableModel*>(this)->schedule();
        return nullptr;
    }
}

QVariant DataSetTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !dataSet_ || !dataSet_->active())
        return {};
    const auto column = static_cast<std::size_t>(index.column());
    if (column >= shownColumns_.size())
        return {};
    if (role == Qt::TextAlignmentRole) {
        auto field = fieldAt(index.column());
        const bool right = field && numeric(field->type());
        return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole &&
        role != Qt::BackgroundRole)
        return {};
    // Declared out here because `row` may point to it until the end of the method.
    RowData live;
    const RowData* row = nullptr;
    if (isLiveRow(index.row())) {
        live = capture(*dataSet_);
        row = &live;
    } else {
        row = rowAt(index.row());
    }
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return row->checked[column] >= 0 ? QVariant() : QVariant(row->display[column]);
    case Qt::EditRole:
        return row->checked[column] >= 0 ? QVariant(row->checked[column] == 1)
                                         : QVariant(row->edit[column]);
    case Qt::CheckStateRole:
        if (row->checked[column] < 0)
            return {};
        return row->checked[column] == 1 ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        return row->background.isValid() ? QVariant(QBrush(row->background)) : QVariant();
    default:
        return {};
    }
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= static_cast<int>(shownColumns_.size()))
            return {};
        return columnTitle(section);
    }
    // The old grids' indicator: the current row, "I" while edited, "*" while inserted.
    if (section != currentRow_ || !dataSet_)
        return QString();
    switch (dataSet_->state()) {
    case db::DataSetState::Insert:
        return QStringLiteral("*");
    case db::DataSetState::Edit:
        return QStringLiteral("I");
    default:
        return QString(QChar(0x25B6));
    }
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    auto field = fieldAt(index.column());
    const bool editable = !readOnly_ && field && field->kind() == db::FieldKind::Data &&
                          !field->props().readOnly &&
                          !shownColumns_[static_cast<std::size_t>(index.column())].readOnly;
    // A Boolean is toggled through its check box and opens no text editor, so it gets the
    // checkable flag instead of the editable one. setData tests these same flags.
    if (editable)
        flags |=
            field->type() == db::FieldType::Boolean ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

// Writing -------------------------------------------------------------------------------------

void DataSetTableModel::leaveRow() {
    // A new row nobody typed into (only its defaults are set) is dropped, as the old grids did.
    if (dataSet_->state() == db::DataSetState::Insert && !orderTouched_)
        dataSet_->cancel();
    else
        dataSet_->checkBrowseMode();
}

// Takes the dataset to the row, leaving a pending edit first, and returns false if it could not.
// The current row and the shown insert row succeed at once, without touching the edit.
bool DataSetTableModel::moveToRow(int row) {
    if (!dataSet_ || !dataSet_->active() || row < 0 || row >= rowCount())
        return false;
    if (row == currentRow_ || (insertRowShown_ && row == insertRowIndex()))
        return true;
    std::optional<db::Bookmark> target;
    // The bookmark is copied before leaveRow, since a post can drop the cached rows and change the
    // row numbers. It names the record itself, so the move still reaches the row that was asked
    // for.
    if (const RowData* cached = pager_->cachedRow(row))
        target = cached->mark;
    try {
        if (editing())
            leaveRow();
        if (!target) {
            const RowData* read = canRead() ? pager_->row(row) : nullptr;
            if (!read)
                return false;
            target = read->mark;
        }
        dataSet_->gotoBookmark(*target);
        return true;
    } catch (const db::EngineError& e) {
        reportCurrentException(errorParent_);
        // The bookmarked record is gone, so the rows shown are out of date and are read anew.
        if (e.kind() == db::EngineError::Kind::NotFound)
            rebuild();
        return false;
    } catch (...) {
        reportCurrentException(errorParent_);
        return false;
    }
}

// Moves the dataset to the row first, which may store or drop an edit pending elsewhere. An
// unchanged value returns true without calling edit(), so closing an editor untouched does not put
// the dataset in edit state. With postOnEdit_ each changed cell is posted at once.
bool DataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    if (role != Qt::EditRole && role != Qt::CheckStateRole)
        return false;
    if (!moveToRow(index.row()))
        return false;
    auto field = fieldAt(index.column());
    if (!field)
        return false;
    try {
        if (field->type() == db::FieldType::Boolean) {
            const bool wanted =
                role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toBool();
            if (!field->isNull() && field->asBoolean() == wanted)
                return true;
            if (!editing())
                dataSet_->edit();
            field->setAsBoolean(wanted);
        } else {
            const std::string text = value.toString().toStdString();
            if (text == field->editText())
                return true;
            if (!editing())
                dataSet_->edit();
            field->setEditText(text);
        }
        if (postOnEdit_)
            dataSet_->post();
        return true;
    } catch (...) {
        reportCurrentException(errorParent_);
        return false;
    }
}

// The direction is ignored: the order is set by field names alone.
void DataSetTableModel::sort(int column, Qt::SortOrder) {
    sortByColumn(column);
}

// Works for a db::Table alone, through its index fields: the column's sortFields if given, else
// its own field. A column that is not a data field is refused with false.
bool DataSetTableModel::sortByColumn(int column) {
    auto* table = dynamic_cast<db::Table*>(dataSet_);
    auto field = fieldAt(column);
    if (!sortingEnabled_ || !table || !field || field->kind() != db::FieldKind::Data)
        return false;
    const GridColumn& c = shownColumns_[static_cast<std::size_t>(column)];
    try {
        table->setIndexFieldNames(c.sortFields.empty() ? c.field : c.sortFields);
        return true;
    } catch (...) {
        reportCurrentException(errorParent_);
        return false;
    }
}

void DataSetTableModel::reload() {
    rebuild();
}

// Following the dataset -----------------------------------------------------------------------

void DataSetTableModel::dataSetEvent(db::DataSet& dataSet, db::DataSetEvent event, int fieldIndex) {
    if (&dataSet != dataSet_)
        return;
    // Comes before the walking check and calls no removeObserver, since the dataset is going away.
    // Pager and walker, bound to it, are dropped within the reset.
    if (event == db::DataSetEvent::Destroyed) {
        beginResetModel();
        dataSet_ = nullptr;
        pager_.reset();
        walker_.reset();
        shownColumns_.clear();
        fieldIndexes_.clear();
        insertRowShown_ = false;
        currentRow_ = -1;
        endResetModel();
        emit currentRowChanged(-1);
        return;
    }
    // A view reading rows moves the dataset and puts it back: nothing happened.
    if (DataSetWalk::isWalking(dataSet))
        return;
    EventScope scope(handlingEvent_);
    // Nothing may escape into the engine's notification: the dataset's operation goes on.
    try {
        switch (event) {
        case db::DataSetEvent::Opened:
        case db::DataSetEvent::Closed:
            rebuild();
            break;
        case db::DataSetEvent::Scrolled:
            followDataSet();
            break;
        case db::DataSetEvent::StateChanged:
            onStateChanged(dataSet.state());
            break;
        case db::DataSetEvent::FieldChanged:
            onFieldChanged(fieldIndex);
            break;
        case db::DataSetEvent::DataChanged:
            onDataChanged();
            break;
        case db::DataSetEvent::UpdateRecord:
        case db::DataSetEvent::Destroyed:
            break;
        }
    } catch (...) {
        pendingError_ = std::current_exception();
        schedule();
    }
}

void DataSetTableModel::onStateChanged(db::DataSetState state) {
    const db::DataSetState previous = lastState_;
    lastState_ = state;
    if (state == db::DataSetState::Insert && !insertRowShown_) {
        // A new row shows at the end until it is posted and takes its place in the order.
        const int at = insertRowIndex();
        // With 12 stored rows the new one gets index 12 and rowCount() goes from 12 to 13; the
        // flag is set between begin and end because rowCount() reads it.
        beginInsertRows({}, at, at);
        insertRowShown_ = true;
        orderTouched_ = false;
        endInsertRows();
        setCurrentRowIndex(at);
        return;
    }
    if (state != db::DataSetState::Insert && insertRowShown_) {
        const int at = insertRowIndex();
        beginRemoveRows({}, at, at);
        insertRowShown_ = false;
        endRemoveRows();
        setCurrentRowIndex(-1); // the rows are read again at the data change that follows
        return;
    }
    if (state == db::DataSetState::Edit)
        orderTouched_ = false;
    // Remembered for the data change after a post or cancel: onDataChanged uses it to tell an edit
    // that kept the order from other changes.
    if (previous == db::DataSetState::Edit && state == db::DataSetState::Browse)
        leftEdit_ = true;
    // A search or repaint that could not run before gets another try now that the dataset is
    // browsing.
    if (state == db::DataSetState::Browse && (pendingLocate_ || pendingRepaint_))
        schedule();
    if (currentRow_ >= 0) {
        emit headerDataChanged(Qt::Vertical, currentRow_, currentRow_);
        emit dataChanged(index(currentRow_, 0), index(currentRow_, columnCount() - 1));
    }
}

bool DataSetTableModel::touchesOrder(int fieldIndex) const {
    if (dataSet_->filtered())
        return true; // the filter may name any field
    auto* table = dynamic_cast<db::Table*>(dataSet_);
    if (!table)
        return false;
    const std::string& name = dataSet_->fieldAt(fieldIndex).name();
    for (const auto& orderField : table->orderFields())
        if (db::sameName(orderField, name))
            return true;
    return false;
}

void DataSetTableModel::onFieldChanged(int fieldIndex) {
    // orderTouched_ has two uses. For an insert it says a field was changed, so leaveRow does not
    // drop the row; for an edit it says the row may have moved, so onDataChanged rebuilds. A
    // negative index marks nothing.
    if (fieldIndex >= 0 &&
        (dataSet_->state() == db::DataSetState::Insert || touchesOrder(fieldIndex)))
        orderTouched_ = true; // an insert touched by the user is kept when the row is left
    const int live = insertRowShown_ ? insertRowIndex() : currentRow_;
    if (live >= 0 && columnCount() > 0)
        emit dataChanged(index(live, 0), index(live, columnCount() - 1));
}

void DataSetTableModel::onDataChanged() {
    if (leftEdit_ && !orderTouched_ && !insertRowShown_ && dataSet_->active() && pager_) {
        // An edit left without touching the order: the rows kept their places.
        leftEdit_ = false;
        // The count is compared as well: 200 rows counted and 200 present keep the view as it is,
        // while 199 lead to a rebuild.
        if (dataSet_->recordCount() == pager_->rowCount()) {
            refreshValues();
            return;
        }
    }
    rebuild();
}

// Rereads the values without a model reset, which would cost the view its selection. The current
// row's bookmark is noted first, so that followDataSet can look the row up by it.
void DataSetTableModel::refreshValues() {
    if (currentRow_ >= 0)
        pager_->notePosition(currentRow_, dataSet_->bookmark());
    pager_->dropRows();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    followDataSet();
}

// Starts everything over: columns, count and the flags of a pending edit. If counting fails, the
// model shows no stored rows and the error is reported from the timer. followDataSet comes after
// endResetModel, as its signals make the view use row numbers that hold only once the reset is
// complete.
void DataSetTableModel::rebuild() {
    beginResetModel();
    resolveColumns();
    std::int64_t count = 0;
    const bool active = dataSet_ && dataSet_->active();
    if (active) {
        try {
            count = dataSet_->recordCount();
        } catch (...) {
            pendingError_ = std::current_exception();
            schedule();
        }
    }
    if (pager_)
        pager_->reset(count);
    // Read from the state itself, because a rebuild can come while an insert is open, for example
    // when the columns are replaced.
    insertRowShown_ = active && dataSet_->state() == db::DataSetState::Insert;
    lastState_ = dataSet_ ? dataSet_->state() : db::DataSetState::Inactive;
    leftEdit_ = false;
    orderTouched_ = false;
    currentRow_ = -1;
    pendingLocate_ = false;
    endResetModel();
    followDataSet();
}

// Finds the row number of the dataset's record, cheapest way first: the insert row, a position the
// pager knows, then the ends. With 12 stored rows, eof gives row 11.
void DataSetTableModel::followDataSet() {
    if (!dataSet_ || !dataSet_->active() || !pager_) {
        setCurrentRowIndex(-1);
        return;
    }
    if (dataSet_->state() == db::DataSetState::Insert) {
        setCurrentRowIndex(insertRowShown_ ? insertRowIndex() : -1);
        return;
    }
    const db::Bookmark mark = dataSet_->bookmark();
    if (!mark.valid() || storedRows() == 0) {
        setCurrentRowIndex(-1);
        return;
    }
    if (auto known = pager_->knownPosition(mark)) {
        setCurrentRowIndex(static_cast<int>(*known));
        return;
    }
    if (dataSet_->bof() || dataSet_->eof()) {
        const int at = dataSet_->bof() ? 0 : storedRows() - 1;
        pager_->notePosition(at, mark);
        setCurrentRowIndex(at);
        return;
    }
    // Somewhere in the middle, reached by a search: found by walking, once the event is over.
    setCurrentRowIndex(-1);
    pendingLocate_ = true;
    schedule();
}

// currentRow_ changes before the signals go out, since headerData compares against it. Going from
// row 3 to 7 updates both row headers; a former row now past the end, as after a dropped insert,
// is skipped. An unchanged row emits nothing.
void DataSetTableModel::setCurrentRowIndex(int row) {
    if (row == currentRow_)
        return;
    const int old = currentRow_;
    currentRow_ = row;
    if (old >= 0 && old < rowCount())
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0)
        emit headerDataChanged(Qt::Vertical, row, row);
    emit currentRowChanged(row);
}

// Deferred work -------------------------------------------------------------------------------

void DataSetTableModel::schedule() {
    // One run serves the requests made before it, as each has left its own pending mark.
    if (!deferred_.isActive())
        deferred_.start();
}

void DataSetTableModel::runDeferred() {
    if (pendingError_) {
        // Taken out before it is reported, so that a timer run during the report does not show it
        // again.
        auto error = pendingError_;
        pendingError_ = nullptr;
        reportException(errorParent_, error);
    }
    if (!dataSet_ || !pager_)
        return;
    if (pager_->shortfall()) {
        // The table lost rows since they were counted (another machine): count again.
        pager_->clearShortfall();
        if (canRead() && dataSet_->recordCount() != pager_->rowCount()) {
            rebuild();
            return;
        }
    }
    // The flag is cleared before the walk, so a failed search is reported once and not repeated.
    // While canRead() is false it stays set, and the change to browse state schedules it again.
    if (pendingLocate_ && canRead()) {
        pendingLocate_ = false;
        try {
            if (auto position = pager_->locate(dataSet_->bookmark()))
                setCurrentRowIndex(static_cast<int>(*position));
        } catch (...) {
            reportCurrentException(errorParent_);
        }
    }
    if (pendingRepaint_ && canRead()) {
        pendingRepaint_ = false;
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

} // namespace tesela::ui

/*
 * Keeps one current row over rows supplied by the fetch hooks, and runs navigation, editing,
 * search, filtering and events on top of it. A fetched row passes through firstAccepted(), which
 * asks the record callback, then setCurrent(), which stores it in current_ and has loadBuffer()
 * mark its fields as unread. Field reads go through slotValue() and writes through setSlotValue(),
 * which fills buffer_ until post() builds a row from it for doInsert() or doUpdate(). Moves call
 * checkBrowseMode() first, so a pending edit is posted or cancelled before the row changes.
 */
#include "platform/db/dataset.h"

#include "platform/db/error.h"
#include "platform/text/ascii_case.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace tesela::db {

namespace {
// Matches a number's representation to its field type: an integer 3 in a Float field becomes 3.0,
// and 2.7 in an Integer field becomes 2, since the cast drops the fraction. Nulls, texts and
// values already in the right form pass through unchanged.
Value normalize(FieldType type, Value v) {
    switch (type) {
    case FieldType::Float:
        if (auto* i = std::get_if<std::int64_t>(&v))
            return Value{static_cast<double>(*i)};
        return v;
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Boolean:
        if (auto* d = std::get_if<double>(&v))
            return Value{static_cast<std::int64_t>(*d)};
        return v;
    default:
        return v;
    }
}

// Whether a stored value reads differently through a field of this type (see normalize()).
bool needsNormalizing(FieldType type, const Value& stored) {
    switch (type) {
    case FieldType::Float:
        return std::holds_alternative<std::int64_t>(stored);
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Boolean:
        return std::holds_alternative<double>(stored);
    default:
        return false;
    }
}

// Loads a stored value into a buffer cell the way normalize() would, keeping the cell's text
// storage.
void loadNormalized(Value& cell, FieldType type, const Value& stored) {
    if (needsNormalizing(type, stored))
        cell = normalize(type, stored);
    else
        assignValue(cell, stored);
}

// Rows kept for reuse: as many as one read-ahead batch of a table holds.
constexpr std::size_t kSpareRowLimit = 1024;

// The two flags matter only when both sides are text; anything else goes to compareValues(). With
// both flags on, stored "Abcde" matches the search value "aBC", because only the first 3
// characters are compared. An empty search text in partial mode matches any text.
bool equalValues(const Value& a, const Value& b, bool caseInsensitive, bool partial) {
    auto* sa = std::get_if<std::string>(&a);
    auto* sb = std::get_if<std::string>(&b);
    if (sa && sb) {
        const std::string x = caseInsensitive ? text::toAsciiUpper(*sa) : *sa;
        const std::string y = caseInsensitive ? text::toAsciiUpper(*sb) : *sb;
        if (partial)
            return x.compare(0, y.size(), y) == 0;
        return x == y;
    }
    return compareValues(a, b) == 0;
}
} // namespace

DataSet::DataSet() = default;

// By now the derived part is already destroyed, so an observer must not call back into anything
// that reaches the backend hooks. The list is emptied before the calls, so an observer that
// removes itself in response finds nothing left to erase.
DataSet::~DataSet() {
    // Views and details forget a dataset that is going away.
    auto observers = observers_;
    observers_.clear();
    for (auto* o : observers)
        o->dataSetEvent(*this, DataSetEvent::Destroyed, -1);
}

void DataSet::requireActive() const {
    if (!active())
        throw EngineError(EngineError::Kind::State, "La tabla " + name + " no está abierta");
}

void DataSet::requireEditing(std::string_view field) const {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        throw EngineError(EngineError::Kind::State, "La tabla " + name +
                                                        " no está en modo de edición (campo " +
                                                        std::string(field) + ")");
}

// Observers are told only of a real change. Several methods assign state_ directly instead,
// because they must finish loading the row before anyone is notified.
void DataSet::setState(DataSetState state) {
    if (state_ == state)
        return;
    state_ = state;
    notify(DataSetEvent::StateChanged);
}

void DataSet::notify(DataSetEvent event, int fieldIndex) {
    // Copy: an observer may detach itself while being told.
    auto observers = observers_;
    // The second lookup in the live list skips an observer that an earlier one removed, and
    // perhaps deleted, during this same round. One added during the round is not in the copy and
    // hears from the next event on.
    for (auto* o : observers)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end())
            o->dataSetEvent(*this, event, fieldIndex);
}

void DataSet::addObserver(DataSetObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void DataSet::removeObserver(DataSetObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// Life cycle ---------------------------------------------------------------------------------

void DataSet::open() {
    if (active())
        return;
    if (beforeOpen)
        beforeOpen(*this);
    // The field tables are cleared only after doOpen() returns, so a failure there leaves the
    // dataset inactive with its earlier field list intact.
    auto stored = doOpen();
    fields_.clear();
    fieldIndex_.clear();
    for (std::size_t i = 0; i < stored.size(); ++i) {
        FieldSlot s;
        s.name = stored[i].name;
        s.type = stored[i].type;
        s.size = stored[i].size;
        // A stored field's slot number equals its column number. loadBuffer() relies on this when
        // it marks the first storedCount_ cells in one go, so the calculated and lookup fields
        // must be added after these.
        s.column = static_cast<int>(i);
        fields_.push_back(std::move(s));
    }
    for (const auto& extra : extraFields_)
        fields_.push_back(extra);
    slotProps_.clear();
    exactIndex_.clear();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // emplace keeps the first entry for a repeated name, so a calculated field named like a
        // stored one does not hide it: a search by name gives the stored slot.
        exactIndex_.emplace(fields_[i].name, static_cast<int>(i));
        auto key = lowerName(fields_[i].name);
        fieldIndex_.emplace(key, static_cast<int>(i));
        // Indexing props_ creates the entry when there is none, and otherwise picks up the
        // handlers set through fieldProps() before opening.
        slotProps_.push_back(&props_[key]);
    }
    storedCount_ = stored.size();
    hasComputedFields_ = std::any_of(fields_.begin(), fields_.end(),
                                     [](const FieldSlot& s) { return s.kind != FieldKind::Data; });
    buffer_.assign(fields_.size(), Value{});
    inRow_.assign(fields_.size(), 0);
    changed_.assign(fields_.size(), false);
    spareRows_.clear();
    // The dataset has to count as active before the first fetch, since the record callback may run
    // inside it and use methods that demand an open dataset. If the fetch or the callback throws,
    // the backend is closed again and the state goes back to Inactive.
    state_ = DataSetState::Browse;
    try {
        setCurrent(firstAccepted(fetchFirst(), true));
    } catch (...) {
        doClose();
        state_ = DataSetState::Inactive;
        throw;
    }
    bof_ = true;
    eof_ = !hasRow_;
    notify(DataSetEvent::Opened);
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

// An edit in progress is dropped here, not posted, so code that wants to keep it must post
// beforehand. The field list stays in place after closing; only the values go.
void DataSet::close() {
    if (!active())
        return;
    if (beforeClose)
        beforeClose(*this);
    doClose();
    state_ = DataSetState::Inactive;
    hasRow_ = false;
    current_ = Row{};
    buffer_.clear();
    inRow_.clear();
    changed_.clear();
    spareRows_.clear();
    bof_ = eof_ = true;
    notify(DataSetEvent::Closed);
    if (afterClose)
        afterClose(*this);
}

void DataSet::refresh() {
    requireActive();
    checkBrowseMode();
    dropReadAhead();
    std::optional<Row> row;
    if (hasRow_)
        row = fetchRow(current_.rowId);
    // The current row is looked up again by its id. When it has been deleted, or the record
    // callback now refuses it, the dataset falls back to the first accepted row.
    if (!row || !accepts(*row))
        row = firstAccepted(fetchFirst(), true);
    setCurrent(std::move(row));
    bof_ = eof_ = !hasRow_;
    notify(DataSetEvent::DataChanged);
}

// Rows ---------------------------------------------------------------------------------------

void DataSet::setCurrent(std::optional<Row> row) {
    hasRow_ = row.has_value();
    Row shown = row ? std::move(*row) : Row{};
    std::swap(shown, current_);
    recycle(std::move(shown));
    loadBuffer();
}

DataSet::Row DataSet::spareRow() {
    if (spareRows_.empty())
        return Row{};
    Row row = std::move(spareRows_.back());
    spareRows_.pop_back();
    return row;
}

// A row without values has no storage worth keeping, which also covers rows already moved from.
// Beyond the limit the row is simply freed.
void DataSet::recycle(Row&& row) {
    if (!row.values.empty() && spareRows_.size() < kSpareRowLimit)
        spareRows_.push_back(std::move(row));
}

void DataSet::loadBuffer() {
    std::fill(changed_.begin(), changed_.end(), false);
    // Marking cells instead of copying them leaves old values in buffer_ for the stored fields, so
    // those cells must not be read while their inRow_ mark is set; slotValue() checks it.
    if (hasRow_ && current_.values.size() >= storedCount_) {
        // The common case, on every move: the stored fields (the first ones, in column order)
        // read the row; the others start empty.
        std::fill_n(inRow_.begin(), storedCount_, 1);
        std::fill(inRow_.begin() + static_cast<std::ptrdiff_t>(storedCount_), inRow_.end(), 0);
        for (std::size_t i = storedCount_; i < buffer_.size(); ++i)
            buffer_[i] = Value{};
    } else {
        // Reached with no row, or with a row shorter than the stored field list. With 3 stored
        // fields and a row of 2 values, the first two read the row and the third becomes null.
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            const auto& s = fields_[i];
            bool stored = hasRow_ && s.column >= 0 &&
                          static_cast<std::size_t>(s.column) < current_.values.size();
            inRow_[i] = stored;
            if (!stored)
                buffer_[i] = Value{};
        }
    }
    computeCalculated();
}

// Copies an unread cell from the current row once and clears its mark. A cell already loaded is
// left alone, which keeps an edited value from being overwritten by the stored one.
void DataSet::loadFromRow(std::size_t index) const {
    if (!inRow_[index])
        return;
    const FieldSlot& s = fields_[index];
    loadNormalized(buffer_[index], s.type, current_.values[static_cast<std::size_t>(s.column)]);
    inRow_[index] = 0;
}

void DataSet::computeCalculated() {
    if (!hasComputedFields_ || !hasRowOrEditing())
        return;
    // While this flag is set, setSlotValue() lets computed fields be assigned. It must be cleared
    // on the exception path too, or ordinary code could write to them afterwards.
    calculating_ = true;
    try {
        // All computed cells are emptied before any is filled, so nothing from the previous row
        // survives when a lookup is skipped or the calculation handler leaves a field alone.
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i].kind != FieldKind::Data)
                buffer_[i] = Value{};
        // Lookups are filled in slot order and before onCalcFields, so the handler can use their
        // results. A lookup keyed on another lookup works only when that other one was declared
        // earlier; otherwise its key is still null here.
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            const auto& s = fields_[i];
            if (s.kind != FieldKind::Lookup || !s.lookup || !s.lookup->lookupDataSet)
                continue;
            std::vector<Value> key;
            bool complete = true;
            for (const auto& k : splitFieldList(s.lookup->keyFields)) {
                key.push_back(field(k).value());
                complete = complete && !isNull(key.back());
            }
            // One null key part is enough to skip the search, and a closed lookup dataset is
            // skipped as well, since its lookup() would throw. In both cases the field stays null.
            if (complete && s.lookup->lookupDataSet->active())
                buffer_[i] = s.lookup->lookupDataSet->lookup(s.lookup->lookupKeyFields, key,
                                                             s.lookup->resultField);
        }
        if (onCalcFields)
            onCalcFields(*this);
    } catch (...) {
        calculating_ = false;
        throw;
    }
    calculating_ = false;
}

bool DataSet::hasRowOrEditing() const {
    return hasRow_ || state_ == DataSetState::Insert || state_ == DataSetState::Edit;
}

// Only the record callback is judged here. The text filter is handed to subclasses through
// filterSql() and plays no part in this answer.
bool DataSet::accepts(const Row& row) {
    if (!filtered_ || !onFilterRecord)
        return true;
    bool ok = false;
    withRowLoaded(row, [&] { ok = onFilterRecord(*this); });
    return ok;
}

// Swaps the row and its three cell arrays into the dataset, runs the function, and swaps
// everything back, also when it throws. All four pieces must travel together, because an unread
// mark is meaningful only for the row it was set against. The new arrays keep the old sizes, which
// loadBuffer() expects.
void DataSet::withRowLoaded(const Row& row, const std::function<void()>& use) {
    // The row is read through the ordinary fields; the current row comes back afterwards.
    Row savedRow = row;
    std::swap(savedRow, current_);
    bool savedHas = std::exchange(hasRow_, true);
    std::vector<Value> savedBuffer(buffer_.size());
    std::swap(savedBuffer, buffer_);
    std::vector<char> savedInRow(inRow_.size(), 0);
    std::swap(savedInRow, inRow_);
    std::vector<bool> savedChanged(changed_.size(), false);
    std::swap(savedChanged, changed_);
    auto restore = [&] {
        std::swap(savedRow, current_);
        hasRow_ = savedHas;
        std::swap(savedBuffer, buffer_);
        std::swap(savedInRow, inRow_);
        std::swap(savedChanged, changed_);
    };
    try {
        loadBuffer();
        use();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void DataSet::visitRows(const Bookmark& from, bool forward,
                        const std::function<bool(DataSet&)>& visit) {
    requireActive();
    std::optional<Row> row;
    // A valid mark whose row no longer exists gives nullopt, so nothing is visited; only an
    // invalid mark starts from an end. If the marked row is refused by the record callback, the
    // walk begins at the next accepted one in the given direction.
    if (from.valid())
        row = fetchRow(from.rowId);
    else
        row = forward ? fetchFirst() : fetchLast();
    row = firstAccepted(std::move(row), forward);
    while (row) {
        bool more = true;
        withRowLoaded(*row, [&] { more = visit(*this); });
        if (!more)
            return;
        row = firstAccepted(forward ? fetchNext(*row) : fetchPrior(*row), forward);
    }
}

std::optional<std::int64_t> DataSet::positionOf(const Bookmark& mark) {
    requireActive();
    if (filtered_ && onFilterRecord)
        return std::nullopt;
    auto row = mark.valid() ? fetchRow(mark.rowId) : std::nullopt;
    if (!row)
        return std::nullopt;
    return countBefore(*row);
}

// Walks from the start, so the cost grows with the position: the third row is found after two
// steps and gives 2. A row that does not appear in the current order gives nullopt.
std::optional<std::int64_t> DataSet::countBefore(const Row& row) {
    std::int64_t n = 0;
    for (auto r = fetchFirst(); r; r = fetchNext(*r)) {
        if (r->rowId == row.rowId)
            return n;
        ++n;
    }
    return std::nullopt;
}

// The given row itself is tested first, so callers that want to leave a row must pass its
// neighbour. The direction decides which way to skip refused rows, and running out of rows gives
// nullopt.
std::optional<DataSet::Row> DataSet::firstAccepted(std::optional<Row> row, bool forward) {
    while (row && !accepts(*row))
        row = forward ? fetchNext(*row) : fetchPrior(*row);
    return row;
}

void DataSet::positionAt(std::optional<Row> row) {
    if (beforeScroll)
        beforeScroll(*this);
    if (row) {
        setCurrent(std::move(row));
        // Both flags are cleared even when the row happens to be the first or the last one; only
        // an attempt to move past an end sets them again.
        bof_ = eof_ = false;
    }
    notify(DataSetEvent::Scrolled);
    if (afterScroll)
        afterScroll(*this);
}

// Navigation ---------------------------------------------------------------------------------

void DataSet::first() {
    requireActive();
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    setCurrent(firstAccepted(fetchFirst(), true));
    bof_ = true;
    eof_ = !hasRow_;
    notify(DataSetEvent::Scrolled);
    if (afterScroll)
        afterScroll(*this);
}

// Sets eof_ at once, unlike reaching the same row through next(), which leaves it false until one
// more call. On an empty dataset both flags end up true.
void DataSet::last() {
    requireActive();
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    setCurrent(firstAccepted(fetchLast(), false));
    eof_ = true;
    bof_ = !hasRow_;
    notify(DataSetEvent::Scrolled);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::next() {
    requireActive();
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    // The end is noticed only when a further fetch finds nothing, and the last row then stays
    // current. With rows 1, 2, 3 starting at 1, two calls reach row 3 with eof_ still false, and
    // the third call sets it. A loop that tests eof() before each step therefore handles row 3
    // too.
    if (hasRow_ && !eof_) {
        auto row = firstAccepted(fetchNext(current_), true);
        if (row) {
            setCurrent(std::move(row));
            bof_ = false;
        } else {
            eof_ = true;
        }
    } else {
        eof_ = true;
    }
    notify(DataSetEvent::Scrolled);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::prior() {
    requireActive();
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    // Mirror image of next(): at the first accepted row the row stays current and only bof_
    // changes. Once bof_ is set, further calls fetch nothing but still fire the scroll events.
    if (hasRow_ && !bof_) {
        auto row = firstAccepted(fetchPrior(current_), false);
        if (row) {
            setCurrent(std::move(row));
            eof_ = false;
        } else {
            bof_ = true;
        }
    } else {
        bof_ = true;
    }
    notify(DataSetEvent::Scrolled);
    if (afterScroll)
        afterScroll(*this);
}

// With a record callback in force, each row is fetched and loaded into the fields to be tested, so
// this costs a full walk, calculated fields included.
std::int64_t DataSet::recordCount() {
    requireActive();
    if (!filtered_ || !onFilterRecord)
        return doCount();
    std::int64_t count = 0;
    for (auto row = fetchFirst(); row; row = fetchNext(*row))
        if (accepts(*row))
            ++count;
    return count;
}

// While a new row is being inserted there is no stored row, so the mark holds id 0 and is not
// valid.
Bookmark DataSet::bookmark() const {
    return Bookmark{hasRow_ ? current_.rowId : 0};
}

void DataSet::gotoBookmark(const Bookmark& mark) {
    requireActive();
    checkBrowseMode();
    auto row = mark.valid() ? fetchRow(mark.rowId) : std::nullopt;
    if (!row)
        throw EngineError(EngineError::Kind::NotFound,
                          "El registro marcado ya no existe en " + name);
    positionAt(std::move(row));
}

// columns and values run in parallel, so there must be a value for each column. The record
// callback is not asked here; locate() applies it afterwards.
std::optional<DataSet::Row> DataSet::findFirstMatching(const std::vector<int>& columns,
                                                       const std::vector<Value>& values,
                                                       bool caseInsensitive, bool partialKey) {
    for (auto row = fetchFirst(); row; row = fetchNext(*row)) {
        bool match = true;
        for (std::size_t i = 0; i < columns.size() && match; ++i)
            match = equalValues(row->values[columns[i]], values[i], caseInsensitive, partialKey);
        if (match)
            return row;
    }
    return std::nullopt;
}

std::vector<int> DataSet::columnsOf(std::string_view fieldList) const {
    std::vector<int> columns;
    for (const auto& f : splitFieldList(fieldList)) {
        // columnOf() gives -1 for an unknown name and also for calculated and lookup fields, so
        // neither can serve as a search key.
        int c = columnOf(f);
        if (c < 0)
            throw EngineError(EngineError::Kind::NotFound,
                              "Campo no encontrado: " + f + " en " + name);
        columns.push_back(c);
    }
    return columns;
}

bool DataSet::locate(std::string_view fieldList, const std::vector<Value>& values,
                     bool caseInsensitive, bool partialKey) {
    requireActive();
    checkBrowseMode();
    auto columns = columnsOf(fieldList);
    if (columns.size() != values.size())
        throw EngineError(EngineError::Kind::General,
                          "Cantidad de valores no coincide con los campos");
    auto row = findFirstMatching(columns, values, caseInsensitive, partialKey);
    // The first match comes from findFirstMatching(), which a subclass may answer without walking.
    // If the record callback refuses it, the search goes on row by row from there with the same
    // comparison, until a row both matches and is accepted. The current row has not been touched
    // yet, so a failed search leaves it in place.
    while (row && !accepts(*row)) {
        // Continue after a row the record filter refused.
        row = fetchNext(*row);
        while (row) {
            bool match = true;
            for (std::size_t i = 0; i < columns.size() && match; ++i)
                match =
                    equalValues(row->values[columns[i]], values[i], caseInsensitive, partialKey);
            if (match)
                break;
            row = fetchNext(*row);
        }
    }
    if (!row)
        return false;
    positionAt(std::move(row));
    return true;
}

// Compares whole values with exact case and does not consult the record callback. Null is returned
// both when no row matches and when the matching row holds null in the result field.
Value DataSet::lookup(std::string_view keyFields, const std::vector<Value>& values,
                      std::string_view resultField) {
    requireActive();
    auto columns = columnsOf(keyFields);
    int result = columnOf(resultField);
    if (result < 0)
        throw EngineError(EngineError::Kind::NotFound,
                          "Campo no encontrado: " + std::string(resultField) + " en " + name);
    auto row = findFirstMatching(columns, values, false, false);
    return row ? row->values[result] : Value{};
}

// Editing ------------------------------------------------------------------------------------

void DataSet::startInsert() {
    requireActive();
    if (readOnly())
        throw EngineError(EngineError::Kind::State, "La consulta " + name + " es de sólo lectura");
    checkBrowseMode();
    if (beforeInsert)
        beforeInsert(*this);
    if (beforeScroll)
        beforeScroll(*this);
    // The shown row is set aside whole (cancel returns to it); moved, not copied.
    beforeInsertRow_.reset();
    if (hasRow_)
        beforeInsertRow_ = std::move(current_);
    current_ = Row{};
    hasRow_ = false;
    std::fill(buffer_.begin(), buffer_.end(), Value{});
    std::fill(inRow_.begin(), inRow_.end(), 0);
    std::fill(changed_.begin(), changed_.end(), false);
    // Insert has to be set before the defaults are filled in, because setSlotValue() rejects data
    // fields outside the editing states. Observers are told only later, once the row has its
    // starting values.
    state_ = DataSetState::Insert;
    try {
        initNewRow();
        if (onNewRecord)
            onNewRecord(*this);
        computeCalculated();
        // The assignments made by onNewRecord marked their fields as changed. Clearing the marks
        // lets checkBrowseMode() cancel a new row nobody has touched instead of posting it.
        std::fill(changed_.begin(), changed_.end(), false);
    } catch (...) {
        // A failing default or calculation gives up the insert and shows the row that was set
        // aside, or none if there was none.
        state_ = DataSetState::Browse;
        setCurrent(std::move(beforeInsertRow_));
        throw;
    }
    notify(DataSetEvent::StateChanged);
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::append() {
    startInsert();
    eof_ = true;
}

void DataSet::insert() {
    startInsert();
}

void DataSet::edit() {
    requireActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    if (readOnly())
        throw EngineError(EngineError::Kind::State, "La consulta " + name + " es de sólo lectura");
    if (!hasRow_) {
        // Editing an empty table starts a new row, as the old engine did.
        insert();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    std::fill(changed_.begin(), changed_.end(), false);
    setState(DataSetState::Edit);
    if (afterEdit)
        afterEdit(*this);
}

bool DataSet::modified() const {
    return std::any_of(changed_.begin(), changed_.end(), [](bool b) { return b; });
}

void DataSet::post() {
    requireActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        throw EngineError(EngineError::Kind::State,
                          "La tabla " + name + " no está en modo de edición");
    // Goes out before beforePost and before the row is built, so that values written by bound
    // controls are seen by the handler and reach the backend.
    notify(DataSetEvent::UpdateRecord);
    if (beforePost)
        beforePost(*this);
    // Every stored column has its data field (open() numbers them so), so each cell of the
    // reused row is written.
    Row after = spareRow();
    after.rowId = current_.rowId;
    after.values.resize(storedCount_);
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].column >= 0)
            assignValue(after.values[static_cast<std::size_t>(fields_[i].column)],
                        slotValue(static_cast<int>(i)));
    // If the backend throws, state_ and buffer_ are still as they were, so the user's values
    // survive and the post can be tried again or cancelled. For an update, current_ still holds
    // the row before the edit.
    if (state_ == DataSetState::Insert)
        doInsert(after);
    else
        doUpdate(current_, after);
    // Rows read ahead before the write may hold old values or an old order, so they are discarded
    // before anything else is fetched.
    dropReadAhead();
    state_ = DataSetState::Browse;
    if (beforeInsertRow_)
        recycle(std::move(*beforeInsertRow_));
    beforeInsertRow_.reset();
    setCurrent(std::move(after));
    bof_ = eof_ = false;
    notify(DataSetEvent::StateChanged);
    notify(DataSetEvent::DataChanged);
    if (afterPost)
        afterPost(*this);
}

void DataSet::cancel() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    if (beforeCancel)
        beforeCancel(*this);
    bool wasInsert = state_ == DataSetState::Insert;
    state_ = DataSetState::Browse;
    // A cancelled insert reads the earlier row again by id, since it may have changed or gone in
    // the meantime, and falls back to the first accepted row. A cancelled edit needs no fetch:
    // edits touch only buffer_, so reloading from current_ undoes them.
    if (wasInsert) {
        std::optional<Row> back;
        if (beforeInsertRow_)
            back = fetchRow(beforeInsertRow_->rowId);
        beforeInsertRow_.reset();
        if (!back)
            back = firstAccepted(fetchFirst(), true);
        setCurrent(std::move(back));
        bof_ = eof_ = !hasRow_;
    } else {
        loadBuffer();
    }
    notify(DataSetEvent::StateChanged);
    notify(DataSetEvent::DataChanged);
    if (afterCancel)
        afterCancel(*this);
}

void DataSet::remove() {
    requireActive();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (readOnly())
        throw EngineError(EngineError::Kind::State, "La consulta " + name + " es de sólo lectura");
    if (!hasRow_)
        throw EngineError(EngineError::Kind::State, "No hay registro para eliminar en " + name);
    if (state_ == DataSetState::Edit)
        cancel();
    if (beforeDelete)
        beforeDelete(*this);
    // A copy, because both neighbours are looked for after the row has been deleted. A backend
    // must be able to continue from this row's contents without finding it in the data.
    Row gone = current_;
    doDelete(gone);
    dropReadAhead();
    auto row = firstAccepted(fetchNext(gone), true);
    bool atEnd = !row;
    if (!row)
        row = firstAccepted(fetchPrior(gone), false);
    setCurrent(std::move(row));
    // Deleting the last of rows 1, 2, 3 shows row 2 but sets eof_, so a loop that deletes until
    // eof() ends there instead of working back through the earlier rows.
    eof_ = atEnd;
    bof_ = !hasRow_;
    notify(DataSetEvent::DataChanged);
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::checkBrowseMode() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    // Sent before modified() is asked, so text still waiting in a bound control counts as a
    // change. If post() throws, the exception also stops the move that called this.
    notify(DataSetEvent::UpdateRecord);
    if (modified())
        post();
    else
        cancel();
}

void DataSet::resyncAfterChange() {
    if (!active())
        return;
    dropReadAhead();
    if (beforeScroll)
        beforeScroll(*this);
    // Goes to the first accepted row instead of looking for the old one, which may no longer
    // belong to the rows after the change.
    setCurrent(firstAccepted(fetchFirst(), true));
    bof_ = true;
    eof_ = !hasRow_;
    notify(DataSetEvent::DataChanged);
    if (afterScroll)
        afterScroll(*this);
}

// Fields -------------------------------------------------------------------------------------

std::optional<Field> DataSet::findField(std::string_view fieldName) {
    // The exact spelling is tried first because it avoids building a lower-case copy of the name;
    // other spellings fall through to the second index.
    if (auto exact = exactIndex_.find(fieldName); exact != exactIndex_.end())
        return Field(*this, exact->second);
    auto it = fieldIndex_.find(lowerName(fieldName));
    if (it == fieldIndex_.end())
        return std::nullopt;
    return Field(*this, it->second);
}

Field DataSet::field(std::string_view fieldName) {
    if (auto f = findField(fieldName))
        return *f;
    if (!active())
        throw EngineError(EngineError::Kind::State, "La tabla " + name +
                                                        " no está abierta (campo " +
                                                        std::string(fieldName) + ")");
    throw EngineError(EngineError::Kind::NotFound,
                      "Campo no encontrado: " + std::string(fieldName) + " en " + name);
}

int DataSet::columnOf(std::string_view fieldName) const {
    auto it = fieldIndex_.find(lowerName(fieldName));
    if (it == fieldIndex_.end())
        return -1;
    return fields_[static_cast<std::size_t>(it->second)].column;
}

FieldProps& DataSet::fieldProps(std::string_view fieldName) {
    return props_[lowerName(fieldName)];
}

FieldProps& DataSet::propsAt(int index) {
    auto i = static_cast<std::size_t>(index);
    if (i < slotProps_.size())
        return *slotProps_[i];
    return props_[lowerName(slot(index).name)];
}

// The declaration takes effect at the next open(), which copies it into the field list. It
// outlasts close(), so it is made once and not on each opening. The column stays -1, which keeps
// the field out of the row that post() builds.
void DataSet::addCalculatedField(std::string fieldName, FieldType type, int size) {
    FieldSlot s;
    s.name = std::move(fieldName);
    s.type = type;
    s.size = size;
    s.kind = FieldKind::Calculated;
    extraFields_.push_back(std::move(s));
}

void DataSet::addLookupField(LookupDef def) {
    FieldSlot s;
    s.name = def.name;
    s.type = def.type;
    s.size = def.size;
    s.kind = FieldKind::Lookup;
    // The definition is moved last, after its name, type and size have been copied into the slot.
    s.lookup = std::move(def);
    extraFields_.push_back(std::move(s));
}

// The returned reference points into current_, buffer_ or the shared null, so it should not be
// kept across a move or an assignment. An Integer field stored as 3.0 is converted to 3 in buffer_
// on the first read and served from there afterwards. After close() the buffer is empty, so any
// index reads null.
const Value& DataSet::slotValue(int index) const {
    static const Value null;
    auto i = static_cast<std::size_t>(index);
    if (index < 0 || i >= buffer_.size())
        return null;
    if (inRow_[i]) {
        const FieldSlot& s = fields_[i];
        const Value& stored = current_.values[static_cast<std::size_t>(s.column)];
        if (!needsNormalizing(s.type, stored))
            return stored; // read in place: nothing copied for a field only looked at
        loadFromRow(i);
    }
    return buffer_[i];
}

void DataSet::setSlotValue(int index, Value value) {
    auto i = static_cast<std::size_t>(index);
    const FieldSlot& s = fields_.at(i);
    if (s.kind != FieldKind::Data) {
        if (!calculating_)
            throw EngineError(EngineError::Kind::State,
                              "El campo calculado " + s.name + " sólo se asigna al calcular");
        buffer_[i] = std::move(value);
        return;
    }
    requireEditing(s.name);
    // Clears the unread mark first. Without this, slotValue() would go on returning the stored
    // value and the new one would never be seen, and the copy kept for a refused value would be
    // stale.
    loadFromRow(i);
    FieldProps& p = propsAt(index);
    // The old value is kept only where a validator may refuse the new one.
    std::optional<Value> old;
    if (p.onValidate)
        old = std::move(buffer_[i]);
    buffer_[i] = normalize(s.type, std::move(value));
    if (p.onValidate) {
        // The validator runs with the new value already in place, so it reads the field as it
        // would become. When it throws, the old value returns, and the field is neither marked as
        // changed nor announced.
        try {
            p.onValidate(Field(*this, index));
        } catch (...) {
            buffer_[i] = std::move(*old);
            throw;
        }
    }
    changed_[i] = true;
    if (p.onChange)
        p.onChange(Field(*this, index));
    // Computed fields may depend on this one, so they are refreshed before observers hear of the
    // change.
    computeCalculated();
    notify(DataSetEvent::FieldChanged, index);
}

// Filter -------------------------------------------------------------------------------------

void DataSet::setFilterText(std::string text) {
    // Parsed into a local first: a syntax error throws before any member changes, so the previous
    // filter stays in force.
    auto parsed = FilterExpression::parse(text);
    filterExpr_ = std::move(parsed);
    filterText_ = std::move(text);
    if (filtered_ && active())
        applyFilterChange();
}

// On a closed dataset the flag is only remembered. On an open one, a real change goes through
// applyFilterChange(), which subclasses may override.
void DataSet::setFiltered(bool on) {
    if (filtered_ == on)
        return;
    filtered_ = on;
    if (active())
        applyFilterChange();
}

void DataSet::setFilterOptions(FilterOptions options) {
    filterOptions_ = options;
    if (filtered_ && active())
        applyFilterChange();
}

void DataSet::applyFilterChange() {
    resyncAfterChange();
}

bool DataSet::filterExpressionActive() const {
    return filtered_ && !filterExpr_.empty();
}

// Gives nullopt when filtering is off or the text is empty, so a caller adds no condition in
// either case.
std::optional<SqlFragment> DataSet::filterSql(const FilterFieldResolver& resolve) const {
    if (!filterExpressionActive())
        return std::nullopt;
    return filterExpr_.toSql(resolve, filterOptions_);
}

} // namespace tesela::db

#pragma once
// The dataset: a current row over an ordered set of rows, with the states, the edit buffer,
// the fields, the filter and the events that the program's rules hang on. Table and Query
// supply the rows through the protected hooks.

#include "platform/db/field.h"
#include "platform/db/filter_expression.h"
#include "platform/db/schema.h"
#include "platform/db/value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {

enum class DataSetState { Inactive, Browse, Edit, Insert };

// What a data-aware view hears from a dataset.
enum class DataSetEvent {
    Opened,
    Closed,
    Scrolled,
    StateChanged,
    FieldChanged,
    DataChanged,
    Destroyed,    // the dataset is going away: forget it
    UpdateRecord, // a post is about to run: bound controls write what the user typed
};

class DataSetObserver {
public:
    virtual ~DataSetObserver() = default;
    virtual void dataSetEvent(DataSet& dataSet, DataSetEvent event, int fieldIndex) = 0;
};

struct LookupDef {
    std::string name;
    FieldType type = FieldType::String;
    int size = 0;
    std::string keyFields; // fields of this dataset, ";"-separated
    DataSet* lookupDataSet = nullptr;
    std::string lookupKeyFields; // fields of the lookup dataset, ";"-separated
    std::string resultField;
};

struct Bookmark {
    std::int64_t rowId = 0;
    bool valid() const { return rowId != 0; }
};

class DataSet {
public:
    using Event = std::function<void(DataSet&)>;

    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // Life cycle
    void open();
    void close();
    bool active() const { return state_ != DataSetState::Inactive; }
    DataSetState state() const { return state_; }
    void refresh(); // re-reads the current row and drops read-ahead rows

    // Navigation
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return !hasRow_; }
    std::int64_t recordCount();
    Bookmark bookmark() const;
    void gotoBookmark(const Bookmark& mark); // EngineError(NotFound) when the row is gone
    // Loads each row from the given one (inclusive; the first row when the mark is not
    // valid) into the fields, in order, without moving, firing events or posting; the
    // visitor returns false to stop. For views that read rows around the current one.
    void visitRows(const Bookmark& from, bool forward, const std::function<bool(DataSet&)>& visit);
    // Number of rows before the marked one in the current order (0 for the first), or
    // nullopt when it cannot be told without walking (a record callback is filtering).
    virtual std::optional<std::int64_t> positionOf(const Bookmark& mark);
    // Moves to the first row in the current order whose fields (a ";" list) equal the values and
    // returns true; rows the record filter refuses are passed over. caseInsensitive compares
    // texts ignoring ASCII case; partialKey takes a text value as the start of the field. A row
    // being edited is posted first (dropped when unchanged). Nothing found: false, and the
    // dataset stays where it was.
    // A table asks its database for the row; other datasets walk their rows.
    bool locate(std::string_view fieldList, const std::vector<Value>& values,
                bool caseInsensitive = false, bool partialKey = false);
    // The result field of the first row whose key fields equal the values; does not move.
    virtual Value lookup(std::string_view keyFields, const std::vector<Value>& values,
                         std::string_view resultField);

    // Editing
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove(); // "Delete" of the old engine
    // Before moving: posts a modified row, cancels an untouched one (values set by
    // onNewRecord do not count as changes), like the old engine.
    void checkBrowseMode();

    // Fields
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field field(std::string_view name); // EngineError(NotFound) when unknown
    std::optional<Field> findField(std::string_view name);
    Field fieldAt(int index) { return Field(*this, index); }
    FieldProps& fieldProps(std::string_view name); // may be called before open
    void addCalculatedField(std::string name, FieldType type, int size = 0);
    void addLookupField(LookupDef def);
    bool modified() const;

    // Filter: text in the filter language, a flag, options, and a per-record callback.
    void setFilterText(std::string text); // parsed at once: EngineError(FilterSyntax)
    const std::string& filterText() const { return filterText_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }
    void setFilterOptions(FilterOptions options);
    std::function<bool(DataSet&)> onFilterRecord;

    // Events, in the old engine's order.
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, onNewRecord;
    Event beforeEdit, afterEdit;
    Event beforePost, afterPost;
    Event beforeCancel, afterCancel;
    Event beforeDelete, afterDelete;
    Event beforeScroll, afterScroll;
    Event onCalcFields;

    int tag = 0;      // 1 switches the rules of some datasets into bulk mode
    std::string name; // the dataset's role name ("Cuentas", "TRContables"...)

    void addObserver(DataSetObserver* observer);
    void removeObserver(DataSetObserver* observer);

    // Internal to fields.
    struct FieldSlot {
        std::string name;
        FieldType type = FieldType::String;
        int size = 0;
        FieldKind kind = FieldKind::Data;
        int column = -1; // position in the stored row, data fields only
        std::optional<LookupDef> lookup;
    };
    const FieldSlot& slot(int index) const { return fields_[static_cast<std::size_t>(index)]; }
    const Value& slotValue(int index) const;
    void setSlotValue(int index, Value value); // runs validate/change events
    FieldProps& propsAt(int index);

protected:
    struct Row {
        std::int64_t rowId = 0;
        std::vector<Value> values; // stored fields, in column order
    };

    // Backend hooks.
    virtual std::vector<FieldDef> doOpen() = 0; // returns the stored fields
    virtual void doClose() = 0;
    virtual std::optional<Row> fetchFirst() = 0;
    virtual std::optional<Row> fetchLast() = 0;
    virtual std::optional<Row> fetchNext(const Row& from) = 0;
    virtual std::optional<Row> fetchPrior(const Row& from) = 0;
    virtual std::optional<Row> fetchRow(std::int64_t rowId) = 0; // re-read, ignoring order
    virtual std::int64_t doCount() = 0;                          // filter callback ignored
    virtual void doInsert(Row& row) = 0;                         // fills row.rowId
    virtual void doUpdate(const Row& before, Row& after) = 0;
    virtual void doDelete(const Row& row) = 0;
    virtual void dropReadAhead() {}
    virtual bool readOnly() const { return false; }
    // Values a new row of a detail dataset takes from its master; tables override.
    virtual void initNewRow() {}

    // For subclasses: the compiled filter, when filtering is on.
    std::optional<SqlFragment> filterSql(const FilterFieldResolver& resolve) const;
    bool filterExpressionActive() const;
    const std::vector<Value>& currentValues() const { return current_.values; }
    std::int64_t currentRowId() const { return current_.rowId; }
    bool hasCurrentRow() const { return hasRow_; }
    void resyncAfterChange(); // re-reads the current row after its position rules changed
    void notify(DataSetEvent event, int fieldIndex = -1);
    int columnOf(std::string_view fieldName) const; // stored column index or -1
    const std::vector<FieldSlot>& fieldSlots() const { return fields_; }
    void setCurrent(std::optional<Row> row); // no events
    // Storage of a row no longer shown (its values keep their text buffers), or an empty row
    // when none is spare: backends read the next rows into it instead of allocating.
    Row spareRow();
    void recycle(Row&& row);
    void positionAt(std::optional<Row> row); // with scroll events; stays put on nullopt
    bool accepts(const Row& row);
    std::optional<Row> firstAccepted(std::optional<Row> row, bool forward);
    std::vector<int> columnsOf(std::string_view fieldList) const;
    // The first row in the current order whose columns equal the values; tables seek by SQL.
    virtual std::optional<Row> findFirstMatching(const std::vector<int>& columns,
                                                 const std::vector<Value>& values,
                                                 bool caseInsensitive, bool partialKey);

    // Rows before the given one in the current order; tables count through their index.
    virtual std::optional<std::int64_t> countBefore(const Row& row);
    // A filter setting changed while open; queries run again, tables seek again.
    virtual void applyFilterChange();

private:
    void withRowLoaded(const Row& row, const std::function<void()>& use);
    void startInsert();
    bool hasRowOrEditing() const;
    void loadBuffer();
    void loadFromRow(std::size_t index) const;
    void computeCalculated();
    void setState(DataSetState state);
    void requireActive() const;
    void requireEditing(std::string_view field) const;

    std::vector<FieldSlot> fields_;
    std::vector<FieldSlot> extraFields_;      // calculated and lookup fields declared before open
    std::map<std::string, FieldProps> props_; // by lower-case field name
    std::vector<FieldProps*> slotProps_;      // per field while open; map nodes never move
    std::map<std::string, int> fieldIndex_;   // by lower-case field name
    std::map<std::string, int, std::less<>> exactIndex_; // by the name as stored: the common case
    DataSetState state_ = DataSetState::Inactive;
    Row current_; // the row as stored
    bool hasRow_ = false;
    // All fields: stored, then calculated and lookup. A stored field marked in inRow_ has not
    // been loaded: its value is the current row's, read from there when asked, so that a walk
    // copies only the fields it reads. Editing a field loads it first.
    mutable std::vector<Value> buffer_;
    mutable std::vector<char> inRow_;
    std::vector<bool> changed_;
    std::size_t storedCount_ = 0;    // stored columns: the data fields, in column order
    bool hasComputedFields_ = false; // calculated or lookup fields to fill on every move
    std::vector<Row> spareRows_;     // see spareRow()
    bool bof_ = true;
    bool eof_ = true;
    bool calculating_ = false;
    std::string filterText_;
    FilterExpression filterExpr_;
    bool filtered_ = false;
    FilterOptions filterOptions_;
    std::vector<DataSetObserver*> observers_;
    std::optional<Row> beforeInsertRow_; // where to return after cancelling an insert
};

} // namespace tesela::db

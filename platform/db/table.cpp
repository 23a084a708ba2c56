/*
 * Reads and writes the rows of one SQL table for a data set that walks them in a chosen order,
 * over SQLite or Postgres. Opening reads the stored definition and builds the select and insert
 * texts; the order columns are worked out at the first fetch. Walks join the master link, the
 * range and the filter into one condition, read rows in batches and serve them from a shared
 * read-ahead cursor. Row writes note a change on the connection, which makes that read-ahead
 * stale. Creating or dropping the table and changing its name or database require it to be closed.
 */
#include "platform/db/table.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/db/storage.h"
#include "platform/db/table_sql.h"
#include "platform/text/ascii_case.h"

#include <algorithm>
#include <cctype>

namespace tesela::db {

namespace {
// Read-ahead: a first look reads a screenful; a walk that goes on reads four times more each
// time, so a long walk asks for few batches (each batch is up to one statement per order
// column).
constexpr int kFirstBatch = 16;
constexpr int kFirstServerBatch = 256;
constexpr int kBatchGrowth = 4;
// Batches from a file grow 16, 64, 256, 1024 and then stay at 1024; from the server they go 256,
// 1024.
constexpr int kMaxBatch = 1024;
// Parts the table, kind and name in a stored index name. createTable refuses table names that
// contain it, so the first one found in a stored name ends the table part.
constexpr char kIndexSeparator = '|';

std::string upper(std::string_view s) {
    return text::toAsciiUpper(s);
}

// Reads the number between the parentheses: for VARCHAR(30) the text "30" gives 30. No
// parentheses, an empty pair, or something that is not a number or does not fit an int gives 0,
// which cutStrings takes as no limit.
int sizeIn(const std::string& type) {
    auto open = type.find('('), close = type.find(')');
    if (open == std::string::npos || close == std::string::npos || close <= open + 1)
        return 0;
    try {
        return std::stoi(type.substr(open + 1, close - open - 1));
    } catch (...) {
        return 0;
    }
}

// Text types are matched by their beginning because a size may follow the word; the others must
// match whole. A declared type that matches nothing here stays a String of size 0.
FieldDef fieldFromDeclared(std::string name, const std::string& declared, bool notNull) {
    std::string t = upper(declared);
    FieldDef f{std::move(name), FieldType::String, 0, notNull};
    if (t.rfind("TEXT", 0) == 0 || t.rfind("VARCHAR", 0) == 0 || t.rfind("CHAR", 0) == 0)
        f.size = sizeIn(t);
    else if (t == "REAL" || t == "FLOAT" || t == "DOUBLE" || t == "NUMERIC")
        f.type = FieldType::Float;
    else if (t == "INTEGER" || t == "INT" || t == "BIGINT")
        f.type = FieldType::Integer;
    else if (t == "BOOLEAN")
        f.type = FieldType::Boolean;
    else if (t == "DATE")
        f.type = FieldType::Date;
    else if (t == "TIME")
        f.type = FieldType::Time;
    else if (t == "AUTOINC")
        f.type = FieldType::AutoInc;
    return f;
}

// An index "main" on table "orders" is stored as orders|P|main when primary, orders|U|main when
// unique and orders|S|main otherwise. definition() reads the kind and the name back from this
// text, so the two must change together. The table prefix also lets two tables use the same index
// name, since SQLite keeps index names unique across the whole database.
std::string storedIndexName(const std::string& table, const IndexDef& index) {
    char kind = index.primary ? 'P' : index.unique ? 'U' : 'S';
    return table + kIndexSeparator + kind + kIndexSeparator + index.name;
}

std::string joinQuoted(const std::vector<std::string>& names, std::string_view suffix = {}) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i)
            out += ", ";
        out += quoteIdentifier(names[i]);
        out += suffix;
    }
    return out;
}
} // namespace

// Rows read ahead in one direction, valid while nothing changed on the connection.
class Table::Cursor {
public:
    std::vector<Row> rows; // the batch read; those before `next` have been served
    // Slots before this one have had their row moved out, so their contents must not be read
    // again.
    std::size_t next = 0;
    bool forward = true;
    std::int64_t afterRowId = 0; // the row the read-ahead continues from
    // Set when the last batch came back shorter than asked: nothing more lies in this direction,
    // and the walk can end without another query.
    bool exhausted = false;
    // The connection's change counter when the batch was read. A different value later means the
    // rows ahead may be out of date.
    std::uint64_t counter = 0;
    // The size asked for in the last read, from which the next one grows.
    int batch = kFirstBatch;
    bool valid = false;
};

// Turns events of the master into refreshes of the detail table. The detail owns this link and
// takes it off the master before going away, so the reference held here stays good for as long as
// events can arrive.
class MasterLink : public DataSetObserver {
public:
    explicit MasterLink(Table& detail) : detail_(detail) {}
    void dataSetEvent(DataSet& master, DataSetEvent event, int fieldIndex) override {
        switch (event) {
        case DataSetEvent::Destroyed:
            // Cleared before the refresh because baseCondition would otherwise ask the dying
            // master for its values. With no master, the detail is no longer restricted by it.
            detail_.master_ = nullptr;
            detail_.masterChanged();
            return;
        case DataSetEvent::FieldChanged: {
            if (fieldIndex < 0)
                return;
            const auto& changed = master.slot(fieldIndex).name;
            // A change matters only if the field is one of the linking ones; edits to other master
            // fields leave the detail's rows as they are. The first match is enough, so one change
            // refreshes once.
            for (const auto& f : splitFieldList(detail_.masterFields_))
                if (sameName(f, changed)) {
                    detail_.masterChanged();
                    return;
                }
            return;
        }
        case DataSetEvent::StateChanged:
            return;
        default:
            detail_.masterChanged();
            return;
        }
    }

private:
    Table& detail_;
};

Table::Table(Session& session) : session_(session), cursor_(std::make_unique<Cursor>()) {}

Table::Table(Session& session, std::string databaseName, std::string tableName) : Table(session) {
    databaseName_ = std::move(databaseName);
    tableName_ = std::move(tableName);
    name = tableName_;
}

Table::~Table() {
    // The master is not owned and may outlive this table; without this it would go on calling a
    // link that no longer exists. If the master went first, the link has already set the pointer
    // to null.
    if (master_ && masterLink_)
        master_->removeObserver(masterLink_.get());
}

void Table::requireClosed(std::string_view what) const {
    if (active())
        throw EngineError(EngineError::Kind::State, "La tabla " + tableName_ +
                                                        " debe estar cerrada para " +
                                                        std::string(what));
}

void Table::setDatabaseName(std::string databaseName) {
    requireClosed("cambiar su base de datos");
    databaseName_ = std::move(databaseName);
    // Forgets the old connection so that the next use resolves the folder of the new name.
    connection_.reset();
}

void Table::setTableName(std::string tableName) {
    requireClosed("cambiar su nombre");
    tableName_ = std::move(tableName);
    // A name given earlier is kept; the table name fills in only an empty one.
    if (name.empty())
        name = tableName_;
}

std::shared_ptr<Connection> Table::connectionPtr() {
    if (active() && connection_)
        return connection_; // an open table stays on the file it opened
    // A closed table resolves its folder on each call, so if the session now maps the database
    // name elsewhere, the next use moves to that folder's connection.
    auto folder = session_.resolveFolder(databaseName_);
    if (!connection_ || connection_->folder() != folder) {
        if (active())
            return connection_; // an open table stays on the file it opened
        connection_ = session_.connectionFor(folder);
    }
    return connection_;
}

Connection& Table::connection() {
    if (active() && connection_)
        return *connection_; // as connectionPtr(), without counting a reference on every row
    return *connectionPtr();
}

// Administration ------------------------------------------------------------------------------

bool Table::exists() {
    return storedTableExists(connection(), tableName_);
}

// Builds the text without running it, so a caller can check an index before touching the database.
// Field names are looked up in the definition and written with its spelling, not the one in the
// index's list. A primary index becomes a plain unique index; its role survives in the stored
// name.
std::string Table::indexStatement(const Connection& c, const TableDef& def,
                                  const IndexDef& index) const {
    auto fields = splitFieldList(index.fields);
    if (fields.empty())
        throw EngineError(EngineError::Kind::General, "Índice sin campos: " + index.name);
    std::vector<std::string> stored;
    for (const auto& f : fields) {
        const FieldDef* fd = def.field(f);
        if (!fd)
            throw EngineError(EngineError::Kind::NotFound,
                              "El índice " + index.name + " nombra un campo inexistente: " + f);
        stored.push_back(fd->name);
    }
    return std::string(index.primary || index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
           quoteIdentifier(storedIndexName(tableName_, index)) + " ON " +
           quoteIdentifier(tableName_) + " (" + indexColumnsSql(c, stored) + ")";
}

void Table::createIndex(const TableDef& def, const IndexDef& index) {
    auto& c = connection();
    c.execute(indexStatement(c, def, index));
    if (const auto keep = keepNamesSql(c, tableName_, {}, {storedIndexName(tableName_, index)});
        !keep.empty())
        c.execute(keep);
}

void Table::createTable(const TableDef& def) {
    requireClosed("crearla");
    // The separator would break the reading of stored index names, SQLite reserves the sqlite_
    // prefix for itself, and tesela_sequences is the table that holds the automatic number
    // counters.
    if (tableName_.empty() || tableName_.find(kIndexSeparator) != std::string::npos ||
        lowerName(tableName_).rfind("sqlite_", 0) == 0 || sameName(tableName_, "tesela_sequences"))
        throw EngineError(EngineError::Kind::General, "Nombre de tabla inválido: " + tableName_);
    if (def.fields.empty())
        throw EngineError(EngineError::Kind::General,
                          "La tabla " + tableName_ + " no tiene campos");
    // Compared with sameName, pair by pair, so that two names the rest of the code would take for
    // the same field are refused here.
    for (std::size_t i = 0; i < def.fields.size(); ++i)
        for (std::size_t j = i + 1; j < def.fields.size(); ++j)
            if (sameName(def.fields[i].name, def.fields[j].name))
                throw EngineError(EngineError::Kind::General,
                                  "Campo repetido " + def.fields[i].name + " en " + tableName_);
    auto& c = connection();
    std::string sql = "CREATE TABLE " + quoteIdentifier(tableName_) + " (" + rowIdColumnSql(c);
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        if (i)
            sql += ", ";
        sql += quoteIdentifier(def.fields[i].name) + " " + columnTypeSql(c, def.fields[i]);
        if (def.fields[i].required)
            sql += " NOT NULL";
    }
    sql += ")";
    // Built before the drop below: an index with no fields or with an unknown one throws while the
    // existing table is still untouched.
    std::vector<std::string> indexSql;
    for (const auto& index : def.indexes)
        indexSql.push_back(indexStatement(c, def, index));
    // Dropping, clearing the counters and creating the table and its indexes form one unit,
    // released only after the last statement has run.
    Savepoint sp(c);
    c.execute("DROP TABLE IF EXISTS " + quoteIdentifier(tableName_));
    // Removes the counters of an earlier table of this name, so automatic numbers start again. The
    // key is in lower case because nextSequence stores it that way.
    c.execute("DELETE FROM tesela_sequences WHERE tbl = ?", {Value{lowerName(tableName_)}});
    c.execute(sql);
    for (const auto& s : indexSql)
        c.execute(s);
    std::vector<std::string> fieldNames, indexNames;
    for (const auto& f : def.fields)
        fieldNames.push_back(f.name);
    for (const auto& index : def.indexes)
        indexNames.push_back(storedIndexName(tableName_, index));
    if (const auto keep = keepNamesSql(c, tableName_, fieldNames, indexNames); !keep.empty())
        c.execute(keep);
    sp.release();
}

void Table::dropTable() {
    requireClosed("eliminarla");
    auto& c = connection();
    Savepoint sp(c);
    c.execute("DROP TABLE IF EXISTS " + quoteIdentifier(tableName_));
    c.execute("DELETE FROM tesela_sequences WHERE tbl = ?", {Value{lowerName(tableName_)}});
    sp.release();
}

void Table::emptyTable() {
    // Settles a pending edit before its row disappears. The number counters are not touched here,
    // so automatic numbers go on from where they were instead of starting at 1.
    checkBrowseMode();
    connection().execute("DELETE FROM " + quoteIdentifier(tableName_));
    if (active())
        resyncAfterChange();
}

// Rebuilds the definition from what the database stores, not from anything kept in memory. A table
// with no columns is taken as missing.
TableDef Table::definition() {
    auto& c = connection();
    TableDef def;
    for (auto& column : storedColumns(c, tableName_))
        def.fields.push_back(
            fieldFromDeclared(std::move(column.name), column.declared, column.notNull));
    if (def.fields.empty())
        throw EngineError(EngineError::Kind::NotFound,
                          "No existe la tabla " + tableName_ + " en " + c.folder().string());
    for (const auto& stored : storedIndexes(c, tableName_)) {
        const std::string& name = stored.name;
        auto first = name.find(kIndexSeparator);
        // Accepts only names shaped table|K|name, with one character between the separators; other
        // indexes on the table are left out. The length test comes first so that the character at
        // first + 2 exists when it is read.
        if (first == std::string::npos || first + 2 >= name.size() ||
            name[first + 2] != kIndexSeparator)
            continue;
        IndexDef index;
        // The server keeps names in lower case.
        char kind = static_cast<char>(name[first + 1] & ~0x20);
        index.primary = kind == 'P';
        index.unique = kind == 'P' || kind == 'U';
        index.name = name.substr(first + 3);
        std::string fields;
        for (const auto& field : stored.fields) {
            if (!fields.empty())
                fields += ";";
            fields += field;
        }
        index.fields = fields;
        // The primary index goes to the front whatever its place in the stored list; the others
        // keep their relative order.
        if (index.primary)
            def.indexes.insert(def.indexes.begin(), std::move(index));
        else
            def.indexes.push_back(std::move(index));
    }
    return def;
}

void Table::regenerateIndexes() {
    auto& c = connection();
    const auto indexes = storedIndexes(c, tableName_);
    // A table may have no indexes at all, so an empty list is an error only when the table itself
    // does not exist.
    if (indexes.empty() && !exists())
        throw EngineError(EngineError::Kind::NotFound, "No existe la tabla " + tableName_);
    for (const auto& index : indexes)
        c.execute(reindexSql(c, index.name));
}

// Order, range and master ---------------------------------------------------------------------

std::vector<std::string> Table::orderFields() const {
    // An explicit field list wins over a named index, and a named index over the primary one. With
    // none of them the list is empty, and walks are ordered by rowid alone.
    if (!indexFieldNames_.empty())
        return splitFieldList(indexFieldNames_);
    const IndexDef* index = indexName_.empty() ? def_.primaryIndex() : def_.index(indexName_);
    if (!index)
        return {};
    return splitFieldList(index->fields);
}

void Table::setIndexName(std::string indexNameValue) {
    // On a closed table the name cannot be checked yet, since the definition is read on opening;
    // doOpen makes the same check then.
    if (active() && !indexNameValue.empty() && !def_.index(indexNameValue))
        throw EngineError(EngineError::Kind::NotFound,
                          "La tabla " + tableName_ + " no tiene el índice " + indexNameValue);
    indexName_ = std::move(indexNameValue);
    indexFieldNames_.clear();
    orderChanged();
}

void Table::setIndexFieldNames(std::string fieldList) {
    indexFieldNames_ = std::move(fieldList);
    // The field list and the index name exclude each other: setting one clears the other, so
    // orderFields has a single source.
    indexName_.clear();
    orderChanged();
}

void Table::orderChanged() {
    if (!active())
        return;
    checkBrowseMode();
    orderPending_ = false;
    prepareOrder();
    // A new order keeps the current row, as the old engine did.
    auto here = hasCurrentRow() ? fetchRow(currentRowId()) : std::nullopt;
    // The rows read ahead follow the old order and must not be served in the new one.
    cursor_->valid = false;
    if (here && accepts(*here))
        setCurrent(std::move(here));
    else
        setCurrent(firstAccepted(fetchFirst(), true));
    notify(DataSetEvent::DataChanged);
}

// Values pair by position with the order columns, so the same range means something else under
// another order. On a closed table they are just kept, and apply once it is open.
void Table::setRange(const std::vector<Value>& start, const std::vector<Value>& end) {
    rangeStart_ = start;
    rangeEnd_ = end;
    rangeActive_ = true;
    if (active()) {
        checkBrowseMode();
        resyncAfterChange();
    }
}

void Table::cancelRange() {
    if (!rangeActive_)
        return;
    rangeActive_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    if (active()) {
        checkBrowseMode();
        resyncAfterChange();
    }
}

void Table::setMasterSource(DataSet* master, std::string masterFields) {
    // Leaves the old master before taking the new one, otherwise both would refresh this table.
    // The link object is created once and reused for later masters.
    if (master_ && masterLink_)
        master_->removeObserver(masterLink_.get());
    master_ = master;
    masterFields_ = std::move(masterFields);
    if (master_) {
        if (!masterLink_)
            masterLink_ = std::make_unique<MasterLink>(*this);
        master_->addObserver(masterLink_.get());
    }
    // Also needed when the master is set to null: the rows it was hiding have to come back.
    if (active())
        resyncAfterChange();
}

void Table::masterChanged() {
    if (!active())
        return;
    // Re-reading moves the current row, so a pending edit or insert has to be settled first.
    if (state() == DataSetState::Edit || state() == DataSetState::Insert)
        checkBrowseMode();
    resyncAfterChange();
}

void Table::initNewRow() {
    if (!master_ || !master_->active())
        return;
    auto masterFields = splitFieldList(masterFields_);
    auto order = orderFields();
    // Fills the linking fields of a new detail row so that it belongs to the current master row.
    // With master fields "id;year" and order "customer;period;line", customer takes id, period
    // takes year and line is left alone. The pairing by position is the one baseCondition uses.
    for (std::size_t i = 0; i < masterFields.size() && i < order.size(); ++i)
        field(order[i]).setValue(master_->field(masterFields[i]).value());
}

// Conditions ----------------------------------------------------------------------------------

void Table::prepareOrder() {
    // Fills two parallel lists, one entry per order column: the field's position, used to pick its
    // value out of a row, and its quoted name, used in SQL. The name is taken from the definition,
    // so the spelling in the order list does not matter.
    orderColumns_.clear();
    orderSql_.clear();
    for (const auto& f : orderFields()) {
        int c = columnOf(f);
        if (c < 0)
            throw EngineError(EngineError::Kind::NotFound,
                              "Campo de orden desconocido " + f + " en " + tableName_);
        orderColumns_.push_back(c);
        orderSql_.push_back(quoteIdentifier(def_.fields[static_cast<std::size_t>(c)].name));
    }
}

// Joins what restricts the walk: the master's values, the range and the part of the filter that
// can be written in SQL. If asked, it also reports in held, per order column, the values that
// column is fixed to by equality; segmentsAfter uses them to skip useless queries. A column can
// get two entries, one from the master and one from the range.
Condition Table::baseCondition(std::vector<std::vector<Value>>* held) {
    Condition where;
    if (held)
        held->assign(orderSql_.size(), {});
    if (master_) {
        // With a closed master, or an empty one that is just being browsed, the detail shows no
        // rows. An empty master in the middle of an insert still supplies the values of its new
        // row.
        if (!master_->active() ||
            (master_->isEmpty() && master_->state() == DataSetState::Browse)) {
            where.add("1 = 0");
        } else {
            auto masterFields = splitFieldList(masterFields_);
            for (std::size_t i = 0; i < masterFields.size() && i < orderSql_.size(); ++i) {
                Value v = master_->field(masterFields[i]).value();
                where.add(sqlEquals(orderSql_[i], v));
                if (held)
                    (*held)[i].push_back(std::move(v));
            }
        }
    }
    if (rangeActive_) {
        // Leading columns whose start and end agree become equalities; the rest is compared as a
        // tuple. For order (a, b, c), start (5, 10) and end (5, 20), n is 2: a = 5 is an equality,
        // and b alone gets the bounds 10 and 20. With (5) on both sides nothing is left over and
        // the equality is the whole range.
        std::size_t n = std::min(orderSql_.size(), std::max(rangeStart_.size(), rangeEnd_.size()));
        std::size_t i = 0;
        while (i < n && i < rangeStart_.size() && i < rangeEnd_.size() &&
               compareValues(rangeStart_[i], rangeEnd_[i]) == 0) {
            where.add(sqlEquals(orderSql_[i], rangeStart_[i]));
            if (held)
                (*held)[i].push_back(rangeStart_[i]);
            ++i;
        }
        std::vector<std::string> rest(orderSql_.begin() + static_cast<long>(i),
                                      orderSql_.begin() + static_cast<long>(n));
        if (i < rangeStart_.size() && !rest.empty()) {
            std::vector<Value> from(rangeStart_.begin() + static_cast<long>(i), rangeStart_.end());
            // In SQL a comparison with null is not true for any row, so this extra bound would
            // empty the result if the first value were null.
            if (!isNull(from.front()))
                where.add(rest.front() + " >= ?", {from.front()}); // lets the index seek
            where.add(sqlLexAtLeast(rest, from));
        }
        if (i < rangeEnd_.size() && !rest.empty()) {
            std::vector<Value> to(rangeEnd_.begin() + static_cast<long>(i), rangeEnd_.end());
            where.add(sqlLexAtMost(rest, to));
        }
    }
    // Lets the filter check the names it uses against this table's fields; an unknown name gets no
    // answer. When no SQL results, the rows are not narrowed here.
    auto filter = filterSql([this](std::string_view fieldName) -> std::optional<FilterField> {
        const FieldDef* f = def_.field(fieldName);
        if (!f)
            return std::nullopt;
        return FilterField{f->name, f->type};
    });
    if (filter)
        where.add(Condition{filter->sql, filter->params});
    return where;
}

// Runs one query and returns at most limit rows. The statement comes from the connection's cache,
// keyed by its text, which is why values go in as parameters rather than into the SQL.
std::vector<DataSet::Row> Table::select(const Condition& where, const std::string& orderBy,
                                        int limit) {
    auto& c = connection();
    std::string sql = selectList_ + where.whereClause();
    if (!orderBy.empty())
        sql += " ORDER BY " + orderBy;
    // The limit is a parameter too, so batches of 16 and of 64 share one cached statement.
    sql += " LIMIT ?";
    Statement& st = c.cached(sql);
    st.bindAll(where.params);
    // Parameters count from 0, so the number of conditions' values is the index of the one after
    // them.
    st.bind(static_cast<int>(where.params.size()), Value{std::int64_t{limit}});
    std::vector<Row> rows;
    int columns = st.columnCount();
    while (st.step()) {
        // Into the storage of rows already shown: their texts are reused, not allocated.
        Row r = spareRow();
        // Column 0 is the rowid that selectList_ puts first; field i of the definition is
        // therefore column i + 1 and goes to values[i].
        r.rowId = st.columnInteger(0);
        r.values.resize(static_cast<std::size_t>(columns - 1));
        for (int i = 1; i < columns; ++i)
            st.readColumn(i, r.values[static_cast<std::size_t>(i - 1)]);
        rows.push_back(std::move(r));
    }
    st.reset();
    return rows;
}

// The rowid closes the order so that rows with equal keys still have one fixed sequence; without
// it a walk could repeat or skip them between batches. Columns before fromColumn are left out
// because the caller has already fixed them by equality.
std::string Table::orderClause(std::size_t fromColumn, bool ascending) const {
    std::string out;
    // Walks run on an open table, whose connection is known.
    const std::string dir =
        orderDirectionSql(connection_ ? connection_->onPostgres() : onPostgres(), ascending);
    for (std::size_t i = fromColumn; i < orderSql_.size(); ++i)
        out += orderSql_[i] + dir + ", ";
    out += "rowid" + dir;
    return out;
}

// Fetching ------------------------------------------------------------------------------------

namespace {
// Whether the walk's conditions already hold a column to this very value (same kind of
// value, equal): then "column = key" adds nothing, and nothing lies beyond the key.
bool heldTo(const std::vector<Value>& held, const Value& key) {
    // The kinds must match as well as the values: an integer 5 and a floating 5.0 do not count as
    // the same here, and the query keeps its own condition.
    return std::any_of(held.begin(), held.end(), [&key](const Value& v) {
        return v.index() == key.index() && compareValues(v, key) == 0;
    });
}
} // namespace

// Reads the rows beyond a given one as a series of simple queries, nearest rows first. For order
// (a, b) and a row (5, 7) with rowid 30, going forward: a = 5, b = 7 and rowid > 30; then a = 5
// and b > 7; then a > 5. Backward the comparisons and the sorting are reversed. Each query asks
// only for what is still missing, and the series stops once limit rows are in.
std::vector<DataSet::Row> Table::segmentsAfter(const Row& from, int limit, bool forward) {
    ensureOrder();
    std::vector<std::vector<Value>> held;
    Condition base = baseCondition(&held);
    std::vector<Row> rows;
    std::size_t n = orderSql_.size();
    ReadTransaction reads(connection()); // up to n + 1 statements: one read lock for all
    // j is the number of leading columns held equal to the row's. It runs from n down to 0,
    // because the more columns agree, the closer the rows are.
    for (std::size_t j = n + 1; j-- > 0 && static_cast<int>(rows.size()) < limit;) {
        // A column held to the current row's key (an account's range, a detail's master):
        // no row of the walk differs from it there.
        if (j < n && heldTo(held[j], from.values[static_cast<std::size_t>(orderColumns_[j])]))
            continue;
        Condition prefix = base;
        for (std::size_t i = 0; i < j && i < n; ++i) {
            const Value& key = from.values[static_cast<std::size_t>(orderColumns_[i])];
            if (!heldTo(held[i], key))
                prefix.add(sqlEquals(orderSql_[i], key));
        }
        auto take = [&](const Condition& where, const std::string& order) {
            auto more = select(where, order, limit - static_cast<int>(rows.size()));
            for (auto& r : more)
                rows.push_back(std::move(r));
        };
        if (j == n) {
            Condition where = prefix;
            where.add(forward ? "rowid > ?" : "rowid < ?", {Value{from.rowId}});
            take(where, forward ? "rowid" : "rowid DESC");
            continue;
        }
        const Value& key = from.values[static_cast<std::size_t>(orderColumns_[j])];
        if (forward) {
            Condition where = prefix;
            where.add(sqlGreater(orderSql_[j], key));
            take(where, orderClause(j, true));
        } else {
            // Nulls sort first in this walk, so going backward they come after the smaller values,
            // in a query of their own: "less than" does not match them. There the column is
            // constant, and sorting starts at the next one.
            if (isNull(key))
                continue; // nothing sorts before null
            Condition less = prefix;
            less.add(orderSql_[j] + " < ?", {key});
            take(less, orderClause(j, false));
            if (static_cast<int>(rows.size()) < limit) {
                Condition nulls = prefix;
                nulls.add(orderSql_[j] + " IS NULL");
                take(nulls, orderClause(j + 1, false));
            }
        }
    }
    return rows;
}

// Replaces the read-ahead with a new batch and hands out its first row. The counter is noted now
// so that later changes can be told apart. An empty batch leaves the cursor invalid.
std::optional<DataSet::Row> Table::serve(std::vector<Row> rows, bool forward, int batch) {
    auto& cur = *cursor_;
    cur.valid = true;
    cur.forward = forward;
    // With 16 asked for and 10 received, the end has been reached; a full batch leaves the
    // question open until the next read.
    cur.exhausted = static_cast<int>(rows.size()) < batch;
    cur.batch = batch;
    cur.counter = connection().changeCounter();
    for (std::size_t i = cur.next; i < cur.rows.size(); ++i)
        recycle(std::move(cur.rows[i])); // read ahead and never served
    cur.rows = std::move(rows);
    cur.next = 0;
    if (cur.rows.empty()) {
        cur.valid = false;
        return std::nullopt;
    }
    Row r = std::move(cur.rows[cur.next++]);
    cur.afterRowId = r.rowId;
    return r;
}

// Serves the next row from memory when it can. The read-ahead counts only if it goes the same way,
// stands exactly at this row and nothing has changed since; otherwise a new read starts from the
// row itself, at the first batch size.
std::optional<DataSet::Row> Table::continueFrom(const Row& from, bool forward) {
    auto& cur = *cursor_;
    int batch = firstBatch();
    if (cur.valid && cur.forward == forward && cur.afterRowId == from.rowId &&
        cur.counter == connection().changeCounter()) {
        if (cur.next < cur.rows.size()) {
            Row r = std::move(cur.rows[cur.next++]);
            cur.afterRowId = r.rowId;
            return r;
        }
        if (cur.exhausted)
            return std::nullopt;
        // The walk used up a whole batch and goes on, so the next one is larger.
        batch = std::min(cur.batch * kBatchGrowth, kMaxBatch);
    }
    return serve(segmentsAfter(from, batch, forward), forward, batch);
}

// A screenful from a file costs little; from the server every batch is a round trip, so the
// first one takes what a walk is likely to need.
int Table::firstBatch() {
    return connection().onPostgres() ? kFirstServerBatch : kFirstBatch;
}

std::optional<DataSet::Row> Table::fetchFirst() {
    ensureOrder();
    return serve(select(baseCondition(), orderClause(0, true), firstBatch()), true, firstBatch());
}

std::optional<DataSet::Row> Table::fetchLast() {
    ensureOrder();
    return serve(select(baseCondition(), orderClause(0, false), firstBatch()), false, firstBatch());
}

std::optional<DataSet::Row> Table::fetchNext(const Row& from) {
    return continueFrom(from, true);
}

std::optional<DataSet::Row> Table::fetchPrior(const Row& from) {
    return continueFrom(from, false);
}

// Looks the row up by its id alone: range, master and filter are not applied, so a row outside
// them can come back. orderChanged passes the result through accepts before using it.
std::optional<DataSet::Row> Table::fetchRow(std::int64_t rowId) {
    ensureOrder();
    Condition where;
    where.add("rowid = ?", {Value{rowId}});
    auto rows = select(where, "", 1);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

// Counts in the database under the same conditions as the walk, without reading rows or passing
// them through accepts.
std::int64_t Table::doCount() {
    ensureOrder();
    Condition where = baseCondition();
    Statement& st = connection().cached("SELECT count(*) FROM " + quoteIdentifier(tableName_) +
                                        where.whereClause());
    st.bindAll(where.params);
    st.step();
    auto v = std::get<std::int64_t>(st.column(0));
    st.reset();
    return v;
}

void Table::dropReadAhead() {
    cursor_->valid = false;
}

// Gives the zero-based position of a row in the walk. For order (a, b) and a row (5, 7) with rowid
// 30 it adds the rows with a < 5, those with a = 5 and b < 7, and those with a = 5, b = 7 and
// rowid < 30. No row falls in two of these groups, so the sum counts none twice.
std::optional<std::int64_t> Table::countBefore(const Row& row) {
    ensureOrder();
    // Rows before (k1..kn, rowid): for each j, equal on the first j keys and less on the next.
    Condition base = baseCondition();
    std::size_t n = orderSql_.size();
    std::int64_t total = 0;
    ReadTransaction reads(connection()); // n + 1 counts of one snapshot, one read lock
    for (std::size_t j = 0; j <= n; ++j) {
        Condition where = base;
        for (std::size_t i = 0; i < j; ++i)
            where.add(
                sqlEquals(orderSql_[i], row.values[static_cast<std::size_t>(orderColumns_[i])]));
        if (j == n)
            where.add("rowid < ?", {Value{row.rowId}});
        else
            where.add(
                sqlLess(orderSql_[j], row.values[static_cast<std::size_t>(orderColumns_[j])]));
        Statement& st = connection().cached("SELECT count(*) FROM " + quoteIdentifier(tableName_) +
                                            where.whereClause());
        st.bindAll(where.params);
        st.step();
        total += std::get<std::int64_t>(st.column(0));
        st.reset();
    }
    return total;
}

// Key search ----------------------------------------------------------------------------------

bool Table::findKey(const std::vector<Value>& key) {
    if (!active())
        throw EngineError(EngineError::Kind::State, "La tabla " + tableName_ + " no está abierta");
    checkBrowseMode();
    ensureOrder();
    // Fewer values than order columns are fine: they match on the leading ones, and the first such
    // row in order is taken.
    if (key.size() > orderSql_.size())
        throw EngineError(EngineError::Kind::General,
                          "La búsqueda tiene más valores que campos el índice de " + tableName_);
    Condition where = baseCondition();
    for (std::size_t i = 0; i < key.size(); ++i)
        where.add(sqlEquals(orderSql_[i], key[i]));
    auto rows = select(where, orderClause(0, true), 1);
    std::optional<Row> row;
    if (!rows.empty()) {
        row = std::move(rows.front());
        // Makes fetchNext read afresh from the row just found instead of relying on an earlier
        // walk.
        cursor_->valid = false;
        // Rows refused by the record filter: keep looking among equal keys.
        while (row && !accepts(*row)) {
            row = fetchNext(*row);
            if (row)
                for (std::size_t i = 0; i < key.size(); ++i)
                    if (compareValues(row->values[static_cast<std::size_t>(orderColumns_[i])],
                                      key[i]) != 0) {
                        row.reset();
                        break;
                    }
        }
    }
    if (!row)
        return false;
    positionAt(std::move(row));
    return true;
}

// Moves to the first accepted row at or after the key, compared as a tuple over the leading order
// columns. Values beyond the number of order columns are ignored.
void Table::findNearest(const std::vector<Value>& key) {
    if (!active())
        throw EngineError(EngineError::Kind::State, "La tabla " + tableName_ + " no está abierta");
    checkBrowseMode();
    ensureOrder();
    std::size_t n = std::min(key.size(), orderSql_.size());
    Condition where = baseCondition();
    std::vector<std::string> columns(orderSql_.begin(), orderSql_.begin() + static_cast<long>(n));
    std::vector<Value> values(key.begin(), key.begin() + static_cast<long>(n));
    // A plain bound on the first column, implied by the tuple comparison after it, gives the index
    // a place to start. It is left out for null, which would match nothing.
    if (n > 0 && !isNull(values.front()))
        where.add(columns.front() + " >= ?", {values.front()});
    where.add(sqlLexAtLeast(columns, values));
    auto rows = select(where, orderClause(0, true), 1);
    std::optional<Row> row;
    if (!rows.empty()) {
        cursor_->valid = false;
        row = firstAccepted(std::move(rows.front()), true);
    }
    // The key lies beyond the last accepted row, so the table ends up on its last one.
    if (!row) {
        last();
        return;
    }
    positionAt(std::move(row));
}

// Finds the first row in walk order whose columns match the values, under the current range,
// master and filter. The columns need not belong to the order. It returns the row without moving
// to it.
std::optional<DataSet::Row> Table::findFirstMatching(const std::vector<int>& columns,
                                                     const std::vector<Value>& values,
                                                     bool caseInsensitive, bool partialKey) {
    ensureOrder();
    Condition where = baseCondition();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::string col = quoteIdentifier(def_.fields[static_cast<std::size_t>(columns[i])].name);
        const Value& v = values[i];
        auto* text = std::get_if<std::string>(&v);
        // Compares as many leading characters as the value has: "Mar" is checked against the first
        // 3 of the column. The value is bound twice, for the length and for the comparison. Values
        // that are not text fall through to plain equality even when a partial match is asked for.
        if (text && partialKey) {
            std::string lhs = caseInsensitive ? "upper(substr(" + col + ", 1, length(?)))"
                                              : "substr(" + col + ", 1, length(?))";
            std::string rhs = caseInsensitive ? "upper(?)" : "?";
            where.add(lhs + " = " + rhs, {v, v});
        } else if (text && caseInsensitive) {
            where.add("upper(" + col + ") = upper(?)", {v});
        } else {
            where.add(sqlEquals(col, v));
        }
    }
    auto rows = select(where, orderClause(0, true), 1);
    if (rows.empty())
        return std::nullopt;
    cursor_->valid = false;
    return std::move(rows.front());
}

// Reads one field of the first matching row without moving the current row or disturbing the
// read-ahead. Range, master and filter still apply, so a row they hide is not found. With no match
// the result is a default Value.
Value Table::lookup(std::string_view keyFields, const std::vector<Value>& values,
                    std::string_view resultField) {
    if (!active())
        throw EngineError(EngineError::Kind::State, "La tabla " + tableName_ + " no está abierta");
    auto columns = columnsOf(keyFields);
    int result = columnOf(resultField);
    if (result < 0)
        throw EngineError(EngineError::Kind::NotFound,
                          "Campo no encontrado: " + std::string(resultField) + " en " + tableName_);
    if (columns.size() != values.size())
        throw EngineError(EngineError::Kind::General,
                          "Cantidad de valores no coincide con los campos");
    ensureOrder();
    Condition where = baseCondition();
    for (std::size_t i = 0; i < columns.size(); ++i)
        where.add(sqlEquals(quoteIdentifier(def_.fields[static_cast<std::size_t>(columns[i])].name),
                            values[i]));
    Statement& st = connection().cached(
        "SELECT " + quoteIdentifier(def_.fields[static_cast<std::size_t>(result)].name) + " FROM " +
        quoteIdentifier(tableName_) + where.whereClause() + " ORDER BY " + orderClause(0, true) +
        " LIMIT 1");
    st.bindAll(where.params);
    Value v = st.step() ? st.column(0) : Value{};
    st.reset();
    return v;
}

// Opening and writing ---------------------------------------------------------------------------

std::vector<FieldDef> Table::doOpen() {
    // Drops the connection kept from before, so the folder is resolved again for this opening.
    connection_.reset();
    connectionPtr();
    def_ = definition();
    std::vector<std::string> names;
    for (const auto& f : def_.fields)
        names.push_back(f.name);
    // The select and insert texts list the fields in the definition's order, with the rowid ahead
    // in the select. Row values are matched to fields by position alone, so both lists must keep
    // that order.
    selectList_ = "SELECT rowid, " + joinQuoted(names) + " FROM " + quoteIdentifier(tableName_);
    autoIncColumns_.clear();
    for (std::size_t i = 0; i < def_.fields.size(); ++i)
        if (def_.fields[i].type == FieldType::AutoInc)
            autoIncColumns_.push_back(static_cast<int>(i));
    std::string placeholders;
    for (std::size_t i = 0; i < names.size(); ++i)
        placeholders += i ? ", ?" : "?";
    insertSql_ = "INSERT INTO " + quoteIdentifier(tableName_) + " (" + joinQuoted(names) +
                 ") VALUES (" + placeholders + ")";
    if (!indexName_.empty() && !def_.index(indexName_))
        throw EngineError(EngineError::Kind::NotFound,
                          "La tabla " + tableName_ + " no tiene el índice " + indexName_);
    cursor_->valid = false;
    // Fields exist from here on; the order needs their columns.
    orderPending_ = true;
    return def_.fields;
}

void Table::doClose() {
    cursor_->valid = false;
    // The insert statement was prepared on this connection, so it goes first.
    insertStatement_.reset();
    connection_.reset(); // a closed table holds no file open (backup and restore replace it)
    orderColumns_.clear();
    orderSql_.clear();
}

// Resolves the order once after opening, on the first operation that needs it. Code that uses
// orderSql_ or orderColumns_ has to come through here first, or it would see empty lists.
void Table::ensureOrder() {
    if (orderPending_) {
        orderPending_ = false;
        prepareOrder();
    }
}

namespace {
// Puts the table's name into a duplicate key error and passes other errors on unchanged. The bare
// throw repeats the exception being handled, so this may be called only from inside a catch block.
[[noreturn]] void rethrowForTable(const EngineError& e, const std::string& table) {
    if (e.kind() == EngineError::Kind::KeyViolation)
        throw EngineError(EngineError::Kind::KeyViolation,
                          "Llave duplicada en la tabla " + table +
                              ": ya existe un registro con esa llave");
    throw;
}
} // namespace

// Shortens texts to the declared size, counted in characters. Comparing bytes first avoids
// counting in the common case: "niño" takes 5 bytes in UTF-8, so with size 5 it is left alone at
// once. Size 0 means no limit.
void Table::cutStrings(Row& row) const {
    for (std::size_t i = 0; i < def_.fields.size() && i < row.values.size(); ++i)
        if (def_.fields[i].type == FieldType::String)
            if (auto* s = std::get_if<std::string>(&row.values[i]))
                // A text of no more bytes than characters allowed always fits.
                if (def_.fields[i].size > 0 &&
                    s->size() > static_cast<std::size_t>(def_.fields[i].size))
                    *s = cutToCharacters(*s, def_.fields[i].size);
}

// Gives the next automatic number of a column and stores it as the last one used. If a counter
// exists it is raised by one in a single statement; if not, it is created from the data: a highest
// number of 41 gives 42, an empty table gives 1. Names are in lower case so that different
// spellings share a counter.
std::int64_t Table::nextSequence(Connection& c, const std::string& column) {
    Value table{lowerName(tableName_)}, field{lowerName(column)};
    Statement& bump = c.cached(
        "UPDATE tesela_sequences SET last = last + 1 WHERE tbl = ? AND fld = ? RETURNING last");
    bump.bindAll({table, field});
    std::optional<std::int64_t> next;
    if (bump.step())
        next = std::get<std::int64_t>(bump.column(0));
    // Steps the statement to its end, so that it has finished before it is reset.
    while (bump.step()) {
    }
    bump.reset();
    if (next)
        return *next;
    // First use: continue after the highest number already stored.
    Statement& seed =
        c.cached("INSERT INTO tesela_sequences (tbl, fld, last) SELECT ?, ?, coalesce(max(" +
                 quoteIdentifier(column) + "), 0) + 1 FROM " + quoteIdentifier(tableName_) +
                 " RETURNING last");
    seed.bindAll({table, field});
    try {
        seed.step();
    } catch (const EngineError& error) {
        seed.reset();
        // Another program on the server seeded the counter between the two statements: the
        // number is the next of its.
        if (error.kind() != EngineError::Kind::KeyViolation)
            throw;
        return nextSequence(c, column);
    }
    auto first = std::get<std::int64_t>(seed.column(0));
    while (seed.step()) {
    }
    seed.reset();
    return first;
}

// Writes a new row and fills in its automatic numbers and its rowId, so the caller's row matches
// the stored one. Numbers are taken only for columns that are null; a value already given is kept.
void Table::doInsert(Row& row) {
    auto& c = connection();
    cutStrings(row);
    std::optional<std::int64_t> returnedId;
    try {
        // Taking numbers and inserting the row involve several statements, so they share a
        // savepoint; a table without automatic columns does a single insert and goes without.
        // Being declared inside the try, it is already gone when the catch block runs.
        std::optional<Savepoint> sp;
        if (!autoIncColumns_.empty()) {
            sp.emplace(c);
            for (int col : autoIncColumns_)
                if (isNull(row.values[static_cast<std::size_t>(col)]))
                    row.values[static_cast<std::size_t>(col)] =
                        Value{nextSequence(c, def_.fields[static_cast<std::size_t>(col)].name)};
        }
        // Prepared on the first insert after opening and kept until the table closes, so a run of
        // appends does not prepare it again.
        if (!insertStatement_)
            insertStatement_ =
                std::make_unique<Statement>(c.prepare(insertSql_ + returningRowIdSql(c)));
        // The row outlives the step and every parameter is bound on each append, so texts
        // are lent to SQLite rather than copied, and bindings are not cleared afterwards.
        Statement& st = *insertStatement_;
        st.bindAllBorrowed(row.values);
        // The server answers with the row id; SQLite keeps it on the connection.
        if (st.step())
            returnedId = st.columnInteger(0);
        st.rewind();
        if (sp)
            sp->release();
    } catch (const EngineError& e) {
        // Noted on failure as well, so rows read ahead before the attempt are not trusted
        // afterwards. It has to come before the rethrow, which does not return.
        c.noteChange();
        rethrowForTable(e, tableName_);
    }
    row.rowId = returnedId ? *returnedId : c.lastInsertRowId();
    c.noteChange();
}

// Writes only the columns that differ. The row is found by the rowid of its earlier state, so key
// fields can change like any other. Texts are cut first, so the comparison sees what would really
// be stored.
void Table::doUpdate(const Row& before, Row& after) {
    cutStrings(after);
    std::string sets;
    std::vector<Value> params;
    for (std::size_t i = 0; i < def_.fields.size() && i < after.values.size(); ++i) {
        const Value& a = after.values[i];
        const Value& b = i < before.values.size() ? before.values[i] : Value{};
        // A change of kind counts as a change even when the values compare equal, as with an
        // integer 5 replaced by a floating 5.0.
        if (a.index() == b.index() && compareValues(a, b) == 0)
            continue;
        if (!sets.empty())
            sets += ", ";
        sets += quoteIdentifier(def_.fields[i].name) + " = ?";
        params.push_back(a);
    }
    // Nothing differs, so no statement runs and no change is noted, which leaves the read-ahead
    // usable.
    if (sets.empty())
        return;
    // Goes last because the rowid's placeholder comes after those of the SET list.
    params.push_back(Value{before.rowId});
    auto& c = connection();
    try {
        Statement& st =
            c.cached("UPDATE " + quoteIdentifier(tableName_) + " SET " + sets + " WHERE rowid = ?");
        st.bindAll(params);
        st.step();
        st.reset();
    } catch (const EngineError& e) {
        c.noteChange();
        rethrowForTable(e, tableName_);
    }
    c.noteChange();
}

void Table::doDelete(const Row& row) {
    auto& c = connection();
    Statement& st = c.cached("DELETE FROM " + quoteIdentifier(tableName_) + " WHERE rowid = ?");
    st.bind(0, Value{row.rowId});
    st.step();
    st.reset();
    // Makes the read-ahead stale; otherwise a walk could still serve the deleted row from memory.
    c.noteChange();
}

} // namespace tesela::db

/*
 * Runs SQL on the connection of a folder, either as a read-only dataset or as a statement stepped
 * to its end. Opening prepares the text, wraps it in an outer SELECT when a filter expression is
 * active, binds the parameters and reads one row. Later moves go through fetchUpTo(), which steps
 * the statement only as far as the wanted position and keeps the rows in a cache, so moving back
 * reads nothing again. Changing the text, the database or the filter closes the dataset first.
 */
#include "platform/db/query.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/text/ascii_case.h"

#include <cctype>

namespace tesela::db {

namespace {
// Takes the type from the column's declaration, and from the sample value when the declaration is
// not one it knows. A sample that holds neither an integer nor a string ends as Float.
FieldType typeFromDeclared(std::string declared, const Value& sample, int& size) {
    declared = text::toAsciiUpper(declared);
    size = 0;
    if (declared.rfind("TEXT(", 0) == 0) {
        try {
            // stoi stops at the first character that is not a digit, so "TEXT(40)" leaves "40)"
            // and gives 40. "TEXT()" makes it throw, and the field stays a String of size 0.
            size = std::stoi(declared.substr(5));
        } catch (...) {
            size = 0;
        }
        return FieldType::String;
    }
    if (declared == "TEXT")
        return FieldType::String;
    if (declared == "REAL")
        return FieldType::Float;
    if (declared == "INTEGER")
        return FieldType::Integer;
    if (declared == "BOOLEAN")
        return FieldType::Boolean;
    if (declared == "DATE")
        return FieldType::Date;
    if (declared == "TIME")
        return FieldType::Time;
    if (declared == "AUTOINC")
        return FieldType::AutoInc;
    // An expression: judge by the first value.
    if (std::holds_alternative<std::int64_t>(sample))
        return FieldType::Integer;
    if (std::holds_alternative<std::string>(sample))
        return FieldType::String;
    return FieldType::Float;
}
} // namespace

Query::Query(Session& session, std::string databaseName)
    : session_(session), databaseName_(std::move(databaseName)) {}

// Defined here because the unique_ptr needs Statement to be a complete type. Members are destroyed
// in reverse order, so the statement goes before the query lets go of its connection.
Query::~Query() = default;

void Query::setDatabaseName(std::string databaseName) {
    close();
    databaseName_ = std::move(databaseName);
    // Dropped after close(), so no statement of the old connection is left; connection() finds the
    // new one on the next use.
    connection_.reset();
}

void Query::setSql(std::string sql) {
    close();
    sql_ = std::move(sql);
}

// Keys are kept without the colon and in lower case, so ":Desde" and "desde" set the same value.
// Values stay from one run to the next until replaced or cleared.
void Query::setParam(std::string_view paramName, Value value) {
    std::string key(paramName);
    if (!key.empty() && key.front() == ':')
        key.erase(0, 1);
    params_[lowerName(key)] = std::move(value);
}

void Query::clearParams() {
    params_.clear();
}

// The name is resolved on each call, so an alias pointed at another folder takes effect at the
// next open or execute. The shared pointer kept here holds the connection open between calls.
Connection& Query::connection() {
    auto folder = session_.resolveFolder(databaseName_);
    if (!connection_ || connection_->folder() != folder)
        connection_ = session_.connectionFor(folder);
    return *connection_;
}

// A nameless parameter takes the next filter value in order; a named one is looked up in params_.
// With "a = :x" in the query and "b = ?" in the filter, index 0 gets x and index 1 the first
// filter value. A name without a value throws rather than running with a gap.
void Query::bindParams(Statement& statement) {
    std::size_t positional = 0;
    for (int i = 0; i < statement.parameterCount(); ++i) {
        std::string n = statement.parameterName(i);
        if (n.empty() && positional < filterParams_.size()) {
            statement.bind(i, filterParams_[positional++]); // the filter's own values
            continue;
        }
        if (n.empty())
            throw EngineError(EngineError::Kind::General,
                              "La consulta usa parámetros sin nombre; use :nombre");
        auto it = params_.find(lowerName(n.substr(1)));
        if (it == params_.end())
            throw EngineError(EngineError::Kind::State,
                              "Falta el valor del parámetro " + n.substr(1));
        statement.bind(i, it->second);
    }
}

std::int64_t Query::execute() {
    close();
    auto& c = connection();
    Statement st = c.prepare(sql_);
    bindParams(st);
    // Any rows the statement returns are dropped; it must run to its end before its changes are
    // counted.
    while (st.step()) {
    }
    c.noteChange();
    return c.changesOfLastStatement();
}

std::vector<FieldDef> Query::doOpen() {
    auto& c = connection();
    // This first preparation supplies the column names and declared types that a filter may refer
    // to. With a filter active it is replaced below before any row is read.
    statement_ = std::make_unique<Statement>(c.prepare(sql_));
    if (filterExpressionActive()) {
        // The filter applies to the result: its columns are the fields it may name.
        std::vector<std::pair<std::string, std::string>> columns;
        for (int i = 0; i < statement_->columnCount(); ++i)
            columns.emplace_back(statement_->columnName(i), statement_->columnDeclaredType(i));
        auto filter =
            filterSql([&columns](std::string_view fieldName) -> std::optional<FilterField> {
                for (const auto& [column, declared] : columns)
                    if (sameName(column, fieldName)) {
                        int size = 0;
                        // No row has been read yet, so the empty string stands in as the sample: a
                        // column without a known declared type is filtered as String.
                        return FilterField{column,
                                           typeFromDeclared(declared, Value{std::string{}}, size)};
                    }
                return std::nullopt;
            });
        std::string inner = sql_;
        // A closing ";" would end the statement inside the parentheses, so "SELECT 1; " is wrapped
        // as "SELECT 1".
        while (!inner.empty() &&
               (inner.back() == ';' || std::isspace(static_cast<unsigned char>(inner.back()))))
            inner.pop_back();
        statement_ = std::make_unique<Statement>(
            c.prepare("SELECT * FROM (" + inner + ") AS filtered WHERE " + filter->sql));
        filterParams_ = filter->params;
    } else {
        filterParams_.clear();
    }
    bindParams(*statement_);
    cache_.clear();
    exhausted_ = false;
    // One row is read ahead so that expression columns can take their type from its values.
    fetchUpTo(1);
    std::vector<FieldDef> fields;
    int n = statement_ ? statement_->columnCount() : 0;
    for (int i = 0; i < n; ++i) {
        FieldDef f;
        f.name = statement_->columnName(i);
        Value sample =
            cache_.empty() ? Value{} : cache_.front().values[static_cast<std::size_t>(i)];
        f.type = typeFromDeclared(statement_->columnDeclaredType(i), sample, f.size);
        fields.push_back(std::move(f));
    }
    if (exhausted_)
        statement_->reset(); // keep the column names; release the read
    return fields;
}

// The filter is part of the prepared SQL, so a new one needs a fresh preparation and an empty
// cache.
void Query::applyFilterChange() {
    close();
    open();
}

void Query::doClose() {
    statement_.reset();
    cache_.clear();
    exhausted_ = false;
}

// Asking for the largest size_t reads the whole result: the loop then stops only when the
// statement ends, and the callers that do so ignore the false it returns.
bool Query::fetchUpTo(std::size_t count) {
    while (cache_.size() < count && !exhausted_) {
        if (!statement_->step()) {
            exhausted_ = true;
            statement_->reset(); // ends the read so writers are not held back
            break;
        }
        Row r;
        r.rowId = static_cast<std::int64_t>(cache_.size()) + 1;
        int n = statement_->columnCount();
        r.values.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            statement_->readColumn(i, r.values[static_cast<std::size_t>(i)]);
        cache_.push_back(std::move(r));
    }
    return cache_.size() >= count;
}

// The position must already be cached. Callers make sure of it with fetchUpTo(), or by stepping
// back from a row that was fetched earlier.
DataSet::Row Query::copyOf(std::size_t position) {
    // Into the storage of a row no longer shown: a walk allocates nothing per row.
    const Row& cached = cache_[position];
    Row r = spareRow();
    r.rowId = cached.rowId;
    r.values.resize(cached.values.size());
    for (std::size_t i = 0; i < cached.values.size(); ++i)
        assignValue(r.values[i], cached.values[i]);
    return r;
}

std::optional<DataSet::Row> Query::fetchFirst() {
    if (!fetchUpTo(1))
        return std::nullopt;
    return copyOf(0);
}

std::optional<DataSet::Row> Query::fetchLast() {
    fetchUpTo(static_cast<std::size_t>(-1));
    if (cache_.empty())
        return std::nullopt;
    return copyOf(cache_.size() - 1);
}

// Row id 3 sits at position 2, so wanted is 4 and the copy comes from position 3.
std::optional<DataSet::Row> Query::fetchNext(const Row& from) {
    auto wanted = static_cast<std::size_t>(from.rowId) + 1;
    if (!fetchUpTo(wanted))
        return std::nullopt;
    return copyOf(wanted - 1);
}

// Nothing is fetched, since the rows before a cached one are cached too: row id 3 gives position
// 1.
std::optional<DataSet::Row> Query::fetchPrior(const Row& from) {
    if (from.rowId <= 1)
        return std::nullopt;
    return copyOf(static_cast<std::size_t>(from.rowId) - 2);
}

std::optional<DataSet::Row> Query::fetchRow(std::int64_t rowId) {
    if (rowId < 1 || !fetchUpTo(static_cast<std::size_t>(rowId)))
        return std::nullopt;
    return copyOf(static_cast<std::size_t>(rowId) - 1);
}

// Counting brings the whole result into memory; later moves are then served from the cache.
std::int64_t Query::doCount() {
    fetchUpTo(static_cast<std::size_t>(-1));
    return static_cast<std::int64_t>(cache_.size());
}

void Query::doInsert(Row&) {
    throw EngineError(EngineError::Kind::State, "Consulta de sólo lectura");
}
void Query::doUpdate(const Row&, Row&) {
    throw EngineError(EngineError::Kind::State, "Consulta de sólo lectura");
}
void Query::doDelete(const Row&) {
    throw EngineError(EngineError::Kind::State, "Consulta de sólo lectura");
}

} // namespace tesela::db

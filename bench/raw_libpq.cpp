/*
 * Runs SQL on a PostgreSQL server through libpq and turns failures into exceptions that carry the
 * server's message. The connection object owns the `pg_conn`; each statement borrows it, so
 * statements must be destroyed first. Bindings are only pointers until the first `step()` sends
 * them and receives the whole result; later steps just move a row index, and `reset()` frees the
 * result for the next run.
 */
#include "bench/raw_libpq.h"

#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <stdexcept>

namespace tesela::bench {

namespace {
[[noreturn]] void fail(pg_conn* conn, std::string_view what) {
    throw std::runtime_error(std::string(what) + ": " + PQerrorMessage(conn));
}

// A null result, which libpq gives when out of memory, reads as a fatal error here. A started COPY
// is not a success either, so `copyIn` tests its own status.
bool succeeded(const PGresult* result) {
    const auto status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Whole amounts as digits, others in the shortest exact form: what the engine sends.
std::string formatDouble(double value) {
    // The bound keeps the cast within `long long`: 1500.0 gives "1500", while 0.19 and 1e15 go on
    // to `to_chars`.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}
} // namespace

std::string quotedSchema(const std::string& schema) {
    std::string out = "\"";
    // An inner quote is doubled so it cannot end the identifier: a"b becomes "a""b".
    for (char c : schema)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

RawPgDatabase::RawPgDatabase(const db::PostgresServer& server, const std::string& schema) {
    // Pointers to the settings' own texts and to literals only: libpq reads them after the
    // calls to `add` have returned.
    std::vector<const char*> keys, values;
    auto add = [&](const char* key, const char* value) {
        // An empty setting is left out, so libpq falls back to its environment variables or
        // defaults.
        if (!*value)
            return;
        keys.push_back(key);
        values.push_back(value);
    };
    add("host", server.host.c_str());
    add("port", server.port.c_str());
    add("dbname", server.database.c_str());
    add("user", server.user.c_str());
    add("sslmode", server.sslMode.c_str());
    add("client_encoding", "UTF8");
    // libpq finds the end of the list by the null key.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    conn_ = PQconnectdbParams(keys.data(), values.data(), 0);
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before `PQfinish` frees it; a
        // failed connection must still be finished.
        std::string detail = PQerrorMessage(conn_);
        PQfinish(conn_);
        throw std::runtime_error("No se puede conectar con el servidor de datos: " + detail);
    }
    if (!schema.empty())
        execute("SET search_path TO " + quotedSchema(schema));
}

RawPgDatabase::~RawPgDatabase() {
    PQfinish(conn_);
}

void RawPgDatabase::execute(const std::string& sql) {
    PGresult* result = PQexec(conn_, sql.c_str());
    const bool ok = succeeded(result);
    PQclear(result);
    if (!ok)
        fail(conn_, sql);
}

void RawPgDatabase::copyIn(const std::string& copySql, const std::vector<std::string>& rows) {
    PGresult* started = PQexec(conn_, copySql.c_str());
    const bool copying = PQresultStatus(started) == PGRES_COPY_IN;
    PQclear(started);
    if (!copying)
        fail(conn_, copySql);
    for (const auto& row : rows)
        if (PQputCopyData(conn_, row.data(), static_cast<int>(row.size())) != 1)
            fail(conn_, "COPY");
    if (PQputCopyEnd(conn_, nullptr) != 1)
        fail(conn_, "COPY");
    // Errors in the rows themselves surface here, after the end of the data. Reading up to the
    // null result also frees the connection for its next command.
    while (PGresult* done = PQgetResult(conn_)) {
        const bool ok = PQresultStatus(done) == PGRES_COMMAND_OK;
        PQclear(done);
        if (!ok)
            fail(conn_, copySql);
    }
}

// Parameter types are left to the server to infer. A position never bound stays null and is sent
// as NULL. `numbers_` keeps its size for life, so pointers into its strings are not moved by a
// resize.
RawPgStatement::RawPgStatement(RawPgDatabase& db, std::string_view sql, int parameters)
    : conn_(db.handle()), name_(db.nextStatementName()),
      values_(static_cast<std::size_t>(parameters), nullptr),
      numbers_(static_cast<std::size_t>(parameters)) {
    const std::string text(sql);
    PGresult* prepared = PQprepare(conn_, name_.c_str(), text.c_str(), parameters, nullptr);
    const bool ok = succeeded(prepared);
    PQclear(prepared);
    if (!ok)
        fail(conn_, sql);
}

RawPgStatement::~RawPgStatement() {
    reset();
    // Inside a failed transaction the server would reject DEALLOCATE, so the name is then left
    // until the connection closes. Names come from a rising counter and do not clash.
    if (PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE)
        PQclear(PQexec(conn_, ("DEALLOCATE " + name_).c_str()));
}

void RawPgStatement::bindText(int position, const std::string& text) {
    values_.at(static_cast<std::size_t>(position - 1)) = text.c_str();
}

void RawPgStatement::bindDouble(int position, double value) {
    auto& text = numbers_.at(static_cast<std::size_t>(position - 1));
    // The pointer is taken after the assignment, which may move the string's buffer.
    text = formatDouble(value);
    values_[static_cast<std::size_t>(position - 1)] = text.c_str();
}

bool RawPgStatement::step() {
    if (!result_) {
        result_ = PQexecPrepared(conn_, name_.c_str(), static_cast<int>(values_.size()),
                                 values_.data(), nullptr, nullptr, 0);
        if (!succeeded(result_)) {
            std::string detail = PQresultErrorMessage(result_);
            reset();
            throw std::runtime_error("consulta " + name_ + ": " + detail);
        }
        rows_ = PQntuples(result_);
        row_ = -1;
    }
    // With two rows the index goes 0, 1, 2 and the third call returns false. It stays false until
    // `reset()`, so new bindings have no effect before that.
    return ++row_ < rows_;
}

void RawPgStatement::reset() {
    if (result_)
        PQclear(result_);
    result_ = nullptr;
    row_ = -1;
    rows_ = 0;
}

} // namespace tesela::bench

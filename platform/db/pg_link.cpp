/*
 * Opens a libpq connection, readies a schema on it and runs statements there with their values
 * bound as text, turning failures into EngineError. A statement's SQL is first translated to
 * numbered parameters; the first step() runs it, the whole result is held in memory, and the
 * column readers work on the row step() has reached. Statements borrow their link, which hands out
 * prepared names, remembers column facts and result kinds, and must outlive them. A PGresult has
 * one owner at a time: passing it to raisePostgresError gives it up.
 */
#include "platform/db/pg_link.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/text/ascii_case.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>

namespace tesela::db {

namespace {
// Built-in type numbers of the catalogue (pg_type.dat): these never change.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700;

std::string sqlState(const PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state ? state : "";
}

bool succeeded(const PGresult* result) {
    const auto status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// 12.0 becomes "12" and 2.5 becomes "2.5". The isfinite test and the 1e15 limit keep the cast to
// long long in range; converting an infinity or NaN would be undefined.
std::string formatDouble(double value) {
    // Whole amounts go as plain digits, so they are accepted where the column is an integer.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // The shortest text that reads back as the same double takes at most 24 characters, so 32
    // leaves room. to_chars writes no terminator, hence the string built from two pointers.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

double parseDouble(const char* text) {
    if (std::strcmp(text, "NaN") == 0)
        return std::nan("");
    if (std::strcmp(text, "Infinity") == 0)
        return HUGE_VAL;
    if (std::strcmp(text, "-Infinity") == 0)
        return -HUGE_VAL;
    double value = 0;
    std::from_chars(text, text + std::strlen(text), value); // never the process's locale
    return value;
}

// Reads up to the first character that does not fit, so "12.5" gives 12. Text without a number, or
// a number beyond 64 bits, leaves the starting 0; no error is raised.
std::int64_t parseInteger(const char* text) {
    std::int64_t value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

// The first word alone decides, after blanks and opening parentheses. OR with 0x20 folds ASCII
// capitals, so "INSERT" matches "insert". execute() uses the answer to choose the savepoint path.
bool isWrite(const std::string& sql) {
    std::size_t at = sql.find_first_not_of(" \t\r\n(");
    if (at == std::string::npos)
        return false;
    auto startsWith = [&](const char* word) {
        const std::size_t n = std::strlen(word);
        if (sql.size() < at + n)
            return false;
        for (std::size_t i = 0; i < n; ++i)
            if ((sql[at + i] | 0x20) != word[i])
                return false;
        return true;
    };
    return startsWith("insert") || startsWith("update") || startsWith("delete");
}

// The result of one command, freed on scope exit unless taken.
struct ResultHolder {
    PGresult* result;
    ~ResultHolder() {
        if (result)
            PQclear(result);
    }
    // Leaves null behind, so the destructor does not free a result whose new owner, such as
    // raisePostgresError, frees it too.
    PGresult* take() { return std::exchange(result, nullptr); }
};
} // namespace

// State and message live inside the result, so both are copied before PQclear. With a null result
// there is no state: the text comes from the connection, and its status alone decides between Io
// and General.
[[noreturn]] void raisePostgresError(pg_conn* conn, pg_result* result, std::string_view context) {
    const std::string state = sqlState(result);
    std::string detail = result ? PQresultErrorMessage(result) : "";
    if (detail.empty() && conn)
        detail = PQerrorMessage(conn);
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' '))
        detail.pop_back();
    if (result)
        PQclear(result);
    EngineError::Kind kind = EngineError::Kind::General;
    std::string message;
    // Exact codes are tested before two-character classes. "23505" is a key violation, while
    // "23502", a refused null, falls through to General. XX000 is the server's plain internal
    // error, so it is kept out of Corrupt.
    const std::string family = state.substr(0, 2);
    if (state == "23505") {
        kind = EngineError::Kind::KeyViolation;
        message = "Llave duplicada: ya existe un registro con esa llave";
    } else if (state == "40001" || state == "40P01" || state == "55P03" || state == "55006") {
        kind = EngineError::Kind::Locked;
        message = "La base de datos está ocupada por otro usuario o programa";
    } else if (family == "XX" && state != "XX000") {
        kind = EngineError::Kind::Corrupt;
        message = "El archivo de datos está dañado";
    } else if (family == "08" || family == "53" || family == "57" || family == "58" ||
               (conn && PQstatus(conn) == CONNECTION_BAD)) {
        kind = EngineError::Kind::Io;
        message = "No se puede leer o escribir en el servidor de datos";
    } else {
        message = "Error del motor de datos";
    }
    if (!context.empty())
        message += " (" + std::string(context) + ")";
    message += ": " + detail;
    throw EngineError(kind, message);
}

// The server stores a text length plus 4 as the modifier, and -1 when there is none: 14 gives
// "TEXT(10)", -1 gives "TEXT". A type not listed gives an empty string.
std::string declaredTypeFromServer(const std::string& type, std::int64_t modifier) {
    if (type == "varchar" || type == "bpchar")
        return modifier > 4 ? "TEXT(" + std::to_string(modifier - 4) + ")" : "TEXT";
    if (type == "text")
        return "TEXT";
    if (type == "float8" || type == "float4" || type == "numeric")
        return "REAL";
    if (type == "int8" || type == "int4" || type == "int2")
        return "INTEGER";
    if (type == "tesela_date")
        return "DATE";
    if (type == "tesela_time")
        return "TIME";
    if (type == "tesela_boolean")
        return "BOOLEAN";
    if (type == "tesela_autoinc")
        return "AUTOINC";
    return "";
}

// Link ----------------------------------------------------------------------------------------

pg_conn* connectToServer(const PostgresServer& server) {
    std::vector<const char*> keys, values;
    auto add = [&](const char* key, const char* value) {
        // An empty setting is left out, so libpq falls back to its environment variable or
        // built-in default for it.
        if (*value == '\0')
            return;
        keys.push_back(key);
        values.push_back(value);
    };
    // The arrays hold pointers until the call: into the settings, or at literals.
    add("host", server.host.c_str());
    add("port", server.port.c_str());
    add("dbname", server.database.c_str());
    add("user", server.user.c_str());
    add("sslmode", server.sslMode.c_str());
    add("password", server.password.c_str());
    add("application_name", "tesela");
    add("connect_timeout", "10");
    add("client_encoding", "UTF8");
    // libpq reads the pairs up to the null key; add() pushes to both arrays at once, which keeps
    // them aligned. The final 0 makes it take dbname as a plain name, not as a connection string.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    return PQconnectdbParams(keys.data(), values.data(), 0);
}

// The destructor does not run for an object whose constructor throws, so both failure paths below
// close the connection themselves.
PgLink::PgLink(const PostgresServer& server, std::string schema) : schema_(std::move(schema)) {
    conn_ = connectToServer(server);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish. A null
        // connection means libpq could not allocate one; PQfinish accepts null.
        std::string detail = conn_ ? PQerrorMessage(conn_) : "sin memoria";
        while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' '))
            detail.pop_back();
        PQfinish(conn_);
        conn_ = nullptr;
        const std::string host = server.host.empty() ? "localhost" : server.host;
        const std::string port = server.port.empty() ? "5432" : server.port;
        throw EngineError(EngineError::Kind::Io, "No se puede conectar con el servidor de datos " +
                                                     host + ", puerto " + port + ": " + detail);
    }
    try {
        if (!schema_.empty())
            ensureSchema();
        else
            run("SET client_min_messages TO warning");
    } catch (...) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw;
    }
}

PgLink::~PgLink() {
    if (conn_)
        PQfinish(conn_);
}

// The copy supplies the terminating zero that a string_view does not promise. With several
// statements PQexec returns the last result reached, so lastChanges_ counts that one; a command
// without a count sets it to 0.
void PgLink::run(std::string_view sql) {
    const std::string text(sql);
    ResultHolder r{PQexec(conn_, text.c_str())};
    if (!succeeded(r.result))
        raisePostgresError(conn_, r.take(), sql);
    lastChanges_ = std::atoll(PQcmdTuples(r.result));
}

// A transaction already failed counts as open too, since the server still waits for a rollback.
bool PgLink::inTransaction() const {
    return PQtransactionStatus(conn_) != PQTRANS_IDLE;
}

namespace {
// The engine's field types beyond the server's own, so a table's definition reads back as it
// was made.
constexpr std::pair<const char*, const char*> kDomains[] = {
    {"tesela_date", "text COLLATE ucs_basic"},
    {"tesela_time", "text COLLATE ucs_basic"},
    {"tesela_boolean", "bigint"},
    {"tesela_autoinc", "bigint"},
};
} // namespace

bool PgLink::schemaReady() {
    const char* params[] = {schema_.c_str()};
    ResultHolder ready{PQexecParams(
        conn_,
        "SELECT (SELECT count(*) FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace"
        " WHERE n.nspname = $1 AND t.typname LIKE 'tesela\\_%'), to_regclass(quote_ident($1) ||"
        " '.tesela_sequences') IS NOT NULL",
        1, nullptr, params, nullptr, nullptr, 0)};
    return succeeded(ready.result) && PQntuples(ready.result) == 1 &&
           parseInteger(PQgetvalue(ready.result, 0, 0)) == std::ssize(kDomains) &&
           PQgetvalue(ready.result, 0, 1)[0] == 't';
}

void PgLink::ensureSchema() {
    const std::string quoted = "\"" + schema_ + "\"";
    // A row another program holds is waited for as long as SQLite waits for its file, then
    // refused as busy, never waited for without end.
    run(std::string("SET client_min_messages TO warning; SET lock_timeout TO '10s'") +
        (durableCommits() ? "" : "; SET synchronous_commit TO off"));
    // A folder opened before needs nothing made: no lock, no writes.
    if (schemaReady()) {
        run("SET search_path TO " + quoted);
        return;
    }
    // Two programs opening a new folder at once: the lock makes the second wait, then find
    // everything made.
    run("BEGIN");
    try {
        // Held until the transaction ends, so COMMIT or ROLLBACK gives it back. The number is the
        // same for every schema, so openers of different schemas in one database also wait for
        // each other.
        run("SELECT pg_advisory_xact_lock(4712)");
        run("CREATE SCHEMA IF NOT EXISTS " + quoted);
        // Unqualified names now resolve in this schema, which is where the domains and the table
        // below are created. A rollback undoes the setting together with the rest.
        run("SET search_path TO " + quoted);
        const char* params[] = {schema_.c_str()};
        // CREATE DOMAIN has no IF NOT EXISTS, so the types present are listed first. The list must
        // be read after the lock is granted, or it could miss domains another opener was still
        // creating.
        ResultHolder have{PQexecParams(conn_,
                                       "SELECT t.typname FROM pg_type t JOIN pg_namespace n ON "
                                       "n.oid = t.typnamespace WHERE n.nspname = $1",
                                       1, nullptr, params, nullptr, nullptr, 0)};
        if (!succeeded(have.result))
            raisePostgresError(conn_, have.take(), "tipos");
        auto has = [&](const char* name) {
            for (int i = 0; i < PQntuples(have.result); ++i)
                if (std::strcmp(PQgetvalue(have.result, i, 0), name) == 0)
                    return true;
            return false;
        };
        for (const auto& [name, base] : kDomains)
            if (!has(name))
                run(std::string("CREATE DOMAIN ") + name + " AS " + base);
        run("CREATE TABLE IF NOT EXISTS tesela_sequences (tbl TEXT NOT NULL, fld TEXT NOT NULL,"
            " last BIGINT NOT NULL, PRIMARY KEY (tbl, fld))");
        run("COMMIT");
    } catch (...) {
        // Sent directly and not through run(), which could throw here and replace the error being
        // reported.
        PQclear(PQexec(conn_, "ROLLBACK"));
        throw;
    }
}

// With an empty history, a text gets null on its first call, a new name such as "s1" on its
// second, and the same entry from then on. Callers keep the pointer: map entries do not move and
// none is erased here.
PgLink::SharedStatement* PgLink::sharedStatement(const std::string& text) {
    // Enough for every statement the books send; texts made with values in them stay one-off.
    constexpr std::size_t kMostShared = 400;
    constexpr std::size_t kMostSeen = 4000;
    // Looked up before the limit is tested, so texts already shared stay shared when the table is
    // full.
    if (auto it = sharedStatements_.find(text); it != sharedStatements_.end())
        return &it->second;
    if (sharedStatements_.size() >= kMostShared)
        return nullptr;
    auto seen = seenTexts_.find(text);
    if (seen == seenTexts_.end()) {
        // Once this history is full, new texts are not noted and so stay one-off; those already
        // noted can still be promoted.
        if (seenTexts_.size() < kMostSeen)
            seenTexts_.emplace(text, 1);
        return nullptr;
    }
    seenTexts_.erase(seen);
    auto& shared = sharedStatements_[text];
    // The counter is also used by nextStatementName(), and the prefixes differ, so two statements
    // of a link never get the same name.
    shared.name = "s" + std::to_string(++statements_);
    return &shared;
}

// Known built-in types are answered without asking the server. Another type costs one query the
// first time, possibly while rows are being read; that works because results are already complete
// in memory.
char PgLink::readKindOf(unsigned int typeOid) {
    switch (typeOid) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        return 'i';
    case kFloat4:
    case kFloat8:
        return 'f';
    case kNumeric:
        return 'n';
    case kBool:
        return 'b';
    default:
        break;
    }
    if (auto it = readKinds_.find(typeOid); it != readKinds_.end())
        return it->second;
    char kind = 't';
    const std::string oid = std::to_string(typeOid);
    const char* params[] = {oid.c_str()};
    ResultHolder r{PQexecParams(conn_, "SELECT typbasetype FROM pg_type WHERE oid = $1", 1, nullptr,
                                params, nullptr, nullptr, 0)};
    if (succeeded(r.result) && PQntuples(r.result) == 1) {
        // typbasetype is 0 for a type that is not a domain, which then reads as text. For a domain
        // the call repeats on its base, so a domain over bigint ends at 20 and gives 'i', also
        // through several layers.
        const auto base = static_cast<unsigned int>(parseInteger(PQgetvalue(r.result, 0, 0)));
        if (base != 0)
            kind = readKindOf(base);
    }
    // The answer is kept for the life of the link, including the 't' left by a lookup that found
    // nothing.
    readKinds_[typeOid] = kind;
    return kind;
}

// The reference stays valid while the link lives: it points at a static empty entry or into a map
// whose entries are not erased. Facts are read once, so a later change to the column does not show
// on this link.
const PgLink::ColumnFacts& PgLink::columnFacts(unsigned int tableOid, int column) {
    static const ColumnFacts none;
    // libpq reports table 0 for a computed column such as count(*), which has no stored facts.
    if (tableOid == 0 || column <= 0)
        return none;
    const auto key = std::make_pair(tableOid, column);
    if (auto it = columns_.find(key); it != columns_.end())
        return it->second;
    const std::string table = std::to_string(tableOid), number = std::to_string(column);
    const char* params[] = {table.c_str(), number.c_str()};
    // The column's comment, when it has one, carries the name as given; otherwise the catalogue
    // name is used.
    ResultHolder r{PQexecParams(conn_,
                                "SELECT t.typname, a.atttypmod, coalesce(col_description("
                                "a.attrelid, a.attnum), a.attname) FROM pg_attribute a JOIN "
                                "pg_type t ON t.oid = a.atttypid WHERE a.attrelid = $1 AND "
                                "a.attnum = $2",
                                2, nullptr, params, nullptr, nullptr, 0)};
    ColumnFacts facts;
    if (succeeded(r.result) && PQntuples(r.result) == 1) {
        facts.declared = declaredTypeFromServer(PQgetvalue(r.result, 0, 0),
                                                parseInteger(PQgetvalue(r.result, 0, 1)));
        facts.name = PQgetvalue(r.result, 0, 2);
    }
    return columns_[key] = std::move(facts);
}

// Statement -----------------------------------------------------------------------------------

PgStatement::PgStatement(PgLink& link, std::string_view sql, bool kept)
    : link_(link), sql_(toPostgresSql(sql)) {
    texts_.resize(sql_.parameterNames.size());
    // A parameter never bound is therefore sent as NULL.
    nulls_.assign(sql_.parameterNames.size(), true);
    // Looks at the whole text, so any mention of rowid, even inside a longer word, stops stored()
    // from hiding that column.
    namesRowId_ = text::toAsciiLower(sql_.text).find("rowid") != std::string::npos;
    // Three cases: a kept statement owns its name, a repeated text borrows the link's, and the
    // rest have an empty name and are sent with their text on each run.
    if (kept)
        name_ = link_.nextStatementName();
    else if ((shared_ = link_.sharedStatement(sql_.text)))
        name_ = shared_->name;
}

// For a shared name the flag lives in the link, so other statements with the same text see it and
// do not prepare the name again, which the server would refuse.
void PgStatement::markPrepared() {
    if (shared_)
        shared_->prepared = true;
    else
        ran_ = true;
}

PgStatement::~PgStatement() {
    clearResult();
    if (described_)
        PQclear(described_);
    // A shared name is not given back, because other statements may be using it. In a failed
    // transaction the server would refuse DEALLOCATE; numbers are not reused, so a name left there
    // meets no later statement.
    if (!name_.empty() && !shared_ && ran_ && PQstatus(link_.raw()) == CONNECTION_OK &&
        PQtransactionStatus(link_.raw()) != PQTRANS_INERROR)
        PQclear(PQexec(link_.raw(), ("DEALLOCATE " + name_).c_str()));
}

// Indexes count from 0, the error message from 1. A bind does not touch a result already held: the
// new value takes effect at the next run, after reset() or rewind().
void PgStatement::bind(int index, const Value& value) {
    if (index < 0 || index >= parameterCount())
        throw EngineError(EngineError::Kind::General,
                          "Parámetro " + std::to_string(index + 1) + " inexistente: " + sql_.text);
    const auto at = static_cast<std::size_t>(index);
    nulls_[at] = false;
    if (std::holds_alternative<std::monostate>(value))
        nulls_[at] = true;
    else if (auto* i = std::get_if<std::int64_t>(&value))
        texts_[at] = std::to_string(*i);
    else if (auto* d = std::get_if<double>(&value))
        texts_[at] = formatDouble(*d);
    else
        texts_[at] = std::get<std::string>(value);
}

void PgStatement::clearResult() {
    if (result_)
        PQclear(result_);
    result_ = nullptr;
    // One before the first row, so that step() lands on row 0.
    row_ = -1;
    rows_ = 0;
}

// One round trip for a write inside a transaction: the savepoint that keeps the caller's
// earlier work when the server refuses the row, the statement, and the savepoint's release,
// sent together. Returns the statement's result; on a refusal the savepoint is rolled back.
PGresult* PgStatement::guardedWrite(const std::vector<const char*>& values) {
    // Without a preparation the results are savepoint, statement, release; with one they are
    // savepoint, prepare, statement, release. The indexes 1 and 2 used below depend on this
    // sending order.
    pg_conn* conn = link_.raw();
    const int count = parameterCount();
    if (PQenterPipelineMode(conn) != 1)
        raisePostgresError(conn, nullptr, "pipeline");
    bool sent = PQsendQueryParams(conn, "SAVEPOINT tesela_statement", 0, nullptr, nullptr, nullptr,
                                  nullptr, 0) == 1;
    const bool preparing = !name_.empty() && !prepared();
    if (preparing)
        sent = sent && PQsendPrepare(conn, name_.c_str(), sql_.text.c_str(), count, nullptr) == 1;
    if (name_.empty())
        sent = sent && PQsendQueryParams(conn, sql_.text.c_str(), count, nullptr, values.data(),
                                         nullptr, nullptr, 0) == 1;
    else
        sent = sent && PQsendQueryPrepared(conn, name_.c_str(), count, values.data(), nullptr,
                                           nullptr, 0) == 1;
    sent = sent && PQsendQueryParams(conn, "RELEASE SAVEPOINT tesela_statement", 0, nullptr,
                                     nullptr, nullptr, nullptr, 0) == 1;
    sent = sent && PQpipelineSync(conn) == 1;
    // Every command's results, in order, up to the synchronization point.
    std::vector<PGresult*> results;
    if (sent)
        for (int empty = 0; empty < 2;) {
            PGresult* r = PQgetResult(conn);
            // libpq returns null after each command's results, but not after the synchronization
            // result, which ends the loop.
            if (!r) {
                ++empty; // between commands; two in a row only when the connection failed
                continue;
            }
            empty = 0;
            if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            results.push_back(r);
        }
    // Must come after the synchronization result is read and before link_.run() below, because
    // PQexec is refused in pipeline mode.
    PQexitPipelineMode(conn);
    if (preparing && results.size() > 1 && succeeded(results[1]))
        markPrepared(); // prepared on the server, whatever becomes of this run
    const std::size_t statementAt = preparing ? 2 : 1;
    PGresult* failed = nullptr;
    // Finds the command that really failed. For a duplicate key while preparing, the results are
    // success, success, error, aborted: the third is reported, since the aborted one only says it
    // was skipped.
    for (std::size_t i = 0; i < results.size(); ++i)
        if (!failed && !succeeded(results[i]) &&
            PQresultStatus(results[i]) != PGRES_PIPELINE_ABORTED)
            failed = results[i];
    if (!sent || failed || results.size() <= statementAt) {
        std::string detail = failed ? PQresultErrorMessage(failed) : PQerrorMessage(conn);
        // The failed result is kept out of the cleanup because it carries the error code and
        // message, and it outlasts the rollback commands run next on the same connection.
        PGresult* keep = nullptr;
        for (PGresult* r : results) {
            if (r == failed)
                keep = r;
            else
                PQclear(r);
        }
        // Rolling back to a savepoint leaves it in place, so it is released as well; otherwise one
        // more would pile up with each refused write.
        if (PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) == PQTRANS_INERROR)
            link_.run("ROLLBACK TO SAVEPOINT tesela_statement; RELEASE SAVEPOINT "
                      "tesela_statement");
        raisePostgresError(conn, keep, sql_.text);
    }
    PGresult* statement = results[statementAt];
    for (std::size_t i = 0; i < results.size(); ++i)
        if (i != statementAt)
            PQclear(results[i]);
    return statement;
}

void PgStatement::execute() {
    clearResult();
    // These pointers go into texts_, which must not change until the call returns; a null pointer
    // sends NULL.
    std::vector<const char*> values(texts_.size());
    for (std::size_t i = 0; i < texts_.size(); ++i)
        values[i] = nulls_[i] ? nullptr : texts_[i].c_str();
    const int count = parameterCount();
    pg_conn* conn = link_.raw();
    PGresult* result = nullptr;
    // A failed write inside a transaction spoils the whole transaction on this server; the
    // savepoint keeps the caller's earlier work, as a refused row does on SQLite.
    if (link_.inTransaction() && isWrite(sql_.text)) {
        result = guardedWrite(values);
    } else if (name_.empty()) {
        // No parameter types are given, so the server infers them from where each parameter
        // stands.
        result = PQexecParams(conn, sql_.text.c_str(), count, nullptr, values.data(), nullptr,
                              nullptr, 0);
    } else {
        if (!prepared()) {
            ResultHolder made{PQprepare(conn, name_.c_str(), sql_.text.c_str(), count, nullptr)};
            if (!succeeded(made.result))
                raisePostgresError(conn, made.take(), sql_.text);
            markPrepared();
        }
        result = PQexecPrepared(conn, name_.c_str(), count, values.data(), nullptr, nullptr, 0);
    }
    if (!succeeded(result))
        raisePostgresError(conn, result, sql_.text);
    // Stored only after the check: raisePostgresError frees a failed result, and clearResult()
    // would otherwise free it again.
    result_ = result;
    rows_ = PQntuples(result_);
    // A command that reports no count leaves the link's previous number as it was.
    if (const char* changed = PQcmdTuples(result_); changed && *changed)
        link_.noteChanges(std::atoll(changed));
}

// Runs the statement on the first call after construction, reset() or rewind(); later calls only
// advance the row.
bool PgStatement::step() {
    if (!result_)
        execute();
    ++row_;
    return row_ < rows_;
}

void PgStatement::reset() {
    clearResult();
    nulls_.assign(nulls_.size(), true);
}

void PgStatement::rewind() {
    clearResult();
}

// Prefers the result in hand, then a remembered description. The description has columns but no
// rows, and it survives reset() and rewind().
pg_result* PgStatement::description() {
    if (result_)
        return result_;
    if (described_)
        return described_;
    pg_conn* conn = link_.raw();
    std::string name = name_;
    if (name.empty() || !prepared()) {
        // Described through a prepared copy, so nothing runs before the caller steps.
        name = name_.empty() ? "" : name_;
        // With an empty name this fills the server's unnamed statement, which the next unnamed one
        // replaces, so the describe call has to follow directly.
        ResultHolder prepared{
            PQprepare(conn, name.c_str(), sql_.text.c_str(), parameterCount(), nullptr)};
        if (!succeeded(prepared.result))
            raisePostgresError(conn, prepared.take(), sql_.text);
        if (!name_.empty())
            markPrepared(); // prepared now: the first run only executes it
    }
    described_ = PQdescribePrepared(conn, name.c_str());
    if (!succeeded(described_)) {
        // The member is emptied first because raisePostgresError frees the result, and the
        // destructor would free it a second time.
        auto* failed = std::exchange(described_, nullptr);
        raisePostgresError(conn, failed, sql_.text);
    }
    return described_;
}

// For server columns rowid, id, name, shown_ becomes {1, 2} and caller column 0 reads server
// column 1. A computed column labelled rowid has table 0 and stays visible. The index is not
// checked against the count.
int PgStatement::stored(int index) {
    if (!mapped_) {
        mapped_ = true;
        pg_result* d = description();
        const int count = PQnfields(d);
        bool hidden = false;
        std::vector<int> shown;
        for (int i = 0; i < count; ++i) {
            const char* name = PQfname(d, i);
            if (!namesRowId_ && PQftable(d, i) != 0 && name && std::strcmp(name, "rowid") == 0) {
                hidden = true;
                continue;
            }
            shown.push_back(i);
        }
        if (hidden)
            shown_ = std::move(shown);
    }
    return shown_.empty() ? index : shown_[static_cast<std::size_t>(index)];
}

int PgStatement::columnCount() {
    // Called for its side effect: it fills shown_ before the count is taken.
    stored(0);
    return shown_.empty() ? PQnfields(description()) : static_cast<int>(shown_.size());
}

// Needs a step() that returned true, since result_ and row_ are used as they stand.
void PgStatement::readColumn(int at, Value& into) {
    const int index = stored(at);
    if (PQgetisnull(result_, row_, index)) {
        into = std::monostate{};
        return;
    }
    const char* text = PQgetvalue(result_, row_, index);
    switch (link_.readKindOf(PQftype(result_, index))) {
    case 'i':
        into = parseInteger(text);
        return;
    case 'f':
        into = parseDouble(text);
        return;
    // "12" becomes the integer 12, while "12.00" becomes the double 12, because the decimal point
    // alone decides; the N catches "NaN".
    case 'n':
        // sum() of whole numbers comes back numeric: whole ones read as integers, as SQLite
        // gives them.
        if (std::strpbrk(text, ".eEN") == nullptr)
            into = parseInteger(text);
        else
            into = parseDouble(text);
        return;
    case 'b':
        into = static_cast<std::int64_t>(text[0] == 't' ? 1 : 0);
        return;
    default:
        // The length comes from the result, and the view points into it, so it is valid until the
        // result is cleared.
        assignText(into, std::string_view(
                             text, static_cast<std::size_t>(PQgetlength(result_, row_, index))));
        return;
    }
}

// NULL reads as 0 here, because libpq gives an empty string for it; readColumn() is the one that
// tells them apart.
std::int64_t PgStatement::columnInteger(int index) {
    return parseInteger(PQgetvalue(result_, row_, stored(index)));
}

std::string PgStatement::columnName(int at) {
    const int index = stored(at);
    pg_result* d = description();
    const char* name = PQfname(d, index);
    std::string result = name ? name : "";
    // A stored column read under its own name answers with the name it was given.
    const auto& facts = link_.columnFacts(PQftable(d, index), PQftablecol(d, index));
    // If the server says "custname" and the stored name is "CustName", the latter is returned. An
    // alias such as "total" differs in more than ASCII capitals and is kept.
    if (!facts.name.empty() && facts.name.size() == result.size()) {
        bool same = true;
        for (std::size_t i = 0; i < result.size() && same; ++i)
            same = (facts.name[i] >= 'A' && facts.name[i] <= 'Z' ? facts.name[i] + 32
                                                                 : facts.name[i]) == result[i];
        if (same)
            result = facts.name;
    }
    return result;
}

// Empty for a computed column, which has no table behind it.
std::string PgStatement::columnDeclaredType(int at) {
    const int index = stored(at);
    pg_result* d = description();
    return link_.columnFacts(PQftable(d, index), PQftablecol(d, index)).declared;
}

// Names match exactly, prefix character and letter case included.
int PgStatement::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < sql_.parameterNames.size(); ++i)
        if (sql_.parameterNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

// Empty for an index out of range and also for a "?" parameter, which has no name.
std::string PgStatement::parameterName(int index) const {
    if (index < 0 || index >= parameterCount())
        return "";
    return sql_.parameterNames[static_cast<std::size_t>(index)];
}

} // namespace tesela::db

/*
 * Runs one typed SQL statement in a transaction and tells whether it gave rows. isSingleStatement
 * scans the text first, jumping over quoted pieces and comments so that only a real ";" counts.
 * runTypedSql then opens the query, keeps it open if it has fields, commits, and announces the
 * change on the connection.
 */
#include "output/query/typed_sql.h"

#include "common/core/user_error.h"
#include "output/query/query_messages.h"
#include "output/query/tool_access.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <string>

namespace tesela::output::query {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the quoted piece, bracketed name or comment starting at `i` ends (one past it).
std::size_t skipQuoted(std::string_view sql, std::size_t i) {
    const char open = sql[i];
    // Only "[" closes with a different character; the three quote marks close with themselves.
    const char close = open == '[' ? ']' : open;
    for (std::size_t j = i + 1; j < sql.size(); ++j)
        if (sql[j] == close) {
            // A doubled quote stands for itself inside the piece.
            if (close != ']' && j + 1 < sql.size() && sql[j + 1] == close) {
                // In 'it''s' the quote at 3 is followed by one at 4, so both are passed; the quote
                // at 6 ends the piece and 7 is returned.
                ++j;
                continue;
            }
            return j + 1;
        }
    // An unclosed piece runs to the end of the text, so a ";" inside it does not count.
    return sql.size();
}

std::size_t skipComment(std::string_view sql, std::size_t i) {
    if (sql[i + 1] == '-') {
        auto end = sql.find('\n', i);
        return end == std::string_view::npos ? sql.size() : end + 1;
    }
    auto end = sql.find("*/", i + 2);
    return end == std::string_view::npos ? sql.size() : end + 2;
}

bool startsComment(std::string_view sql, std::size_t i) {
    return i + 1 < sql.size() &&
           ((sql[i] == '-' && sql[i + 1] == '-') || (sql[i] == '/' && sql[i + 1] == '*'));
}

} // namespace

bool isSingleStatement(std::string_view sql) {
    bool ended = false; // a ";" was met: only blanks, comments and more ";" may follow
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (startsComment(sql, i)) {
            i = skipComment(sql, i);
            continue;
        }
        if (c == ';') {
            ended = true;
            ++i;
            continue;
        }
        if (isBlank(c)) {
            ++i;
            continue;
        }
        // "a; b" fails here at the "b", while "a;; -- b" never arrives here after its first ";".
        if (ended)
            return false;
        if (c == '\'' || c == '"' || c == '`' || c == '[')
            i = skipQuoted(sql, i);
        else
            ++i;
    }
    return true;
}

SqlOutcome runTypedSql(db::Database& company, db::Query& query, std::string_view sql) {
    if (sql.find_first_not_of(" \t\r\n;") == std::string_view::npos)
        common::raiseUserError(std::string(kEmptySql));
    if (!isSingleStatement(sql))
        common::raiseUserError(std::string(kOneStatementOnly));

    query.close();
    query.setSql(std::string(sql));
    hidePasswords(query);
    db::Connection& connection = company.connection();
    SqlOutcome outcome;
    {
        db::TransactionGuard transaction(connection);
        try {
            query.open();
        } catch (...) {
            // The query is closed before the exception leaves the block and the guard rolls back.
            query.close();
            throw;
        }
        // No fields means the statement was not a query; it is closed before the commit.
        outcome.hasRows = query.fieldCount() > 0;
        if (!outcome.hasRows)
            query.close();
        transaction.commit();
    }
    connection.noteChange(); // tables open on this storage read their rows again
    return outcome;
}

} // namespace tesela::output::query

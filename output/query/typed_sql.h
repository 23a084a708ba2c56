#pragma once
// "SQL" of the table tool: the supervisor's typed statement, run as typed on the company's
// storage inside a transaction that is committed only when the statement succeeded. A query
// leaves its rows in the dataset for the grid; any other statement leaves it closed.

#include <string_view>

namespace tesela::db {
class Database;
class Query;
} // namespace tesela::db

namespace tesela::output::query {

// Whether the text holds one statement: a ";" outside quotes, brackets and comments may only
// end it. A second statement would otherwise be ignored without a word.
bool isSingleStatement(std::string_view sql);

struct SqlOutcome {
    bool hasRows = false; // a query: the dataset is open on its result
};

// UserError for an empty text or more than one statement; engine errors pass on after the
// transaction is rolled back. Password columns of the result stay hidden.
SqlOutcome runTypedSql(db::Database& company, db::Query& query, std::string_view sql);

} // namespace tesela::output::query

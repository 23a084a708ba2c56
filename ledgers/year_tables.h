#pragma once
// Where the ledgers read and write a year: the chart `ctas<year>`, the voucher lines
// `comd<year>` and headers `comc<year>`, always named by the year asked for and never by the
// datasets the data module has open (they may follow another year).

#include "platform/db/value.h"

#include <string>
#include <string_view>

namespace tesela::db {
class Connection;
class Session;
class Statement;
} // namespace tesela::db

namespace tesela::ledgers {

struct YearTables {
    db::Connection& connection; // the year tables' folder
    int year;
    std::string chart;   // quoted, ready for SQL: "ctas2024"
    std::string lines;   // "comd2024"
    std::string headers; // "comc2024"
};

YearTables yearTables(db::Session& session, int year);

// Whether the year has its chart table.
bool chartExists(db::Session& session, int year);

// Binds a ":name" parameter; std::logic_error when the SQL has no such parameter.
void bindNamed(db::Statement& statement, std::string_view name, const db::Value& value);

} // namespace tesela::ledgers

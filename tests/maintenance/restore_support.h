#pragma once
// What the backup and restore tests share: a table read back whole, for comparing a company
// before and after.

#include "platform/db/connection.h"

#include <string>
#include <vector>

namespace tesela::maintenance::testing {

// Every row of a table, in key (rowid) order, each value with its kind, so that 1 and 1.0 or
// "1" differ.
inline std::vector<std::string> tableDump(db::Connection& connection, const std::string& table) {
    std::vector<std::string> rows;
    db::Statement select = connection.prepare("SELECT * FROM \"" + table + "\" ORDER BY rowid");
    while (select.step()) {
        std::string row;
        for (int i = 0; i < select.columnCount(); ++i) {
            const db::Value value = select.column(i);
            row += std::to_string(value.index()) + ":";
            if (auto* text = std::get_if<std::string>(&value))
                row += *text;
            else if (auto* whole = std::get_if<std::int64_t>(&value))
                row += std::to_string(*whole);
            else if (auto* real = std::get_if<double>(&value))
                row += std::to_string(*real);
            row += "|";
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace tesela::maintenance::testing

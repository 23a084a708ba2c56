#pragma once
// The rows of a stored table held in memory by field name: the working voucher is read once,
// checked and totalled, then written wherever it goes.

#include "platform/db/table.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::store {

struct RowSet {
    std::vector<std::string> fields;
    std::vector<std::vector<db::Value>> rows;

    // Position of a field (case-insensitive), or -1.
    int column(std::string_view field) const;
    double number(std::size_t row, int column) const;
};

// Every row of the table a dataset is bound to, in its primary order; the dataset itself does
// not move.
RowSet readRows(db::Session& session, const db::Table& table);

// Appends the rows to an open table, matching fields by name; `step` runs after each row.
void appendRows(const RowSet& rows, db::Table& target, const std::function<void()>& step = {});

} // namespace tesela::store

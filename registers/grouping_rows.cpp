/*
 * Edits, loads and stores the ordered accounts of a group. AccountGrouping holds the rows during
 * editing and keeps at least one, blank when there is nothing to show. loadGroup reads a group in
 * `corr` order, and storeGroup replaces the whole group in one transaction, numbering the rows by
 * their position in the vector. Both work only on rows whose `orden` is kGroupingOrder.
 */
#include "registers/grouping_rows.h"

#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"

#include <set>
#include <stdexcept>
#include <utility>

namespace tesela::registers {

// Named, not anonymous: unity batches compile several files as one.
namespace grouping_table {

// A value that is not text, such as a null, reads as empty text.
std::string text(const db::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    return {};
}

// Groups count from 1, while kAccountGroups is indexed from 0.
void requireGroup(int group) {
    if (group < 1 || group > static_cast<int>(kAccountGroups.size()))
        throw std::out_of_range("Grupo de cuentas fuera de rango: " + std::to_string(group));
}

bool validRow(const std::vector<GroupedAccount>& rows, int row) {
    return row >= 0 && row < static_cast<int>(rows.size());
}

[[noreturn]] void refuseRepeated(const std::string& code) {
    common::raiseUserError("Cuenta " + code + " ya está en el grupo");
}

// The grouping table, created empty the first time a group is stored.
db::Table& groupingTable(store::TBD& bd) {
    db::Table& table = bd.cuentasagrupadas();
    if (!table.active()) {
        if (!table.exists())
            table.createTable(store::tableSpec(store::TableId::cuentasagrupadas).definition);
        table.open();
    }
    return table;
}

} // namespace grouping_table

AccountGrouping::AccountGrouping(std::vector<GroupedAccount> rows) : rows_(std::move(rows)) {
    if (rows_.empty())
        rows_.emplace_back();
}

void AccountGrouping::add(GroupedAccount account) {
    for (const GroupedAccount& row : rows_)
        if (row.code == account.code)
            grouping_table::refuseRepeated(account.code);
    // A lone blank row is only a placeholder, so the first account takes its place instead of
    // going below it.
    if (rows_.size() == 1 && rows_.front().empty())
        rows_.front() = std::move(account);
    else
        rows_.push_back(std::move(account));
}

// Returns where the row ended up, so a caller can keep it selected; the first row or one out of
// range comes back unchanged.
int AccountGrouping::moveUp(int row) {
    if (!grouping_table::validRow(rows_, row) || row == 0)
        return row;
    std::swap(rows_[static_cast<std::size_t>(row)], rows_[static_cast<std::size_t>(row - 1)]);
    return row - 1;
}

int AccountGrouping::moveDown(int row) {
    if (!grouping_table::validRow(rows_, row) || row + 1 == rowCount())
        return row;
    std::swap(rows_[static_cast<std::size_t>(row)], rows_[static_cast<std::size_t>(row + 1)]);
    return row + 1;
}

void AccountGrouping::removeRow(int row) {
    if (!grouping_table::validRow(rows_, row))
        return;
    // The last row is blanked rather than erased, which keeps the rule of at least one row.
    if (rows_.size() == 1)
        rows_.front() = GroupedAccount{};
    else
        rows_.erase(rows_.begin() + row);
}

std::string_view groupName(int group) {
    grouping_table::requireGroup(group);
    return kAccountGroups[static_cast<std::size_t>(group - 1)];
}

std::vector<GroupedAccount> loadGroup(store::TBD& bd, int group) {
    grouping_table::requireGroup(group);
    db::Table& table = bd.cuentasagrupadas();
    std::vector<GroupedAccount> rows;
    // Reading does not create the table: before the first store every group is just empty.
    if (!table.active() && !table.exists())
        return rows;
    db::Statement st = table.connection().prepare(
        "SELECT Cuenta, Descripcion FROM " + db::quoteIdentifier(table.tableName()) +
        " WHERE orden = :orden AND grupo = :grupo ORDER BY orden, grupo, corr");
    st.bindAll({db::Value{std::int64_t{kGroupingOrder}}, db::Value{std::int64_t{group}}});
    while (st.step())
        rows.push_back({grouping_table::text(st.column(0)), grouping_table::text(st.column(1))});
    return rows;
}

void storeGroup(store::TBD& bd, const common::CurrentUser& user, int group,
                const std::vector<GroupedAccount>& rows) {
    grouping_table::requireGroup(group);
    user.requireRight(common::Right::Modify);
    // Repeated codes are refused before anything is deleted; blank rows are passed over and may
    // repeat.
    std::set<std::string> codes;
    for (const GroupedAccount& row : rows)
        if (!row.empty() && !codes.insert(row.code).second)
            grouping_table::refuseRepeated(row.code);

    db::Table& table = grouping_table::groupingTable(bd);
    table.checkBrowseMode();
    db::Connection& connection = table.connection();
    {
        // The delete and the inserts belong together: commit is reached only once every row has
        // been posted, so a failure midway does not commit a half-written group.
        db::TransactionGuard transaction(connection);
        connection.execute(
            "DELETE FROM " + db::quoteIdentifier(table.tableName()) +
                " WHERE orden = :orden AND grupo = :grupo",
            {db::Value{std::int64_t{kGroupingOrder}}, db::Value{std::int64_t{group}}});
        // A Table object of its own does the posting, so the shared one is not moved row by row.
        db::Table stored(bd.session(), table.databaseName(), table.tableName());
        stored.open();
        std::int64_t corr = 0;
        for (const GroupedAccount& row : rows) {
            if (row.empty())
                continue;
            stored.append();
            stored.field("orden").setAsInteger(kGroupingOrder);
            stored.field("grupo").setAsInteger(group);
            // Skipped blanks take no number: an account, a blank and another account are stored as
            // 1 and 2.
            stored.field("corr").setAsInteger(++corr);
            stored.field("Cuenta").setAsString(row.code);
            stored.field("Descripcion").setAsString(row.description);
            stored.field("usuario").setAsString(user.name());
            stored.field("FechaIngreso").setAsDate(bd.today());
            stored.post();
        }
        transaction.commit();
    }
    // The rows changed behind the shared table, through SQL and the other Table object, so it has
    // to read them again.
    table.refresh();
}

} // namespace tesela::registers

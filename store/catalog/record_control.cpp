/*
 * Counts the rows of a company's tables. recordControl() lists the tables without a year first,
 * then asks yearsFound() which years exist and adds four tables for each. Every count goes through
 * countRows(), which turns failures into empty results.
 */
#include "store/catalog/record_control.h"

#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"

#include <exception>

namespace tesela::store {

namespace {

// The span of years searched for year tables: wide enough for any book kept on a computer.
constexpr int kFirstYear = 1900;
// Both ends are included, so 300 years are probed.
constexpr int kLastYear = 2199;

// Empty means missing or unreadable, while 0 means an existing table without rows. Catching the
// exception here lets the report go on to the remaining tables.
std::optional<std::int64_t> countRows(db::Session& session, const std::string& databaseName,
                                      const std::string& tableName) {
    try {
        db::Table table(session, databaseName, tableName);
        if (!table.exists())
            return std::nullopt;
        table.open();
        const std::int64_t count = table.recordCount();
        table.close();
        return count;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::vector<int> yearsFound(db::Session& session) {
    std::vector<int> years;
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        // One existing table is enough: the break leaves the inner loop, so a year is added once
        // and the result stays ascending.
        for (TableId id : yearCreationOrder()) {
            const TableSpec& entry = tableSpec(id);
            db::Table table(session, entry.databaseName, storedTableName(entry, year));
            if (table.exists()) {
                years.push_back(year);
                break;
            }
        }
    }
    return years;
}

std::vector<RecordCount> recordControl(db::Session& session, bool sharedUsers) {
    std::vector<RecordCount> counts;
    for (const TableSpec& entry : tableCatalog()) {
        // Year tables are counted further down, under their stored names; those of the transaction
        // folder are left out of the report.
        if (entry.perYear || entry.home == TableHome::TransactionFolder)
            continue;
        counts.push_back({entry.name, std::nullopt,
                          countRows(session, databaseOf(entry, sharedUsers), entry.name)});
    }
    for (int year : yearsFound(session)) {
        // All four are listed even if only one exists: a year found through `ctas` alone still
        // gets four lines, three of them with an empty count.
        for (TableId id : {TableId::ctas, TableId::cenc, TableId::comc, TableId::comd}) {
            const TableSpec& entry = tableSpec(id);
            const std::string name = storedTableName(entry, year);
            counts.push_back({name, year, countRows(session, entry.databaseName, name)});
        }
    }
    return counts;
}

} // namespace tesela::store

/*
 * Deletes audit entries from the oldest up to a given day. It walks the table by date and stops at
 * the first later entry, which needs the filter and range off and the date order on. OrderRestorer
 * puts the viewer's order and filter back on every way out.
 */
#include "store/audit/audit_purge.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <optional>

namespace tesela::store {

namespace {

// Puts back the index and filter the viewer had, also when the deletion fails.
class OrderRestorer {
public:
    explicit OrderRestorer(db::Table& table)
        : table_(table), index_(table.indexName()), fieldList_(table.indexFieldNames()),
          filtered_(table.filtered()) {}
    ~OrderRestorer() {
        try {
            table_.setFiltered(filtered_);
            // A table ordered by a field list is restored through that list; the index name is
            // used only when the list is empty.
            if (!fieldList_.empty())
                table_.setIndexFieldNames(fieldList_);
            else
                table_.setIndexName(index_);
            table_.first();
        } catch (...) {
            // Restoring the view must not hide the outcome of the deletion.
        }
    }
    OrderRestorer(const OrderRestorer&) = delete;
    OrderRestorer& operator=(const OrderRestorer&) = delete;

private:
    db::Table& table_;
    std::string index_;
    std::string fieldList_;
    bool filtered_;
};

} // namespace

std::int64_t deleteEntriesThrough(db::Table& bitacora, const db::Date& lastDay) {
    bitacora.checkBrowseMode();
    OrderRestorer restorer(bitacora);
    bitacora.setFiltered(false);
    bitacora.cancelRange();
    bitacora.setIndexName(""); // by date, time, system, user, number

    db::Connection& connection = bitacora.connection();
    std::optional<db::TransactionGuard> transaction;
    // Inside a caller's transaction the deletions join it, and committing is left to the caller.
    // The guard is declared after the restorer and so destroyed first: the view is restored once
    // the guard is gone.
    if (!connection.inTransaction())
        transaction.emplace(connection);

    std::int64_t deleted = 0;
    bitacora.first();
    while (!bitacora.isEmpty() && !bitacora.eof()) {
        const std::optional<db::Date> day = bitacora.field("Fecha").asDate();
        // With lastDay 31 March, an entry of 31 March at 23:59 is deleted and the first one of 1
        // April ends the walk. An entry without a date does not stop it and is deleted too.
        if (day && *day > lastDay)
            break;
        // The loop has no next(): it relies on the removal leaving the cursor on the following
        // row.
        bitacora.remove();
        ++deleted;
    }
    if (transaction)
        transaction->commit();
    return deleted;
}

} // namespace tesela::store

#pragma once
// "Imprime Control": how many rows each table of a company holds, for every year found.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::store {

struct RecordCount {
    std::string table;                   // stored name ("FacVentas", "ctas2024")
    std::optional<int> year;             // year tables only
    std::optional<std::int64_t> records; // empty when the table is missing or unreadable
};

// Years with at least one of their tables in the company folder, ascending.
std::vector<int> yearsFound(db::Session& session);

// The company's tables in catalogue order, then the four tables of each year found.
std::vector<RecordCount> recordControl(db::Session& session, bool sharedUsers);

} // namespace tesela::store

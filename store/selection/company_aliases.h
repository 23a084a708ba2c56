#pragma once
// The engine aliases of the selected company. All five point at the company folder, and the
// four company databases are reached through them.

#include <array>
#include <filesystem>
#include <string_view>

namespace tesela::db {
class Session;
}

namespace tesela::store {

inline constexpr std::array<std::string_view, 5> kCompanyAliases = {
    "RRVENTAS", "RRCOMPRAS", "RRINVENTARIO", "RRCONTABANUAL", "RRCONTAB"};

// Deletes and adds again the five aliases on the folder, and binds CONTABILIDAD, CONTABANUAL,
// VENTAS and COMPRAS to their aliases. The databases must be disconnected.
void pointCompanyAliases(db::Session& session, const std::filesystem::path& companyFolder);

// Connects the four company databases.
void connectCompanyDatabases(db::Session& session);

} // namespace tesela::store

#pragma once
// The voucher working tables of a login: the alias RRALIAS (database ALIAS) points at the
// folder the login works in, and `ItConttr`, `tranalisis` and `pagina` are made there anew,
// empty, from the catalogue.

#include "store/catalog/table_catalog.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace tesela::db {
class Session;
}

namespace tesela::users {

inline constexpr std::string_view kWorkingAlias = "RRALIAS";

inline constexpr std::array<store::TableId, 3> kWorkingTables = {
    store::TableId::ItConttr, store::TableId::tranalisis, store::TableId::pagina};

// Disconnects database ALIAS, re-defines the alias on the folder and connects again.
// UserError "Error en la asignación de ALIAS " when that fails.
void pointWorkingAlias(db::Session& session, const std::filesystem::path& folder);

// Replaces each working table in the folder of database ALIAS with an empty one.
void recreateWorkingTables(db::Session& session);

} // namespace tesela::users

#pragma once
// Building SQL text from names the engine controls. Values never go through here:
// they are bound as parameters.

#include <string>
#include <string_view>

namespace tesela::db {

// "name" with inner quotes doubled; safe for any table, field or index name.
std::string quoteIdentifier(std::string_view name);

} // namespace tesela::db

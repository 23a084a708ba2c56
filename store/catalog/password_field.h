#pragma once
// The one field of the catalogue that holds a secret: the password hash of a user in
// `Usuarios`. Every grid, export and table tool hides or refuses it.

#include <string_view>

namespace tesela::store {

inline constexpr std::string_view kPasswordField = "Clave";

// The users' password field, whatever the case of the names.
bool isPasswordField(std::string_view tableName, std::string_view fieldName);

} // namespace tesela::store

/*
 * Recognises the password field by table and field name together; "Clave" in another table does
 * not match.
 */
#include "store/catalog/password_field.h"

#include "platform/db/schema.h"

namespace tesela::store {

bool isPasswordField(std::string_view tableName, std::string_view fieldName) {
    return db::sameName(tableName, "Usuarios") && db::sameName(fieldName, kPasswordField);
}

} // namespace tesela::store

/*
 * Decides what a user may do with the table tools, in two forms. The predicates and the filtered
 * list let a window adapt itself, while the require functions raise a user error and so stop the
 * action that calls them. Everything rests on two tests, isSupervisor and isUsersTable. Nothing is
 * stored here, so each call judges the user it is given.
 */
#include "output/query/tool_access.h"

#include "common/core/user_error.h"
#include "output/query/query_messages.h"
#include "platform/db/dataset.h"
#include "platform/db/schema.h"
#include "store/catalog/password_field.h"

#include <algorithm>

namespace tesela::output::query {

std::string_view toolActionCaption(ToolAction action) {
    switch (action) {
    case ToolAction::Sql:
        return "SQL";
    case ToolAction::Change:
        return "Cambia";
    case ToolAction::Numbering:
        return "Corr.";
    case ToolAction::Delete:
        return "Elimina";
    case ToolAction::Copy:
        return "Copia";
    case ToolAction::Move:
        return "Copia 2";
    case ToolAction::Import:
        return "Importa";
    case ToolAction::Modify:
        return "Modifica";
    case ToolAction::SheetImport:
        return "Desde Excel";
    }
    // Reached only by a value outside the enumeration; the refusal message then ends without a
    // caption.
    return "";
}

bool isSupervisor(const common::CurrentUser& user) {
    return user.loggedIn() && user.userType() == common::UserType::Supervisor;
}

void requireSupervisor(const common::CurrentUser& user, ToolAction action) {
    if (!isSupervisor(user))
        common::raiseUserError(std::string(kSupervisorOnly) +
                               std::string(toolActionCaption(action)));
}

bool isUsersTable(std::string_view tableName) {
    return db::sameName(tableName, "Usuarios");
}

std::vector<std::string> tablesShownTo(const common::CurrentUser& user,
                                       std::vector<std::string> tableNames) {
    // The list is taken by value, so the caller's own stays whole; erase_if keeps the order of the
    // rest.
    if (!isSupervisor(user))
        std::erase_if(tableNames, [](const std::string& name) { return isUsersTable(name); });
    return tableNames;
}

void requireTableAllowed(const common::CurrentUser& user, std::string_view tableName) {
    if (isUsersTable(tableName) && !isSupervisor(user))
        common::raiseUserError(std::string(kUsersTableRefused));
}

void hidePasswords(db::DataSet& dataSet, std::string_view tableName) {
    // An empty name means the origin of the columns is unknown, so the field is hidden as if it
    // came from the users table.
    if (tableName.empty() || isUsersTable(tableName))
        dataSet.fieldProps(store::kPasswordField).visible = false;
}

void requireNotPassword(std::string_view tableName, std::string_view fieldName) {
    if (store::isPasswordField(tableName, fieldName))
        common::raiseUserError(std::string(kPasswordFieldRefused));
}

} // namespace tesela::output::query

#pragma once
// Who may use what in the table tools. Typed SQL and every action that changes a table of the
// company are the supervisor's; the users table and its passwords stay out of other hands. The
// windows disable what the user may not use, and every action checks again where it runs.

#include "common/access/current_user.h"

#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class DataSet;
}

namespace tesela::output::query {

enum class ToolAction {
    Sql,         // "SQL"
    Change,      // "Cambia"
    Numbering,   // "Corr."
    Delete,      // "Elimina"
    Copy,        // "Copia"
    Move,        // "Copia 2"
    Import,      // "Importa"
    Modify,      // "Modifica": the grid becomes editable
    SheetImport, // "Desde Excel" into a table chosen in the tool
};

// The button's caption, for messages.
std::string_view toolActionCaption(ToolAction action);

bool isSupervisor(const common::CurrentUser& user);
// UserError "Sólo el usuario tipo SUPERVISOR puede usar esta opción: " + caption.
void requireSupervisor(const common::CurrentUser& user, ToolAction action);

bool isUsersTable(std::string_view tableName);
// The tables the user may open, in the given order: all for the supervisor, all but the users
// table for the others.
std::vector<std::string> tablesShownTo(const common::CurrentUser& user,
                                       std::vector<std::string> tableNames);
// UserError kUsersTableRefused for the users table and a user who is not the supervisor.
void requireTableAllowed(const common::CurrentUser& user, std::string_view tableName);

// Hides the password of the users table from every grid, print and export bound to the dataset
// (call before the grid is bound). With no table name (a query's result, whose columns may come
// from any table) every field named like the password is hidden.
void hidePasswords(db::DataSet& dataSet, std::string_view tableName = {});
// UserError kPasswordFieldRefused when the field holds the users' passwords.
void requireNotPassword(std::string_view tableName, std::string_view fieldName);

} // namespace tesela::output::query

/*
 * Reads user rows and replaces their password hashes. Each method makes its own db::Table on
 * databaseName_, which the constructor picks from sharedUsers, so no edit is carried from one call
 * to the next. tableExists() alone does not open the table, so it can be asked first.
 */
#include "users/login/user_directory.h"

#include "platform/db/session.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"

namespace tesela::users {

namespace {

constexpr std::string_view kTable = "Usuarios";

// The values must follow the member order of UserRecord; since the members are all strings, a swap
// would still compile.
UserRecord currentRecord(db::Table& table) {
    return {table.field("Usuario").asString(), table.field("Nombre").asString(),
            table.field("Rut").asString(),     table.field("TipoUsuario").asString(),
            table.field("Clave").asString(),   table.field("Provilegios").asString()};
}

} // namespace

UserDirectory::UserDirectory(db::Session& session, bool sharedUsers)
    : databaseName_(store::databaseOf(store::tableSpec(store::TableId::Usuarios), sharedUsers)),
      session_(session) {}

bool UserDirectory::tableExists() {
    db::Table table(session_, databaseName_, std::string(kTable));
    return table.exists();
}

std::vector<UserRecord> UserDirectory::readAll() {
    db::Table table(session_, databaseName_, std::string(kTable));
    table.open();
    std::vector<UserRecord> users;
    for (table.first(); !table.eof(); table.next())
        users.push_back(currentRecord(table));
    return users;
}

std::optional<UserRecord> UserDirectory::find(std::string_view usuario) {
    db::Table table(session_, databaseName_, std::string(kTable));
    table.open();
    if (!table.findKey({std::string(usuario)}))
        return std::nullopt;
    return currentRecord(table);
}

bool UserDirectory::storeHash(std::string_view usuario, const std::string& hash) {
    db::Table table(session_, databaseName_, std::string(kTable));
    table.open();
    if (!table.findKey({std::string(usuario)}))
        return false;
    auto clave = table.field("Clave");
    // A hash that changes when cut to the column width does not fit: an Argon2id text is far
    // longer than 20 characters, so a Clave of 20 refuses it. A size of 0 skips the test.
    if (clave.size() > 0 && db::cutToCharacters(hash, clave.size()) != hash)
        return false;
    table.edit();
    try {
        table.field("Clave").setAsString(hash);
        table.post();
    } catch (...) {
        // Ends the edit begun above before the error goes on to the caller.
        table.cancel();
        throw;
    }
    return true;
}

} // namespace tesela::users

#pragma once
// The rows of `Usuarios` as the login reads them. The table lies in the companies root when
// one user table serves every company, otherwise in the company folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::users {

struct UserRecord {
    std::string usuario;
    std::string nombre;
    std::string rut;
    std::string tipoUsuario;
    std::string clave; // a hash, or the clear password of an older table
    std::string provilegios;
};

class UserDirectory {
public:
    UserDirectory(db::Session& session, bool sharedUsers);

    bool tableExists();
    // Every user, in the order of the login name.
    std::vector<UserRecord> readAll();
    std::optional<UserRecord> find(std::string_view usuario);
    // Puts a new hash in the user's `Clave`. False (and nothing written) when the user is gone
    // or the table's `Clave` is too narrow to hold it whole.
    bool storeHash(std::string_view usuario, const std::string& hash);

private:
    std::string databaseName_;
    db::Session& session_;
};

} // namespace tesela::users

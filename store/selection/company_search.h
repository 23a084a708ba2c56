#pragma once
// "&Buscar" of the company selection: the companies whose short name (`Empresa`, what the list
// shows) or legal name (`Nombre`, "Razón Social") holds the filter text, without regard to
// case, ordered by legal name. The text is bound as a parameter value, never written into the
// SQL, and is matched as plain text ("%" and "_" are letters like any other).

#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::store {

struct CompanyListing {
    std::string rut; // the register's key
    std::string empresa;
    std::string nombre;
    std::string alias; // the company folder

    bool operator==(const CompanyListing&) const = default;
};

// An empty filter lists every company.
std::vector<CompanyListing> searchCompanies(db::Session& session, std::string_view filter);

} // namespace tesela::store

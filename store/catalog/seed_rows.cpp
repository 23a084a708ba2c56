/*
 * Adds the first rows of two tables: the sample company and the supervisor user. Both functions
 * test that the value which must not be shortened fits its field before they append, so a refusal
 * leaves the table untouched; the row itself is written through appendRow().
 */
#include "store/catalog/seed_rows.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace tesela::store {

namespace {

constexpr std::string_view kSampleRut = "11.111.111-1";
constexpr std::string_view kSampleName = "EMPRESA EN DEMOSTRACION";

// Posts the row being appended, or leaves the table as it was.
template <typename Fill> void appendRow(db::Table& table, Fill fill) {
    // The fill runs between append and post; if either it or the post throws, the row is cancelled
    // and the exception goes on.
    table.append();
    try {
        fill();
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
}

} // namespace

bool seedCompanyRegister(db::Table& empresas, const std::filesystem::path& companiesRoot) {
    std::error_code error;
    const std::filesystem::path sample = companiesRoot / kSampleCompanyFolder;
    // Without the sample folder on disk no row is added, as it would point nowhere.
    if (!std::filesystem::is_directory(sample, error))
        return false;
    const std::string alias = sample.string();
    // A path cut to the field's size would point the sample company at a wrong folder.
    const int aliasSize = empresas.field("Alias").size();
    // The cut text is compared with the original: a path of 60 characters in a field of 50 comes
    // back different and is refused. A size of 0 or less skips the test.
    if (aliasSize > 0 && db::cutToCharacters(alias, aliasSize) != alias)
        return false;
    appendRow(empresas, [&] {
        empresas.field("Rut").setAsString(kSampleRut);
        empresas.field("Empresa").setAsString(kSampleName);
        empresas.field("Nombre").setAsString(kSampleName);
        empresas.field("Alias").setAsString(alias);
        empresas.field("FechaIngreso").setAsDate(db::Date::today());
    });
    return true;
}

void seedUsers(db::Table& usuarios, std::string_view storedPassword) {
    const int claveSize = usuarios.field("Clave").size();
    // A shortened value would no longer be the same password, so it is refused with an exception,
    // as is an empty one.
    if (storedPassword.empty() ||
        (claveSize > 0 && db::cutToCharacters(storedPassword, claveSize) != storedPassword))
        throw std::length_error("la clave cifrada del supervisor no cabe en el campo Clave");
    appendRow(usuarios, [&] {
        usuarios.field("Usuario").setAsString(kSupervisor);
        usuarios.field("Nombre").setAsString(kSupervisor);
        usuarios.field("TipoUsuario").setAsString(kSupervisor);
        // Written exactly as received: the caller must pass the password in its stored form, not
        // as typed.
        usuarios.field("Clave").setAsString(storedPassword);
        usuarios.field("FechaIngreso").setAsDate(db::Date::today());
    });
}

} // namespace tesela::store

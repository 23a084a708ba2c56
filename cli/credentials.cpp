#include "cli/credentials.h"

#include "cli/cli_failure.h"

#include <fstream>
#include <sys/stat.h>

namespace tesela::cli {

namespace {

bool readLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

} // namespace

Credentials readCredentials(std::istream& in) {
    Credentials credentials;
    if (!readLine(in, credentials.user) || credentials.user.empty())
        failUsage("Falta el usuario: la primera línea de la entrada debe ser el usuario");
    if (!readLine(in, credentials.password))
        failUsage("Falta la clave: la segunda línea de la entrada debe ser la clave");
    return credentials;
}

Credentials readCredentialsFile(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        failUsage("No existe el archivo de clave " + file.string());
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        failUsage("El archivo de clave " + file.string() +
                  " puede ser leído por otros usuarios: debe tener permisos 0600");
    std::ifstream in(file);
    if (!in)
        failUsage("No se pudo leer el archivo de clave " + file.string());
    return readCredentials(in);
}

} // namespace tesela::cli

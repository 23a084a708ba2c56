/*
 * Reads the user and password of a login from a stream or from a file. Both ways end in
 * readCredentials, so the same rules on lines apply; the file version first checks the open file,
 * loads its text into memory and parses that.
 */
#include "cli/credentials.h"

#include "cli/cli_failure.h"

#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tesela::cli {

namespace {

// False only when no line is left. An empty line counts as read, which is why the user needs a
// separate test for emptiness while an empty password is accepted here. Text saved with "\r\n"
// gives the same values as with "\n": "ana\r" becomes "ana".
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

// The file is opened first and its mode read from the open file, so the file checked is the
// file read.
Credentials readCredentialsFile(const std::filesystem::path& file) {
    // O_NOCTTY keeps a terminal device named by mistake from becoming the controlling terminal of
    // the process.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY);
    if (fd < 0)
        failUsage("No existe el archivo de clave " + file.string());
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // Any permission bit for group or others refuses the file: 0640 fails on the group's read bit,
    // while 0600 and 0400 pass.
    const bool ownerOnly = (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    std::string text;
    // The contents are read only when both tests hold. The failures are raised further down, after
    // the descriptor is closed, because failUsage does not return and would leave it open.
    if (regular && ownerOnly) {
        char buffer[4096];
        for (ssize_t n = 0; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!regular)
        failUsage("El archivo de clave " + file.string() + " no es un archivo");
    if (!ownerOnly)
        failUsage("El archivo de clave " + file.string() +
                  " puede ser leído por otros usuarios: debe tener permisos 0600");
    std::istringstream in(text);
    return readCredentials(in);
}

} // namespace tesela::cli

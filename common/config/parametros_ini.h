#pragma once
// parametros.Ini, the installation's settings file in the data root: where the companies live,
// the network control folder of the database engine, a few program-wide switches, the owner's
// name and the printer settings of listings. Missing keys take their defaults. Like every INI
// file of the program it is opened for each read or write and released at once.

#include "common/config/ini_file.h"
#include "common/config/printer_settings.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tesela::common {

namespace parametros_keys {
inline constexpr std::string_view kFileName = "parametros.Ini";
inline constexpr std::string_view kFoldersSection = "DIRECCIONES CONTABILIDAD";
inline constexpr std::string_view kCompaniesRoot = "EMPRESAS";
inline constexpr std::string_view kNetworkDirectory = "ARCHIVO CONTROLADOR DE RED";
inline constexpr std::string_view kGlobalsSection = "VARIABLES GLOBALES";
inline constexpr std::string_view kSharedUsers = "EMP-USUARIOS";
inline constexpr std::string_view kHelp = "AYUDA";
inline constexpr std::string_view kStock = "EXISTENCIAS";
inline constexpr std::string_view kOwnerSection = "Propietario";
inline constexpr std::string_view kOwnerName = "Nombre";
} // namespace parametros_keys

// What start-up reads of the file.
struct InstallationSettings {
    std::filesystem::path companiesRoot; // "EMPRESAS"; default: the data root
    int sharedUsers = 1;                 // "EMP-USUARIOS"
    int help = 0;                        // "AYUDA"
    std::string stock = "NULO";          // "EXISTENCIAS"
    std::string ownerName;               // "Propietario" / "Nombre"

    // One Usuarios table in the companies root serves every company (else one per company).
    bool usersShared() const { return sharedUsers != 0; }
    bool helpButtonShown() const { return help > 0; }
    // The backup windows also handle the stock files.
    bool stockFilesHandled() const { return stock != "NULO"; }

    bool operator==(const InstallationSettings&) const = default;
};

// The folders are read as absolute paths without a trailing separator: a relative one is taken
// from the data root, and an empty value counts as missing (an empty companies root would put
// the company register in whatever folder the program was started from).
InstallationSettings readInstallationSettings(const IniFile& ini,
                                              const std::filesystem::path& dataRoot);
std::filesystem::path readNetworkDirectory(const IniFile& ini,
                                           const std::filesystem::path& dataRoot,
                                           const std::filesystem::path& companiesRoot);

// The file of one data root. Each call loads the file, and each write saves it at once
// (atomically). Reads of a missing file give the defaults; a file that exists but cannot be
// read throws FileAccessError, and so does a failed save.
class ParametrosIni {
public:
    explicit ParametrosIni(const std::filesystem::path& dataRoot);

    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& dataRoot() const { return dataRoot_; }

    InstallationSettings readInstallation() const;
    std::filesystem::path readNetworkDirectory(const std::filesystem::path& companiesRoot) const;
    void writeNetworkDirectory(const std::filesystem::path& folder) const;
    void writeOwnerName(std::string_view name) const;
    PrinterSettings readPrinterSettings() const;
    void writePrinterSettings(const PrinterSettings& settings) const;

private:
    IniFile load() const { return IniFile::load(file_); }

    std::filesystem::path dataRoot_;
    std::filesystem::path file_;
};

} // namespace tesela::common

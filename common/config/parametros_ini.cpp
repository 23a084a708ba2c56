/*
 * Translates between the sections and keys of the settings file and typed settings. Each
 * ParametrosIni call loads the file afresh and keeps no content between calls; the free functions
 * work on an INI already loaded, and the writers change one group of settings before saving.
 */
#include "common/config/parametros_ini.h"

#include "common/config/folder_rules.h"
#include "common/config/printer_settings_ini.h"

namespace tesela::common {

namespace fs = std::filesystem;
using namespace parametros_keys;

namespace {

fs::path readFolder(const IniFile& ini, std::string_view key, const fs::path& dataRoot,
                    const fs::path& defaultFolder) {
    const auto text = ini.readString(kFoldersSection, key, "");
    if (text.empty())
        return defaultFolder;
    // Joining with "/" lets an absolute path replace the data root, while a relative one goes
    // below it: "/datos" and "empresas/" give "/datos/empresas".
    return normalizedFolder(dataRoot / fs::path(text));
}

} // namespace

InstallationSettings readInstallationSettings(const IniFile& ini, const fs::path& dataRoot) {
    // The struct's own initial values serve as the defaults, so sharedUsers stays 1 when its key
    // is missing or not a number.
    InstallationSettings s;
    s.companiesRoot = readFolder(ini, kCompaniesRoot, dataRoot, dataRoot);
    s.sharedUsers = ini.readInteger(kGlobalsSection, kSharedUsers, s.sharedUsers);
    s.help = ini.readInteger(kGlobalsSection, kHelp, s.help);
    s.stock = ini.readString(kGlobalsSection, kStock, s.stock);
    s.ownerName = ini.readString(kOwnerSection, kOwnerName, s.ownerName);
    return s;
}

fs::path readNetworkDirectory(const IniFile& ini, const fs::path& dataRoot,
                              const fs::path& companiesRoot) {
    return readFolder(ini, kNetworkDirectory, dataRoot, companiesRoot);
}

ParametrosIni::ParametrosIni(const fs::path& dataRoot)
    : dataRoot_(dataRoot), file_(dataRoot / kFileName) {}

InstallationSettings ParametrosIni::readInstallation() const {
    return readInstallationSettings(load(), dataRoot_);
}

fs::path ParametrosIni::readNetworkDirectory(const fs::path& companiesRoot) const {
    // The qualifier is needed because the member of the same name hides the free function.
    return common::readNetworkDirectory(load(), dataRoot_, companiesRoot);
}

void ParametrosIni::writeNetworkDirectory(const fs::path& folder) const {
    // save replaces the whole file, so the current content must be loaded first to carry the other
    // settings over.
    auto ini = load();
    ini.writeString(kFoldersSection, kNetworkDirectory, folder.string());
    ini.save(file_);
}

void ParametrosIni::writeOwnerName(std::string_view name) const {
    auto ini = load();
    ini.writeString(kOwnerSection, kOwnerName, name);
    ini.save(file_);
}

PrinterSettings ParametrosIni::readPrinterSettings() const {
    return loadPrinterSettings(load());
}

void ParametrosIni::writePrinterSettings(const PrinterSettings& settings) const {
    auto ini = load();
    savePrinterSettings(ini, settings);
    ini.save(file_);
}

} // namespace tesela::common

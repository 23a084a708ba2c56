/*
 * Finds a company's settings file, preferring the exact name and otherwise scanning the folder for
 * a regular file whose name differs only in case.
 */
#include "store/parameters/empresa_ini.h"

#include "common/config/case_fold.h"

#include <string>
#include <system_error>

namespace tesela::store {

std::filesystem::path empresaIniOf(const std::filesystem::path& companyFolder) {
    auto exact = companyFolder / std::string(empresa_keys::kFileName);
    std::error_code error;
    if (std::filesystem::exists(exact, error))
        return exact;
    for (std::filesystem::directory_iterator it(companyFolder, error), end; !error && it != end;
         it.increment(error)) {
        const auto name = it->path().filename().string();
        if (common::equalsIgnoringCase(name, empresa_keys::kFileName) && it->is_regular_file(error))
            return it->path();
    }
    // Nothing matched or the folder could not be read; a later save then creates the usual
    // spelling.
    return exact;
}

} // namespace tesela::store

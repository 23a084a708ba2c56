/*
 * Lists the companies root once, then counts up from 1 until a name is neither listed nor on the
 * disk. Nothing is created here.
 */
#include "store/selection/new_company_folder.h"

#include "platform/text/ascii_case.h"

#include <set>
#include <string>
#include <system_error>

namespace tesela::store {

namespace fs = std::filesystem;

namespace {

std::set<std::string> takenNames(const fs::path& companiesRoot) {
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(companiesRoot, error), end; !error && it != end;
         it.increment(error))
        names.insert(text::toAsciiUpper(it->path().filename().string()));
    return names;
}

} // namespace

fs::path newCompanyFolder(const fs::path& companiesRoot) {
    const auto taken = takenNames(companiesRoot);
    for (unsigned n = 1;; ++n) {
        // The listed names are upper-cased to match this spelling: with "emp1" and "EMP3" present,
        // the result is EMP2.
        const std::string name = "EMP" + std::to_string(n);
        std::error_code error;
        if (!taken.contains(name) && !fs::exists(companiesRoot / name, error))
            return companiesRoot / name;
    }
}

} // namespace tesela::store

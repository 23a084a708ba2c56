#pragma once
// The folder a new company gets: companies root + "EMP" + n, with n the smallest number from 1
// upwards whose folder does not exist yet. Folders count whatever their case ("emp1", the
// demonstration company, takes n = 1), so a company copied in from a case-blind file system
// never shares its folder with a new one.

#include <filesystem>

namespace tesela::store {

std::filesystem::path newCompanyFolder(const std::filesystem::path& companiesRoot);

} // namespace tesela::store

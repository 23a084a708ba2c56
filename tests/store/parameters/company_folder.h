#pragma once
// A company folder of its own per test, with helpers to put an empresa.Ini in it and read it.

#include "common/config/ini_file.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <string>

namespace tesela::store::testing {

class CompanyFolder {
public:
    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path iniFile() const { return folder_ / "empresa.Ini"; }

    void writeIni(const std::string& text) const { test_support::writeFile(iniFile(), text); }
    std::string iniText() const { return test_support::readFile(iniFile()); }
    common::IniFile ini() const { return common::IniFile::load(iniFile()); }

private:
    test_support::TempFolder folder_;
};

} // namespace tesela::store::testing

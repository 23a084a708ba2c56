#pragma once
// A company folder of its own per test, with helpers to put an empresa.Ini in it and read it.

#include "common/config/ini_file.h"
#include "tests/common/config/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tesela::store::testing {

class CompanyFolder {
public:
    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path iniFile() const { return folder_ / "empresa.Ini"; }

    void writeIni(const std::string& text) const {
        std::ofstream(iniFile(), std::ios::binary) << text;
    }
    std::string iniText() const {
        std::ifstream in(iniFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    common::IniFile ini() const { return common::IniFile::load(iniFile()); }

private:
    common::testing::TempFolder folder_;
};

} // namespace tesela::store::testing

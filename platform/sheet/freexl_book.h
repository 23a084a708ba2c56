#pragma once
// A binary Excel workbook (.xls of Excel 5 and later, in its compound file) read through
// FreeXL, in this process: sheet names in tab order and the cells of one sheet. FreeXL is not
// safe on damaged files; XlsWorkbook runs this in a child process.

#include "platform/sheet/sheet_data.h"
#include "platform/sheet/sheet_limits.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::sheet {

class FreeXlBook {
public:
    // Opens and parses the workbook. Throws SheetError.
    FreeXlBook(const std::filesystem::path& file, const SheetLimits& limits);
    ~FreeXlBook();
    FreeXlBook(const FreeXlBook&) = delete;
    FreeXlBook& operator=(const FreeXlBook&) = delete;

    const std::vector<std::string>& sheetNames() const { return names_; }
    // An empty name reads the first sheet. Throws SheetError.
    SheetData readSheet(std::string_view name);

private:
    [[noreturn]] void fail(int code) const;

    std::filesystem::path file_;
    SheetLimits limits_;
    const void* handle_ = nullptr;
    std::vector<std::string> names_;
};

} // namespace tesela::sheet

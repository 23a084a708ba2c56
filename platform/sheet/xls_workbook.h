#pragma once
// A binary Excel workbook (.xls of Excel 97 and later, in its compound file), read through
// FreeXL: sheet names in tab order and the cells of one sheet.

#include "platform/sheet/sheet_data.h"
#include "platform/sheet/sheet_limits.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::sheet {

class XlsWorkbook {
public:
    // Opens and parses the workbook. Throws SheetError.
    XlsWorkbook(const std::filesystem::path& file, const SheetLimits& limits);
    ~XlsWorkbook();
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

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

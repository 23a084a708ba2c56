#pragma once
// A binary Excel workbook (.xls of Excel 5 and later). The workbook's records are checked
// first in this process (declared sheet sizes, encryption); FreeXL then reads it in a child
// process, so a damaged file that upsets FreeXL ends in a SheetError, not in a crash.

#include "platform/sheet/sheet_data.h"
#include "platform/sheet/sheet_limits.h"
#include "platform/sheet/sheet_wire.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::sheet {

class XlsWorkbook {
public:
    // Checks the file and reads its sheet names. Throws SheetError.
    XlsWorkbook(const std::filesystem::path& file, const SheetLimits& limits);

    const std::vector<std::string>& sheetNames() const { return names_; }
    // An empty name reads the first sheet. Throws SheetError.
    SheetData readSheet(std::string_view name) const;

private:
    WorkbookReply ask(std::optional<std::string> sheet) const;

    std::filesystem::path file_;
    SheetLimits limits_;
    std::vector<std::string> names_;
};

} // namespace tesela::sheet

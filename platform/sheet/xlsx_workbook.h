#pragma once
// An Office Open XML workbook (.xlsx, .xlsm): its sheet names in tab order, and the cells of
// one worksheet with shared and inline strings, numbers, logical values and, where the cell's
// style has a date format, dates.

#include "platform/sheet/serial_date.h"
#include "platform/sheet/sheet_data.h"
#include "platform/sheet/sheet_limits.h"
#include "platform/sheet/zip_archive.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tesela::sheet {

class SheetBuilder;

class XlsxWorkbook {
public:
    // Reads the workbook part and its relationships. Throws SheetError.
    XlsxWorkbook(const std::filesystem::path& file, const SheetLimits& limits);

    const std::vector<std::string>& sheetNames() const { return names_; }
    // An empty name reads the first sheet. Throws SheetError.
    SheetData readSheet(std::string_view name);

private:
    void loadWorkbook();
    void loadCellParts(); // shared strings and styles, once
    void loadSharedStrings();
    void loadStyles();
    void readRow(const pugi::xml_node& row, int& rowIndex, SheetBuilder& builder) const;
    SheetCell cellValue(const pugi::xml_node& cell, std::string_view where) const;

    std::filesystem::path file_;
    SheetLimits limits_;
    ZipArchive archive_;
    std::string workbookPart_;
    std::vector<std::string> names_;
    std::vector<std::string> sheetParts_; // by sheet, empty when the workbook names no part
    std::string sharedStringsPart_;
    std::string stylesPart_;
    DateSystem dateSystem_ = DateSystem::From1900;
    std::vector<std::string> sharedStrings_;
    std::vector<bool> dateStyles_; // by cell format index
    bool cellPartsLoaded_ = false;
};

} // namespace tesela::sheet

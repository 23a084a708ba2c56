#pragma once
// An export as an Office Open XML workbook (.xlsx) of one sheet: text as text, figures as
// numbers (pesos with the thousands format), dates as dates (dd/mm/yyyy), the title row bold and
// frozen, each column as wide as its content.
//
// The rows are streamed to a temporary file as they come, so a long export costs no more memory
// than a short one. The workbook is put together under a temporary name in the destination's
// folder and renamed over the destination at the end: the file appears whole or not at all, and
// nothing temporary is left behind on failure.

#include "common/export/worksheet_sink.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tesela::common {

// Excel's grid: the title row and 1 048 575 data rows, 16 384 columns.
inline constexpr int kMaxXlsxDataRows = 1048575;
inline constexpr int kMaxXlsxColumns = 16384;

class XlsxWriter final : public WorksheetSink {
public:
    // Throws FileAccessError when the temporary file cannot be made.
    XlsxWriter(const std::filesystem::path& destination, std::string_view sheetName);
    ~XlsxWriter() override;
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    void text(int row, int column, std::string_view value) override;
    void count(int row, int column, double value) override;
    void amount(int row, int column, double value) override;
    void wholeAmount(int row, int column, double value) override;
    void date(int row, int column, const std::optional<sheet::SheetDate>& value,
              std::string_view shown) override;
    void blank(int row, int column) override;

    // Writes the workbook and renames it over the destination. Throws FileAccessError.
    void finish();

private:
    void startCell(int row, int column, std::string_view attributes);
    void number(int row, int column, double value, int style);
    void widen(int column, std::size_t characters);
    void writeSheetPart(const std::filesystem::path& part) const;
    void writeWorkbook(const std::filesystem::path& sheetPart) const;

    std::filesystem::path destination_;
    std::string sheetName_;
    std::filesystem::path rowsFile_;
    std::filesystem::path sheetFile_;
    std::filesystem::path workbookFile_;
    std::ofstream rows_;
    std::string cell_; // the cell being written, reused
    int openRow_ = -1;
    std::vector<std::size_t> widths_; // characters, by column
};

} // namespace tesela::common

/*
 * Turns a grid of texts into worksheet bytes, cell by cell. The widest row sets the column count,
 * each column gets one kind up front, and writeCell picks the record type from it for the rows
 * below the titles. Nothing is kept between calls.
 */
#include "common/export/string_grid_export.h"

#include "common/export/biff2_writer.h"
#include "common/export/column_kind.h"
#include "platform/text/trim.h"

#include <algorithm>

namespace tesela::common {

namespace {

void writeCell(Biff2Writer& writer, std::uint16_t row, std::uint16_t column, ColumnKind kind,
               const std::string& text) {
    switch (kind) {
    case ColumnKind::TrimmedText:
    case ColumnKind::Trim:
        writer.label(row, column, text::trimmedOfControls(text));
        return;
    case ColumnKind::String:
    case ColumnKind::Datetime:
    case ColumnKind::Date:
        writer.label(row, column, text);
        return;
    case ColumnKind::Integer:
    case ColumnKind::Float:
        // For "12.500" digitsValue gives 12500, stored as INTEGER under ftInteger and as NUMBER
        // under ftFloat. Too many digits leave the switch and end as a blank cell.
        if (auto value = digitsValue(text)) {
            if (kind == ColumnKind::Integer)
                writer.wholeOrNumber(row, column, *value);
            else
                writer.number(row, column, *value);
            return;
        }
        break;
    case ColumnKind::Unknown:
        break;
    }
    writer.blank(row, column);
}

} // namespace

std::string stringGridWorksheet(const StringGrid& grid, const std::vector<std::string>& kinds,
                                const ExportProgress& progress) {
    std::size_t columns = 0;
    for (const auto& row : grid)
        columns = std::max(columns, row.size());
    std::vector<ColumnKind> columnKinds(columns, ColumnKind::TrimmedText);
    for (std::size_t c = 0; c < columns && c < kinds.size(); ++c)
        columnKinds[c] = parseColumnKind(kinds[c]);

    const int total = grid.empty() ? 0 : static_cast<int>(grid.size()) - 1;
    if (progress)
        progress(0, total);
    Biff2Writer writer;
    const std::string empty;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        // Narrowing wraps past 65535, which is why the caller has to limit the rows.
        const auto row = static_cast<std::uint16_t>(r);
        for (std::size_t c = 0; c < columns; ++c) {
            // Both branches are const strings that outlive the reference, so no cell is copied. A
            // missing cell still goes through its column's kind, which makes it 0 in a figure
            // column.
            const std::string& text = c < grid[r].size() ? grid[r][c] : empty;
            const auto column = static_cast<std::uint16_t>(c);
            if (r == 0)
                writer.label(row, column, text);
            else
                writeCell(writer, row, column, columnKinds[c], text);
        }
        if (r > 0 && progress)
            progress(static_cast<int>(r), total);
    }
    return std::move(writer).finish();
}

} // namespace tesela::common

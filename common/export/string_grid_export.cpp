/*
 * Lays a grid of texts out as a rectangle of cells, turning each text into a sink call by its
 * column's kind. writeStringGrid settles the width and the kinds first, then goes row by row;
 * stringGridWorksheet runs it into an in-memory Biff2Sink and returns the bytes. Grid row numbers
 * are used unchanged as sink rows.
 */
#include "common/export/string_grid_export.h"

#include "common/export/biff2_sink.h"
#include "common/export/column_kind.h"
#include "platform/text/trim.h"

#include <algorithm>

namespace tesela::common {

namespace {

void writeCell(WorksheetSink& sink, int row, int column, ColumnKind kind, const std::string& text) {
    switch (kind) {
    case ColumnKind::TrimmedText:
    case ColumnKind::Trim:
        sink.text(row, column, text::trimmedOfControls(text));
        return;
    case ColumnKind::String:
        sink.text(row, column, text);
        return;
    case ColumnKind::Datetime:
    case ColumnKind::Date:
        sink.date(row, column, gridDateValue(text), text);
        return;
    case ColumnKind::Integer:
    case ColumnKind::Float:
        // Figures with too many digits give no value and fall through to the blank cell; a text
        // without digits gives 0, not a blank.
        if (auto value = digitsValue(text)) {
            if (kind == ColumnKind::Integer)
                sink.wholeAmount(row, column, *value);
            else
                sink.amount(row, column, *value);
            return;
        }
        break;
    case ColumnKind::Unknown:
        break;
    }
    sink.blank(row, column);
}

} // namespace

void writeStringGrid(WorksheetSink& sink, const StringGrid& grid,
                     const std::vector<std::string>& kinds, const ExportProgress& progress) {
    // The widest row sets the width: rows of 2, 4 and 3 cells give 4 columns, and the shorter ones
    // are filled with empty texts.
    std::size_t columns = 0;
    for (const auto& row : grid)
        columns = std::max(columns, row.size());
    std::vector<ColumnKind> columnKinds(columns, ColumnKind::TrimmedText);
    // Kinds beyond the grid's width are ignored, and columns without a kind keep TrimmedText.
    for (std::size_t c = 0; c < columns && c < kinds.size(); ++c)
        columnKinds[c] = parseColumnKind(kinds[c]);

    const int total = grid.empty() ? 0 : static_cast<int>(grid.size()) - 1;
    if (progress)
        progress(0, total);
    const std::string empty;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        const auto row = static_cast<int>(r);
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string& text = c < grid[r].size() ? grid[r][c] : empty;
            const auto column = static_cast<int>(c);
            // Titles skip the kinds and are not trimmed, so the title of an "ftInteger" column is
            // not reduced to its digits.
            if (r == 0)
                sink.text(row, column, text);
            else
                writeCell(sink, row, column, columnKinds[c], text);
        }
        if (r > 0 && progress)
            progress(row, total);
    }
}

std::string stringGridWorksheet(const StringGrid& grid, const std::vector<std::string>& kinds,
                                const ExportProgress& progress) {
    Biff2Sink sink;
    writeStringGrid(sink, grid, kinds, progress);
    return std::move(sink).finish();
}

} // namespace tesela::common

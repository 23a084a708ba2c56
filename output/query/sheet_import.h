#pragma once
// "Desde Excel": appends one row per line of an imported sheet into a table, each column into
// the field of the same name by the cell rules (sheet_cell_rules.h). A line whose key already
// exists replaces the stored row when the reader's "Sobre escribe Información" was ticked and
// is left out otherwise. Every cell and line that did not go in is listed in the result, so
// nothing is dropped without the user knowing.
//
// The whole import is one transaction: an engine failure half way leaves the table as it was.

#include "output/query/imported_sheet.h"

#include <functional>
#include <string>
#include <vector>

namespace tesela::db {
class Table;
}

namespace tesela::output::query {

struct ImportNote {
    int row = 0;        // the sheet's row number (the names are on row 1); 0: the whole column
    std::string column; // the column's name; empty: the whole row
    std::string text;   // the cell's text
    std::string reason;
};

struct SheetImportResult {
    int added = 0;
    int overwritten = 0;
    int rejected = 0; // lines that left the table as it was
    std::vector<ImportNote> notes;
};

// Called after each line with the lines done and the total, for a progress bar.
using ImportProgress = std::function<void(int done, int total)>;

// The table is opened when closed. Lines whose cells are all blank are passed over.
SheetImportResult importSheet(db::Table& table, const ImportedSheet& sheet,
                              const ImportProgress& progress = {});

// The result as the lines of the result window: the counts, then one line per note.
std::vector<std::string> importReportLines(const SheetImportResult& result);

} // namespace tesela::output::query

#pragma once
// How a spreadsheet cell's text becomes a field's value, by the field's type:
// - text: the cell unchanged (cut to the field's width, which is reported);
// - whole number: the trimmed text as a whole number, 0 for an empty cell;
// - logical: "0", "False" and an empty cell are false, "1" and "True" true;
// - date: a number is a spreadsheet day count from 30/12/1899, otherwise the first 10
//   characters as a date (dd/mm/yyyy or yyyy-mm-dd);
// - number with decimals and time of day: the text as the field reads it ("," or "." decimals).
// A cell that does not suit its field leaves the field as it was and says why.

#include <string>
#include <string_view>

namespace tesela::db {
class Field;
}

namespace tesela::output::query {

enum class CellResult {
    Stored,
    Cut,     // stored, but cut to the field's width
    Skipped, // the field keeps its value
};

struct CellOutcome {
    CellResult result = CellResult::Stored;
    std::string reason; // for Cut and Skipped
};

CellOutcome assignImportedCell(db::Field field, std::string_view text);

} // namespace tesela::output::query

#pragma once
// One cell as a spreadsheet holds it: empty, text, number, date (with its time of day) or a
// logical value. Texts are UTF-8 whatever the file's own encoding was.

#include <string>
#include <variant>

namespace tesela::sheet {

struct SheetDate {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool hasTime() const { return hour != 0 || minute != 0 || second != 0; }
    auto operator<=>(const SheetDate&) const = default;
};

using SheetCell = std::variant<std::monostate, std::string, double, SheetDate, bool>;

inline bool isEmpty(const SheetCell& cell) {
    return std::holds_alternative<std::monostate>(cell);
}

// The cell as a grid shows it and as the engine's fields take it back: numbers with "," as
// decimal separator and no thousands separator, dates dd/mm/yyyy (with hh:mm:ss when they carry
// a time), logical values "True"/"False", empty cells "".
std::string cellText(const SheetCell& cell);

} // namespace tesela::sheet

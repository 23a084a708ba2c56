/*
 * Converts between A1-style references and positions counted from 0. parseCellReference splits the
 * text after its leading letters and leaves these to parseColumnLetters, so both accept the same
 * columns; a "$" is refused.
 */
#include "platform/sheet/cell_reference.h"

#include "platform/sheet/sheet_limits.h"

namespace tesela::sheet {

namespace {

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<int> parseColumnLetters(std::string_view letters) {
    // Three letters give at most 18278, so number cannot overflow before the grid check.
    if (letters.empty() || letters.size() > 3)
        return std::nullopt;
    int number = 0;
    for (char c : letters) {
        if (!isLetter(c))
            return std::nullopt;
        const char upper = (c >= 'a') ? static_cast<char>(c - 'a' + 'A') : c;
        // Letters are digits from 1 to 26 with no zero: "AA" is 1 * 26 + 1 = 27, returned as 26.
        number = number * 26 + (upper - 'A' + 1);
    }
    if (number > kMaxSheetColumns)
        return std::nullopt;
    return number - 1;
}

std::optional<CellPosition> parseCellReference(std::string_view reference) {
    std::size_t split = 0;
    while (split < reference.size() && isLetter(reference[split]))
        ++split;
    auto column = parseColumnLetters(reference.substr(0, split));
    std::string_view digits = reference.substr(split);
    // Seven digits always fit an int. Refusing a leading zero also rules out row 0.
    if (!column || digits.empty() || digits.size() > 7 || digits.front() == '0')
        return std::nullopt;
    int row = 0;
    for (char c : digits) {
        if (!isDigit(c))
            return std::nullopt;
        row = row * 10 + (c - '0');
    }
    if (row > kMaxSheetRows)
        return std::nullopt;
    return CellPosition{row - 1, *column};
}

std::string columnLetters(int column) {
    std::string letters;
    // The n - 1 makes up for the missing zero digit: column 27 starts as n = 28, gives 'B', then n
    // = 1 gives 'A', so "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

} // namespace tesela::sheet

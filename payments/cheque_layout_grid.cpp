/*
 * Converts a cheque layout to the texts of the grid and back, both ways driven by one table that
 * ties each grid row to a layout member. Because both loops walk the same table, a value returns
 * to the member it came from. Only the way back can fail, when a text is not a whole number.
 */
#include "payments/cheque_layout_grid.h"

#include "common/core/user_error.h"

#include <charconv>

namespace tesela::payments {

namespace {

using store::ChequeLayout;
using store::ChequePosition;

// The pointer to member lets the same entry read a position from one layout and write it into
// another.
struct GridItem {
    const char* variable;
    ChequePosition ChequeLayout::*position; // nullptr: the font row
};

// The order here is the order of the grid's rows, and the entry without a position must stay at
// kChequeFontRow. A missing entry would be filled with nulls and taken for a second font row.
constexpr std::array<GridItem, kChequeLayoutRows> kItems = {{
    {"Coordenada Cheque", &ChequeLayout::corner},
    {"Font", nullptr},
    {"Monto", &ChequeLayout::amount},
    {"Ciudad", &ChequeLayout::city},
    {"Dia", &ChequeLayout::day},
    {"Mes", &ChequeLayout::month},
    {"Año", &ChequeLayout::year},
    {"Páguese a", &ChequeLayout::payee},
    {"Monto Escrito", &ChequeLayout::amountInWords},
    {"Monto Escrito 2", &ChequeLayout::amountInWords2},
    {"A la orden de", &ChequeLayout::toTheOrderOf},
    {"O al portador", &ChequeLayout::toBearer},
}};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

// Blanks around the number are accepted, so " 12 " gives 12. "12a" fails because parsing stops
// before the end, and so do "1.5", "+5", an empty text and a number too large for int; "-5" is
// valid.
int wholeNumberOf(const std::string& text) {
    const std::string digits = trimmed(text);
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || stop != end)
        common::raiseUserError("'" + text + "' no es un valor entero válido");
    return value;
}

ChequeLayoutGrid layoutGridOf(const ChequeLayout& layout) {
    ChequeLayoutGrid grid;
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        grid[i].variable = kItems[i].variable;
        if (kItems[i].position == nullptr) {
            grid[i].columna = std::to_string(layout.fontSize);
            grid[i].fila = layout.fontName;
            continue;
        }
        const ChequePosition& position = layout.*(kItems[i].position);
        grid[i].columna = std::to_string(position.column);
        grid[i].fila = std::to_string(position.row);
    }
    return grid;
}

// Works on a copy, so an error halfway through the rows leaves `base` as it was.
ChequeLayout layoutFromGrid(const ChequeLayoutGrid& grid, const ChequeLayout& base) {
    ChequeLayout layout = base;
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        if (kItems[i].position == nullptr) {
            layout.fontSize = wholeNumberOf(grid[i].columna);
            // The name is taken as typed, neither trimmed nor checked.
            layout.fontName = grid[i].fila;
            continue;
        }
        ChequePosition& position = layout.*(kItems[i].position);
        position.column = wholeNumberOf(grid[i].columna);
        position.row = wholeNumberOf(grid[i].fila);
    }
    return layout;
}

} // namespace tesela::payments

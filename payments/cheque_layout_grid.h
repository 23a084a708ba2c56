#pragma once
// The cheque layout as the layout window's grid shows it: twelve rows under the heading
// ("Variable", "Columna", "Fila"), the second one holding the font size and name. The grid
// keeps texts, so a value typed into it is checked only when it is used: a text that is not a
// whole number stops the storing or the print with the conversion error, and nothing is
// written.

#include "store/parameters/cheque_layout.h"

#include <array>
#include <string>

namespace tesela::payments {

inline constexpr int kChequeLayoutRows = 12;
inline constexpr int kChequeFontRow = 1; // 0-based: the second row

struct ChequeLayoutRow {
    std::string variable;
    std::string columna;
    std::string fila;
};

using ChequeLayoutGrid = std::array<ChequeLayoutRow, kChequeLayoutRows>;

// "ininombres": the grid from a layout.
ChequeLayoutGrid layoutGridOf(const store::ChequeLayout& layout);

// The positions and the font of the grid over `base` (its distance and count kept). Throws
// UserError "'<text>' no es un valor entero válido" for a value that is not a whole number.
store::ChequeLayout layoutFromGrid(const ChequeLayoutGrid& grid, const store::ChequeLayout& base);

// The whole number of a grid text, or the conversion error.
int wholeNumberOf(const std::string& text);

} // namespace tesela::payments

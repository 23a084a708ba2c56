/*
 * Reads and writes the cheque section of the company settings through one table of positions. Both
 * directions walk kPositions, so each position key is spelled once and a written layout is read
 * back from the same keys. Reading takes its defaults from the layout passed in, so the result
 * depends on what the caller already holds.
 */
#include "store/parameters/cheque_layout.h"

#include "store/parameters/empresa_ini.h"

#include <array>
#include <string_view>

namespace tesela::store {

namespace {

using empresa_keys::kChequesSection;

// Ties a member of ChequeLayout, held as a pointer to member, to its two keys, so one loop can
// serve all the positions.
struct PositionKeys {
    ChequePosition ChequeLayout::*position;
    std::string_view column;
    std::string_view row;
};

// A new position needs an entry here and a larger array size. Too many entries do not compile, but
// a size above the number of entries leaves a null member pointer that the loops would
// dereference.
constexpr std::array<PositionKeys, 11> kPositions = {{
    {&ChequeLayout::corner, "Coordenada Col Cheque", "Coordenada Fila Cheque"},
    {&ChequeLayout::amount, "Col Monto", "Fila Monto"},
    {&ChequeLayout::city, "Col Ciudad", "Fila Ciudad"},
    {&ChequeLayout::day, "Col Dia", "Fila Dia"},
    {&ChequeLayout::month, "Col Mes", "Fila Mes"},
    {&ChequeLayout::year, "Col Año", "Fila Año"},
    {&ChequeLayout::payee, "Col Páguese a", "Fila Páguese a"},
    {&ChequeLayout::amountInWords, "Col Monto Escrito", "Fila Monto Escrito"},
    {&ChequeLayout::amountInWords2, "Col Monto Escrito 2", "Fila Monto Escrito 2"},
    {&ChequeLayout::toTheOrderOf, "Col La orden de", "Fila La orden de"},
    {&ChequeLayout::toBearer, "Col O al portador", "Fila O al portador"},
}};

constexpr std::string_view kFontSize = "Font Size";
constexpr std::string_view kFontName = "Font Tipo";
constexpr std::string_view kDistance = "Distancia entre cheques";
constexpr std::string_view kCount = "Cantidad de cheques";

// Compares the member pointer rather than the key text, so changing a key's spelling leaves the
// rule intact.
bool rowFallsBackToColumn(const PositionKeys& keys) {
    return keys.position == &ChequeLayout::amountInWords ||
           keys.position == &ChequeLayout::amountInWords2;
}

} // namespace

void readChequeLayout(const common::IniFile& ini, ChequeLayout& layout) {
    layout.fontSize = ini.readInteger(kChequesSection, kFontSize, layout.fontSize);
    layout.fontName = ini.readString(kChequesSection, kFontName, layout.fontName);
    for (const auto& keys : kPositions) {
        auto& position = layout.*keys.position;
        position.column = ini.readInteger(kChequesSection, keys.column, position.column);
        // The column has to be read first. If the file holds only column 12 for amountInWords
        // while row 40 is held, the row becomes 12; for payee it would stay 40.
        const int rowDefault = rowFallsBackToColumn(keys) ? position.column : position.row;
        position.row = ini.readInteger(kChequesSection, keys.row, rowDefault);
    }
    layout.distance = ini.readInteger(kChequesSection, kDistance, layout.distance);
    layout.count = ini.readInteger(kChequesSection, kCount, layout.count);
}

void writeChequeLayout(common::IniFile& ini, const ChequeLayout& layout) {
    ini.writeInteger(kChequesSection, kFontSize, layout.fontSize);
    ini.writeString(kChequesSection, kFontName, layout.fontName);
    // The row is written even where it equals the column, so a later read of these keys does not
    // need the column fallback.
    for (const auto& keys : kPositions) {
        const auto& position = layout.*keys.position;
        ini.writeInteger(kChequesSection, keys.column, position.column);
        ini.writeInteger(kChequesSection, keys.row, position.row);
    }
    ini.writeInteger(kChequesSection, kDistance, layout.distance);
    ini.writeInteger(kChequesSection, kCount, layout.count);
}

} // namespace tesela::store

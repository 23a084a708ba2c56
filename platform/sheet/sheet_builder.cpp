/*
 * Collects cells in arrival order and throws when one breaks the grid or the limits. add() keeps a
 * running count of text bytes beside the cells, and finish() moves the cells out, so a builder
 * serves once.
 */
#include "platform/sheet/sheet_builder.h"

#include "platform/sheet/cell_reference.h"
#include "platform/sheet/sheet_error.h"

namespace tesela::sheet {

void SheetBuilder::add(int row, int column, SheetCell value) {
    // Comes before the empty test, so an empty value outside the grid also throws.
    if (row < 0 || row >= kMaxSheetRows || column < 0 || column >= kMaxSheetColumns)
        throw SheetError("La planilla está dañada: la celda de la fila " + std::to_string(row + 1) +
                         ", columna " + std::to_string(column + 1) + " queda fuera de la hoja");
    if (isEmpty(value))
        return;
    // Tested before the push, so exactly maxCells cells fit.
    if (cells_.size() >= limits_.maxCells)
        throw SheetError("La hoja tiene demasiadas celdas para leerla (más de " +
                         std::to_string(limits_.maxCells) + ")");
    // One long shared text named by a million cells would be a million copies.
    if (const auto* text = std::get_if<std::string>(&value)) {
        textBytes_ += text->size();
        if (textBytes_ > limits_.maxBytes)
            throw SheetError("La hoja tiene demasiado texto para leerla (más de " +
                             std::to_string(limits_.maxBytes / (1024 * 1024)) + " MB)");
    }
    cells_.push_back(PlacedCell{row, column, std::move(value)});
}

SheetData SheetBuilder::finish() && {
    return SheetData(std::move(cells_));
}

} // namespace tesela::sheet

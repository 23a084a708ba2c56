#pragma once
// "Imprime" of the query windows: the rows of a grid's dataset as a listing, one listing column
// per grid column (at most 100), as wide on paper as the grid column is on screen (40 grid pixels
// make one column unit, whole units only).

#include <string>
#include <vector>

namespace tesela::db {
class DataSet;
class Field;
} // namespace tesela::db

namespace tesela::common {
class LinePrinter;
}

namespace tesela::output::query {

inline constexpr int kGridPixelsPerUnit = 40;

struct GridPrintColumn {
    std::string field;
    std::string title;
    int widthPixels = 0;
};

struct GridPrintRequest {
    std::string title;     // the window's title box
    std::string subtitle1; // set by a window before it calls the base print
    std::string subtitle2;
    bool landscape = false; // the "Landscape" box, read at every print
    std::vector<GridPrintColumn> columns;
};

enum class PrintOutcome {
    Printed,
    NoRows,  // nothing printed: the caller shows "Sin registros a imprimir"
    Stopped, // the user stopped the listing; the pages so far are shown
};

// The width in column units of a grid column: pixels / 40, integer division.
int columnUnitsOf(int widthPixels);

// What a cell prints: nothing for an empty value, "V" or "F" for a logical field, otherwise the
// field's plain text (dates as dd/mm/yyyy, numbers without thousands separators).
std::string gridCellText(const db::Field& field);

// Prints every row of the dataset from the first; the dataset is left on the row it was on.
// Landscape holds for every page of this listing only: the printer is back in portrait after
// it, also when the listing fails half way (the failure passes on, the job is dropped).
PrintOutcome printGrid(common::LinePrinter& printer, db::DataSet& data,
                       const GridPrintRequest& request);

} // namespace tesela::output::query

#pragma once
// The rows of the fee book "LIBRO DE HONORARIOS": its six columns, their titles, one receipt's
// two lines and the amounts of a total line. The monthly book and the annual one draw with
// them, so a receipt prints alike in both.

#include "taxdocs/fee_book.h"

#include <string>

namespace tesela::common {
class LinePrinter;
}

namespace tesela::taxdocs {

class FeeBookRows {
public:
    // `rateText`: the withholding rate of the column title "% 10,75".
    FeeBookRows(common::LinePrinter& printer, std::string rateText);

    void defineColumns();
    // The column titles with "C.Costo", then "Fecha" and "Profesional", bold between two rules.
    void columnTitles();
    void receipt(const FeeBookLine& line);
    // The amounts of a total line, whose label the caller placed.
    void amounts(double neto, double retention, double total);

private:
    common::LinePrinter& printer_;
    std::string rateText_;
};

} // namespace tesela::taxdocs

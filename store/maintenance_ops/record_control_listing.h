#pragma once
// "Imprime Control": the listing of how many rows each table of the company holds.

#include "store/catalog/record_control.h"

#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}

namespace tesela::store {

inline constexpr const char* kRecordControlMissing = "No existe o no se puede leer";

struct RecordControlHeading {
    std::string date;    // "15/03/2024"
    std::string company; // the company's name
};

// Title "Control de registro al : " + date, subtitle "Empresa : " + company, and one line per
// table and year under the columns "Archivo ", "Año " and "Cantidad de registros". A table
// that is missing or cannot be read says so instead of a count.
void printRecordControl(common::LinePrinter& printer, const RecordControlHeading& heading,
                        const std::vector<RecordCount>& counts);

} // namespace tesela::store

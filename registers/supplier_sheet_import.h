#pragma once
// "Lee Excel" of the suppliers: the worksheet "proveedores" read from row 2 down while column A
// holds something (A RUT, B name, C address, D expense account). Every row is checked before
// anything is written: the RUT validates, the name is given, D is empty or an imputable,
// enabled account, and the RUT is neither repeated in the sheet nor already a supplier. The
// rows that pass go in with their mirrors and an audit entry in one transaction; the others
// are reported with their sheet row and reason.

#include "common/access/current_user.h"

#include <string>
#include <string_view>
#include <vector>

namespace tesela::sheet {
class SheetData;
}
namespace tesela::store {
class TBD;
}

namespace tesela::registers {

inline constexpr std::string_view kSupplierSheetName = "proveedores";

struct SupplierSheetRefusal {
    int sheetRow = 0;   // as the spreadsheet numbers it, from 1
    std::string rut;    // column A as written
    std::string reason; // "Error en rut " + the cell...
    bool operator==(const SupplierSheetRefusal&) const = default;
};

struct SupplierImportOutcome {
    int stored = 0;
    std::vector<SupplierSheetRefusal> refused;
};

// Imports the sheet's suppliers (insert right). Engine failures while writing leave nothing
// written and propagate.
SupplierImportOutcome importSuppliers(store::TBD& bd, const common::CurrentUser& user,
                                      const sheet::SheetData& sheet);

// The lines the import result window shows.
std::vector<std::string> supplierImportReport(const SupplierImportOutcome& outcome);

} // namespace tesela::registers

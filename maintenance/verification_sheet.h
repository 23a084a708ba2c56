#pragma once
// "Lee Comprobante": one voucher from the worksheet "comprobante" of a workbook. The glosa is in
// cell (1, 5), the date, type and number in (2, 1), (2, 2) and (2, 3); from row 2 down to the
// first row whose column 1 is empty each row is a line (columns 4 to 10) and, when column 11 is
// given, its analysis row (columns 11 to 16). The whole sheet is read and checked before the
// working tables are touched, so a bad sheet leaves the voucher being entered as it was.

#include "platform/db/value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
}

namespace tesela::maintenance {

inline constexpr const char* kVoucherWorksheet = "comprobante";
inline constexpr const char* kSheetVoucherInEdit =
    "Hay un comprobante en edición. Termínelo antes de leer otro ";

struct SheetAnalysis {
    std::string tipoAuxiliar;
    std::string auxiliar;
    std::string tipoReferencia;
    double referencia = 0;
    std::optional<db::Date> fechaReferencia;
    std::optional<db::Date> fechaVencimiento;
};

struct SheetVoucherLine {
    std::string cuenta;
    std::string descripcion;
    std::string centroCosto;
    std::string glosa; // the expense item
    std::string documento;
    double debe = 0;
    double haber = 0;
    std::optional<SheetAnalysis> analysis;
};

struct SheetVoucher {
    std::string glosa;
    db::Date fecha;
    std::string tipo;
    std::int64_t folio = 0;
    std::vector<SheetVoucherLine> lines;
};

// Reads and checks the sheet: date in the process year, type "I", "E" or "T", a whole positive
// number, imputable accounts of the chart and numeric amounts. Any fault, an unreadable or
// hostile file or a missing worksheet raises UserError and nothing is changed.
SheetVoucher readSheetVoucher(store::TBD& bd, const std::filesystem::path& file);

// Whether a voucher with the sheet's date, number and type is stored already (the user is asked
// before it is replaced).
bool sheetVoucherStored(store::TBD& bd, const SheetVoucher& voucher);

// Refused (UserError) while voucher entry holds an unsaved voucher.
void refuseUnsavedVoucher(store::TBD& bd);

// Writes the voucher into the working tables and posts it, replacing a stored voucher of the
// same key only when `replace`; an unbalanced voucher is refused by posting and stays in the
// working tables. The memo lines: account + " " + description per row, then "FIN".
std::vector<std::string> loadSheetVoucher(store::TBD& bd, const SheetVoucher& voucher, bool replace,
                                          const common::CurrentUser* user = nullptr);

} // namespace tesela::maintenance

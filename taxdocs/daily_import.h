#pragma once
// "Desde Escel" of the daily receipts: a workbook whose first row holds titles and each further
// row one day of receipts, in fixed columns:
//   A Fecha, B Tipo (empty: BOLETA), C Sucursal, D Desde, E Hasta (empty: Desde), F Total,
//   G S/Boletas, H Exenta, I Cuenta (the income account of the day's net and exempt amount).
// Net and VAT come from the total by the entry's rules; the receipts account is the company's.
// Each row goes in with its item in one transaction of its own; a row that cannot go in is left
// out and listed with the reason, never silently.

#include "common/core/peso_rounding.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::sheet {
class SheetData;
}
namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

struct DailyImportContext {
    int year = 0; // the process month: rows of another month are left out
    int month = 0;
    std::string receiptsAccount;
    std::vector<std::string> receiptTypes{"BOLETA", "BOLEXENTA"};
    common::ExactDecimal vatRate{19, 0};
};

struct DailyImportResult {
    int stored = 0;
    std::vector<std::string> skipped; // "Línea 4 : ..." one per row left out

    // The lines of ImportResultWindow: what went in, then every row left out.
    std::vector<std::string> reportLines() const;
};

// The layout, as the button's tooltip states it.
std::string dailySheetLayoutHint();

// Needs the insert right and the receipts account.
DailyImportResult importDailySheet(store::TBD& bd, const common::CurrentUser& user,
                                   const DailyImportContext& context,
                                   const sheet::SheetData& sheet);
// Reads the workbook's first sheet and imports it; a damaged file raises UserError.
DailyImportResult importDailyWorkbook(store::TBD& bd, const common::CurrentUser& user,
                                      const DailyImportContext& context,
                                      const std::filesystem::path& file);

} // namespace tesela::taxdocs

#pragma once
// "Desde Escel": fee receipts read from a workbook. The first row holds the column names (any
// order, case ignored): tipodocumento, Documento, Rut, Nombre, Fecha, FechaVencimiento, Neto,
// ValorIva, Total, Cuenta, CuentaGasto, Descripcion, CentroCosto, Item. One receipt a row, with
// one expense line of the gross on CuentaGasto. Missing retention and net payable are computed
// from the company's rate; a missing type is "BELECTRON"; a missing Cuenta is the chart's one
// "Honorarios por Pagar" account; an unknown fee earner is registered with Nombre. Each row is
// stored as "&Acepta" stores it (its own transaction); a row that fails is left out and named.
// "A Escel" writes the month's grid under the same names for the header columns (a sheet it
// wrote reads back once a CuentaGasto column is added).

#include "platform/sheet/sheet_data.h"
#include "taxdocs/document_import.h"
#include "taxdocs/fee_receipt.h"

#include <filesystem>
#include <string>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

struct FeeImportContext {
    int year = 0; // the process month: receipts dated in another month are left out
    int month = 0;
    FeeRate rate;
};

// The tooltip of "Desde Escel".
std::string feeWorkbookLayoutHint();

ImportResult importFeeSheet(store::TBD& bd, const common::CurrentUser& user,
                            const FeeImportContext& context, const sheet::SheetData& sheet);
ImportResult importFeeWorkbook(store::TBD& bd, const common::CurrentUser& user,
                               const FeeImportContext& context, const std::filesystem::path& file);

// The lines of ImportResultWindow.
std::vector<std::string> feeImportReportLines(const ImportResult& result);

} // namespace tesela::taxdocs

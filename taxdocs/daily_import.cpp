/*
 * Turns the rows of a spreadsheet into daily receipt rows and stores them one by one.
 * importDailyWorkbook reads the file and hands its data to importDailySheet, which skips the title
 * row and blank rows, builds each remaining row with rowOf and passes it to storeDailyRow. A
 * UserError from either step becomes a line in the result and the loop goes on; any other
 * exception ends the import.
 */
#include "taxdocs/daily_import.h"

#include "common/access/current_user.h"
#include "common/core/date_text.h"
#include "common/core/number_parse.h"
#include "common/core/user_error.h"
#include "platform/sheet/sheet_data.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "platform/text/trim.h"
#include "taxdocs/daily_receipt.h"
#include "taxdocs/daily_receipt_store.h"

#include <algorithm>
#include <cmath>

namespace tesela::taxdocs {

namespace {

// The order is the sheet's own, counted from 0: kFecha is column A and kCuenta, 8, is column I.
// Inserting a name shifts all that follow.
enum Column { kFecha, kTipo, kSucursal, kDesde, kHasta, kTotal, kSinBoletas, kExenta, kCuenta };

std::string textAt(const sheet::SheetData& sheet, int row, int column) {
    return std::string(text::trimmed(sheet::cellText(sheet.cell(row, column))));
}

// A numeric cell is taken as it is, unless it is NaN or infinite; any other cell is parsed from
// its trimmed text. The caption names the column in the error that the report shows.
double numberAt(const sheet::SheetData& sheet, int row, int column, const char* caption) {
    const sheet::SheetCell& cell = sheet.cell(row, column);
    if (const auto* d = std::get_if<double>(&cell)) {
        if (!std::isfinite(*d))
            common::raiseUserError(std::string(caption) + " no es un número");
        return *d;
    }
    const auto parsed = common::parseChileanNumber(textAt(sheet, row, column));
    if (!parsed)
        common::raiseUserError(std::string(caption) + " no es un número");
    return *parsed;
}

// Accepts a real date cell or a date typed as text; an empty result makes rowOf refuse the row.
std::optional<db::Date> dateAt(const sheet::SheetData& sheet, int row) {
    if (const auto* d = std::get_if<sheet::SheetDate>(&sheet.cell(row, kFecha)))
        return db::Date::make(d->year, d->month, d->day);
    return common::dateFromText(textAt(sheet, row, kFecha));
}

// Raw values are read and checked first, because the split needs type, total and S/Boletas, and
// the item needs the resulting net. At 19 %, a BOLETA with total 11900, S/Boletas 0 and Exenta
// 1000 gives net 10000, VAT 1900 and an item of 11000.
DailyReceiptRow rowOf(const sheet::SheetData& sheet, int r, const DailyImportContext& context) {
    DailyReceiptRow row;
    row.fecha = dateAt(sheet, r);
    if (!row.fecha)
        common::raiseUserError("Fecha inválida");
    row.tipo = textAt(sheet, r, kTipo);
    if (row.tipo.empty())
        row.tipo = std::string(kReceiptType);
    // The comparison is exact, including case, and the default type must be in the list too.
    if (std::find(context.receiptTypes.begin(), context.receiptTypes.end(), row.tipo) ==
        context.receiptTypes.end())
        common::raiseUserError("Tipo de documento no definido : " + row.tipo);
    row.sucursal = textAt(sheet, r, kSucursal);
    row.desde = numberAt(sheet, r, kDesde, "Desde");
    // An empty Hasta means a single receipt, so dailyRangeLeft later counts 1.
    row.hasta = textAt(sheet, r, kHasta).empty() ? row.desde : numberAt(sheet, r, kHasta, "Hasta");
    row.monto = numberAt(sheet, r, kTotal, "Total");
    row.valor2 = numberAt(sheet, r, kSinBoletas, "S/Boletas");
    // Rounded here because dailyTotalLeft rounds the total and S/Boletas but not the exempt
    // amount.
    row.valor3 = common::wholePesos(numberAt(sheet, r, kExenta, "Exenta"));
    if (row.monto < 0 || row.valor2 < 0 || row.valor3 < 0)
        common::raiseUserError("Montos negativos");
    row.cuenta = context.receiptsAccount;
    // The process month comes from the context, not from the row's date.
    row.anoProceso = context.year;
    row.mesProceso = context.month;
    dailyTotalLeft(row, context.vatRate);
    dailyRangeLeft(row);
    row.items.push_back(
        {textAt(sheet, r, kCuenta), "Ventas del día", "", "", 0, 0, row.neto + row.valor3});
    return row;
}

bool blankRow(const sheet::SheetData& sheet, int row) {
    return sheet.storedCellsOfRow(row).empty();
}

} // namespace

std::vector<std::string> DailyImportResult::reportLines() const {
    std::vector<std::string> lines = {"Lista la Importación de Boletas de Ventas",
                                      "Registros ingresados : " + std::to_string(stored)};
    if (!skipped.empty())
        lines.push_back("Líneas no ingresadas : " + std::to_string(skipped.size()));
    lines.insert(lines.end(), skipped.begin(), skipped.end());
    return lines;
}

std::string dailySheetLayoutHint() {
    return "Planilla con una fila de títulos y una fila por día de boletas: A Fecha, B Tipo "
           "(vacío: BOLETA), C Sucursal, D Desde, E Hasta, F Total, G S/Boletas, H Exenta, "
           "I Cuenta de venta. Neto e I.V.A. se calculan del total.";
}

DailyImportResult importDailySheet(store::TBD& bd, const common::CurrentUser& user,
                                   const DailyImportContext& context,
                                   const sheet::SheetData& sheet) {
    // Checked here as well as in importDailyWorkbook, since callers can enter through either
    // function.
    user.requireRight(common::Right::Insert);
    if (text::trimmed(context.receiptsAccount).empty())
        common::raiseUserError("No existe cuenta Boletas a Clientes definida en Parámetros ");
    DailyImportResult result;
    for (int r = 1; r < sheet.rowCount(); ++r) {
        if (blankRow(sheet, r))
            continue;
        try {
            // The count rises only once storing has returned, so a refused row appears in skipped
            // alone.
            storeDailyRow(bd, user, rowOf(sheet, r, context), std::nullopt);
            ++result.stored;
        } catch (const common::UserError& error) {
            // r counts from 0, so r = 3 is reported as "Línea 4", the number seen in the sheet.
            result.skipped.push_back("Línea " + std::to_string(r + 1) + " : " +
                                     std::string(text::trimmed(error.what())));
        }
    }
    return result;
}

DailyImportResult importDailyWorkbook(store::TBD& bd, const common::CurrentUser& user,
                                      const DailyImportContext& context,
                                      const std::filesystem::path& file) {
    user.requireRight(common::Right::Insert);
    sheet::SheetData data;
    try {
        // The try covers just the reading; errors of the import itself pass through unchanged.
        data = sheet::readSheet(file, "");
    } catch (const sheet::SheetError& error) {
        common::raiseUserError(error.what());
    }
    return importDailySheet(bd, user, context, data);
}

} // namespace tesela::taxdocs

/*
 * Copies the grid rows into a table of texts under a title row, and names the kind of each of its
 * seven columns in the same order.
 */
#include "vouchers/auxiliary_grid_sheet.h"

namespace tesela::vouchers {

namespace {

std::string figure(const std::optional<double>& amount) {
    // Digits go out ungrouped, 1234 as "1234"; an absent amount stays empty while a zero gives
    // "0".
    return amount ? plainNumber(*amount) : std::string();
}

} // namespace

common::StringGrid analysisGridSheet(const std::vector<AnalysisGridRow>& rows) {
    common::StringGrid sheet{{"Tipo", "Documento - Vencimiento", "Comprobante", "Descripción",
                              "Debe", "Haber", "Saldo"}};
    for (const AnalysisGridRow& row : rows)
        sheet.push_back({row.tipo, row.documento, row.comprobante, row.descripcion,
                         figure(row.debe), figure(row.haber), figure(row.saldo)});
    return sheet;
}

std::vector<std::string> analysisGridSheetKinds() {
    return {"ftString", "ftString", "ftString", "ftString", "ftFloat", "ftFloat", "ftFloat"};
}

} // namespace tesela::vouchers

#pragma once
// The daily sales book: "LIBRO DE VENTAS DIARIAS" (rows centralized) and "LIBRO DE VENTAS
// DIARIAS SIN CENTRALIZAR", one line per day row, grouped by type and branch with a total per
// group, the grand totals and the count of rows.

#include "taxdocs/daily_receipt.h"
#include "taxdocs/daily_receipt_store.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class AuditLog;
class TBD;
} // namespace tesela::store

namespace tesela::taxdocs {

struct DailyBookRequest {
    bool centralized = true; // the book; false: the rows not yet centralized
    DailyMonth month;        // with the branch while the filter is shown
};

struct DailyBookSums {
    double receipts = 0; // Valor1
    double exento = 0;
    double neto = 0;
    double iva = 0;
    double bruto = 0; // Monto
    double sinBoletas = 0;

    void add(const DailyReceiptRow& row);
};

struct DailyBookTotals {
    DailyBookSums grand;
    int rows = 0;
};

std::string dailyBookTitle(bool centralized);
// "Mes de Marzo de 2024".
std::string dailyBookSubtitle(int year, int month);

// The month's rows the book takes, in the book's order (type, branch, day).
std::vector<DailyReceiptRow> readDailyBookRows(store::TBD& bd, const DailyBookRequest& request);

// Prints the rows as one job of `printer`, whose paper mode the caller set with the paper
// question; writes the audit entry when `audit` is given.
DailyBookTotals printDailyBook(common::LinePrinter& printer, const DailyBookRequest& request,
                               const std::vector<DailyReceiptRow>& rows, store::AuditLog* audit);

} // namespace tesela::taxdocs

#pragma once
// A day of sales receipts ("boletas") of one type and branch: the range of receipt numbers, the
// day's total and its split into net and VAT, and the item lines that say on which income
// accounts the net falls. Held in memory while it is typed; "&Acepta" stores it whole.

#include "common/core/peso_rounding.h"
#include "platform/db/value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::taxdocs {

inline constexpr std::string_view kReceiptType = "BOLETA";
inline constexpr std::string_view kExemptReceiptType = "BOLEXENTA";

struct DailyReceiptItem {
    std::string cuenta;
    std::string descripcion;
    std::string centroCosto;
    std::string item; // expense item
    double cantidad = 0;
    double precioU = 0;
    double monto = 0;

    // A grid row opened and left without anything in it.
    bool blank() const;

    bool operator==(const DailyReceiptItem&) const = default;
};

// The stored row's key (and its items' link): day, type, branch and first receipt number.
struct DailyReceiptKey {
    db::Date fecha;
    std::string tipo;
    std::string sucursal;
    double desde = 0;

    bool operator==(const DailyReceiptKey&) const = default;
};

struct DailyReceiptRow {
    std::optional<db::Date> fecha;
    std::string tipo = std::string(kReceiptType);
    std::string sucursal;
    double desde = 0;
    double hasta = 0;
    double valor1 = 0; // number of receipts
    double monto = 0;  // "&Total": the day's receipts
    double valor2 = 0; // "S/Boletas": sales without receipts
    double valor3 = 0; // "&Exenta"
    double neto = 0;
    double iva = 0;
    std::string cuenta; // the receipts account
    double procesado = 0;
    int anoProceso = 0;
    int mesProceso = 0;
    std::vector<DailyReceiptItem> items;

    DailyReceiptKey key() const { return {fecha.value_or(db::Date{}), tipo, sucursal, desde}; }
    bool centralized() const { return procesado > 0; }
    double itemsTotal() const;

    bool operator==(const DailyReceiptRow&) const = default;
};

// The gross amount's divisor of a receipt type: 1 + the VAT rate for taxed receipts, 1 for
// "BOLEXENTA".
bool receiptTypeIsTaxed(std::string_view tipo);

// round(gross / (1 + rate / 100)), halves up, on exact decimals: 11 900 at "19" is 10 000.
double netOfGross(double gross, const common::ExactDecimal& vatRate);

// Leaving "&Total" or "S/Boletas": both to whole pesos, then `Neto` from `Monto` + `Valor2` with
// the type's divisor and `Iva` the rest.
void dailyTotalLeft(DailyReceiptRow& row, const common::ExactDecimal& vatRate);
// Leaving the VAT edit: to whole pesos, then `Neto` = `Monto` + `Valor2` − `Iva`.
void dailyVatLeft(DailyReceiptRow& row);
// Leaving "&Exenta": to whole pesos.
void dailyExemptLeft(DailyReceiptRow& row);
// Leaving "&Hasta": the number of receipts of the range.
void dailyRangeLeft(DailyReceiptRow& row);

// The notes "&Detalles" shows when the split does not add up (empty when it does).
std::vector<std::string> dailySplitNotes(const DailyReceiptRow& row);

// "Ingresa  BOLVENTAS  1001 1250" and the like.
std::string dailyAuditText(std::string_view action, const DailyReceiptRow& row);

// Messages of the daily rows.
inline constexpr const char* kDailyRowExists = " Boleta(s) de Ventas YA existe(n) ";
inline constexpr const char* kDailyRowMissing = " Boleta(s) de Ventas NO existe(n) ";
inline constexpr const char* kDailyRowCentralized = "Rango Boleta de Ventas YA Centralizadas";
inline constexpr const char* kDailyItemsMismatch = "SUMA DE MONTOS es distinto al NETO ";
inline constexpr const char* kDailyNoFirstNumber = "Ingrese Número Incial de Boletas ";
inline constexpr const char* kDailyNoAccount = "Ingrese cuenta contable";
inline constexpr const char* kDailyNoRowsInMonth = " No existen Boletas de Ventas en el Mes";

} // namespace tesela::taxdocs

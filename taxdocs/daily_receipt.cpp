/*
 * Derives the dependent amounts of a daily receipt row in whole pesos. Each of the "Left"
 * functions recomputes what follows from the field it is named for, changing the row in place. The
 * net is worked out in integers, and VAT is the remainder, so the two add up to the gross.
 */
#include "taxdocs/daily_receipt.h"

#include "platform/text/trim.h"
#include "taxdocs/document_store.h"

#include <cmath>

namespace tesela::taxdocs {

namespace {

__int128 power10(int exponent) {
    __int128 p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

// numerator / denominator to the nearest whole number, halves away from zero.
__int128 roundedQuotient(__int128 numerator, __int128 denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const __int128 magnitude = negative ? -numerator : numerator;
    // Adding half the denominator before truncating rounds halves up: 5 / 2 becomes (10 + 2) / 4 =
    // 3. Working on the magnitude makes -5 / 2 give -3.
    const __int128 q = (2 * magnitude + denominator) / (2 * denominator);
    return negative ? -q : q;
}

} // namespace

bool DailyReceiptItem::blank() const {
    return text::trimmed(cuenta).empty() && text::trimmed(descripcion).empty() && cantidad == 0 &&
           precioU == 0 && monto == 0;
}

double DailyReceiptRow::itemsTotal() const {
    double sum = 0;
    for (const DailyReceiptItem& i : items)
        sum += i.monto;
    return sum;
}

// Any type other than the exempt one counts as taxed, an empty one included.
bool receiptTypeIsTaxed(std::string_view tipo) {
    return text::trimmed(tipo) != kExemptReceiptType;
}

double netOfGross(double gross, const common::ExactDecimal& vatRate) {
    // gross × 100·10^s / (100·10^s + mantissa), the rate being mantissa × 10^-s.
    const __int128 scale = power10(vatRate.scale) * 100;
    // Integers avoid binary fractions: at 19 %, 1000 pesos give 100000 / 119 = 840.34, so 840.
    const auto pesos = static_cast<__int128>(std::llround(common::wholePesos(gross)));
    return static_cast<double>(roundedQuotient(pesos * scale, scale + vatRate.mantissa));
}

void dailyTotalLeft(DailyReceiptRow& row, const common::ExactDecimal& vatRate) {
    row.monto = common::wholePesos(row.monto);
    row.valor2 = common::wholePesos(row.valor2);
    const double gross = row.monto + row.valor2;
    row.neto = receiptTypeIsTaxed(row.tipo) ? netOfGross(gross, vatRate) : gross;
    // Subtracted rather than computed from the rate, so no peso is lost: 1000 splits into 840 and
    // 160.
    row.iva = gross - row.neto;
}

// The opposite direction: the VAT stands as entered, rounded, and the net absorbs the difference.
void dailyVatLeft(DailyReceiptRow& row) {
    row.iva = common::wholePesos(row.iva);
    row.neto = row.monto + row.valor2 - row.iva;
}

void dailyExemptLeft(DailyReceiptRow& row) {
    row.valor3 = common::wholePesos(row.valor3);
}

void dailyRangeLeft(DailyReceiptRow& row) {
    // Both ends count: 101 to 150 is 50 receipts.
    row.valor1 = row.hasta - row.desde + 1;
}

std::vector<std::string> dailySplitNotes(const DailyReceiptRow& row) {
    std::vector<std::string> notes;
    if (!receiptTypeIsTaxed(row.tipo) &&
        row.iva != common::wholePesos(row.valor2 + row.monto - row.neto))
        notes.emplace_back("Valor calculado del I.V.A. es distinto a Valor ingresado");
    if (row.neto + row.iva != row.valor2 + row.monto)
        notes.emplace_back("NETO + VALOR I.V.A.  es distinto al valor MONTO ");
    return notes;
}

std::string dailyAuditText(std::string_view action, const DailyReceiptRow& row) {
    return std::string(action) + "  BOLVENTAS  " + numberText(row.desde) + " " +
           numberText(row.hasta);
}

} // namespace tesela::taxdocs

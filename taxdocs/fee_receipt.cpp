/*
 * Holds the arithmetic and the checks of a fee receipt, with no database access. A rate or factor
 * is parsed once into an exact decimal, and the amounts are then derived from it and rounded to
 * whole pesos. Checks that block raise a user error, while doubtful amounts come back as warnings.
 */
#include "taxdocs/fee_receipt.h"

#include "common/core/user_error.h"
#include "platform/text/trim.h"
#include "store/parameters/company_parameters.h"

#include <cstdio>

namespace tesela::taxdocs {

namespace {

// Zero-padded year, month and day make text order equal date order: "20240305" sorts before
// "20240310".
std::string compactDate(const db::Date& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

} // namespace

// Cost centre and expense item do not count: a row with only those filled is still blank.
bool FeeItem::blank() const {
    return text::trimmed(cuenta).empty() && text::trimmed(descripcion).empty() && monto == 0;
}

double FeeReceipt::itemsTotal() const {
    double sum = 0;
    for (const FeeItem& item : items)
        sum += item.monto;
    return sum;
}

FeeRate FeeRate::fromText(std::string_view text) {
    const auto rate = common::ExactDecimal::fromText(text);
    if (!rate)
        common::raiseUserError("Error en Ret. Honorarios, Ver parámetros");
    return {*rate, std::string(text::trimmed(text))};
}

FeeRate FeeRate::of(const store::CompanyParameters& parameters) {
    return fromText(parameters.vouchers.withholdingRateText);
}

double feeRetention(double gross, const FeeRate& rate) {
    return common::percentOf(gross, rate.rate);
}

// The gross is rounded first because the retention is computed from it: 100 000 at 10,75 gives 10
// 750 withheld and 89 250 payable.
void grossLeft(FeeReceipt& receipt, const FeeRate& rate) {
    receipt.neto = common::wholePesos(receipt.neto);
    receipt.valorIva = feeRetention(receipt.neto, rate);
    receipt.total = receipt.neto - receipt.valorIva;
}

// The entered retention is kept rather than recomputed: 10 000 on a gross of 100 000 leaves 90
// 000.
void retentionLeft(FeeReceipt& receipt) {
    receipt.valorIva = common::wholePesos(receipt.valorIva);
    receipt.total = receipt.neto - receipt.valorIva;
}

// Stops at the first error, so the order of the tests decides which message appears.
std::vector<std::string> checkFeeDetails(const FeeReceipt& receipt, const FeeRate& rate) {
    if (text::trimmed(receipt.rut).empty())
        common::raiseUserError("Identifique el documento con PROFESIONAL - NUMERO ");
    if (receipt.documento == 0)
        common::raiseUserError("Ingrese Número de Documento ");
    if (text::trimmed(receipt.cuenta).empty())
        common::raiseUserError("Ingrese cuenta contable");
    if (!receipt.fecha)
        common::raiseUserError("Ingrese fecha de Documento ");
    std::vector<std::string> warnings;
    if (receipt.valorIva != feeRetention(receipt.neto, rate))
        warnings.push_back("BRUTO * " + rate.text + " es distinto a Valor del % Retención");
    if (receipt.total != receipt.neto - receipt.valorIva)
        warnings.push_back("NETO - VALOR es distinto al valor TOTAL ");
    // Equal dates pass. An error here discards the warnings gathered above, since the function
    // does not return.
    if (receipt.vencimiento && compactDate(*receipt.vencimiento) < compactDate(*receipt.fecha))
        common::raiseUserError("Fecha Vencimiento NO debe ser anterior a Fecha Documento");
    return warnings;
}

// Compares exactly, so the lines should be in whole pesos already; storeFeeReceipt rounds them
// before calling this.
void checkFeeAcceptance(const FeeReceipt& receipt) {
    if (receipt.itemsTotal() != receipt.neto)
        common::raiseUserError("SUMA DE MONTOS es distinto al NETO ");
}

FeeFactors feeFactorsOf(const std::array<std::string, 12>& texts, const std::string& message) {
    FeeFactors factors;
    for (std::size_t month = 0; month < texts.size(); ++month) {
        const auto factor = common::ExactDecimal::fromText(texts[month]);
        if (!factor)
            common::raiseUserError(message);
        factors[month] = *factor;
    }
    return factors;
}

// The product is formed in decimals before rounding, so a binary fraction cannot tip a half: 10 at
// 1,05 is exactly 10,5 and gives 11.
double adjustedAmount(double amount, const common::ExactDecimal& factor) {
    return common::roundedProduct(common::ExactDecimal::fromDouble(amount), factor);
}

} // namespace tesela::taxdocs

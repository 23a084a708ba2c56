#pragma once
// The amounts of a document as each field is left, and the checks of "&Detalles" and
// "&Acepta": errors raise UserError with the window's message, warnings are handed back for the
// window to show and never stop the entry.

#include "common/core/peso_rounding.h"
#include "taxdocs/tax_document.h"

#include <string>
#include <string_view>
#include <vector>

namespace tesela::store {
struct CompanyParameters;
}

namespace tesela::taxdocs {

// The company's rates, read as exact decimals from their texts.
struct TaxRates {
    common::ExactDecimal vat{19, 0};
    common::ExactDecimal ila{205, 1};
    bool ilaOnSales = false;
    std::string vatText = "19"; // the VAT label reads it + " % I.V.A."

    static TaxRates of(const store::CompanyParameters& parameters);
};

// Leaving "NETO": the net to whole pesos, then its VAT and, when the company keeps I.L.A. on
// its sales, its I.L.A.
void netLeft(TaxDocument& document, const TaxRates& rates);
// Leaving the VAT: to whole pesos, then the total of the amounts.
void vatLeft(TaxDocument& document);
// Leaving "EXENTO", "TOTAL" or "&IMPUESTOS": to whole pesos only.
void amountLeft(double& amount);

// The VAT the net calls for.
double expectedVat(const TaxDocument& document, const TaxRates& rates);
// Neto + ValorIva + Exento + the other taxes.
double sumOfAmounts(const TaxDocument& document);

// "Identifique el documento con CLIENTE - TIPO DOCUMENTO - NUMERO " (PROVEEDOR for purchases)
// unless RUT, type and number are all given.
void checkIdentification(TaxBook book, std::string_view rut, std::string_view tipo,
                         std::string_view numberText);
// "&Detalles" after the identification: errors in the window's order; the warnings.
std::vector<std::string> checkDetails(const TaxDocument& document, const TaxRates& rates);
// "&Acepta": the reference invoice, the total and the sum of the items.
void checkAcceptance(const TaxDocument& document);

// The messages the checks use, for the windows that repeat them.
inline constexpr const char* kReferenceMissing = "Debe Ingresar Factura de Referencia";
inline constexpr const char* kAccountUndefined = "Cuenta Contable No Definida";
inline constexpr const char* kDueBeforeDate =
    "Fecha Vencimiento NO debe ser anterior a Fecha Documento";

} // namespace tesela::taxdocs

/*
 * Derives the amounts of a tax document as its fields are left and checks the document at two
 * stages of its entry. All functions work on the caller's document and keep no state. netLeft
 * produces the VAT and vatLeft the total, and both check stages compare that total with the same
 * sumOfAmounts. Amounts are compared exactly, so they should already be whole pesos when a check
 * runs.
 */
#include "taxdocs/document_checks.h"

#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "platform/text/trim.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/document_types.h"

namespace tesela::taxdocs {

namespace {

// The text is preferred because it gives the rate as an exact decimal; the double is used only
// when the text cannot be read as one.
common::ExactDecimal rateOf(const std::string& text, double fallback) {
    if (auto exact = common::ExactDecimal::fromText(text))
        return *exact;
    return common::ExactDecimal::fromDouble(fallback);
}

bool sales(const TaxDocument& document) {
    return document.book == TaxBook::Sales;
}

} // namespace

TaxRates TaxRates::of(const store::CompanyParameters& parameters) {
    TaxRates rates;
    rates.vatText = parameters.vouchers.vatRateText;
    rates.vat = rateOf(parameters.vouchers.vatRateText, parameters.vatRate);
    rates.ila = rateOf(parameters.documents.ilaRateText, parameters.ilaRate);
    rates.ilaOnSales = parameters.documents.ilaOnSales;
    return rates;
}

// The net is rounded first because the taxes are computed from it: 10 000 at 19 gives a VAT of 1
// 900. The total is not touched until vatLeft.
void netLeft(TaxDocument& document, const TaxRates& rates) {
    document.neto = common::wholePesos(document.neto);
    document.valorIva = common::percentOf(document.neto, rates.vat);
    if (sales(document) && rates.ilaOnSales)
        document.imp1 = common::percentOf(document.neto, rates.ila);
}

// Keeps a VAT typed by hand and only rounds it: 10 000 net, 1 900 VAT and 500 exempt make a total
// of 12 400.
void vatLeft(TaxDocument& document) {
    document.valorIva = common::wholePesos(document.valorIva);
    document.total = sumOfAmounts(document);
}

void amountLeft(double& amount) {
    amount = common::wholePesos(amount);
}

double expectedVat(const TaxDocument& document, const TaxRates& rates) {
    return common::percentOf(document.neto, rates.vat);
}

double sumOfAmounts(const TaxDocument& document) {
    return document.neto + document.valorIva + document.exento + document.otherTaxes();
}

void checkIdentification(TaxBook book, std::string_view rut, std::string_view tipo,
                         std::string_view numberText) {
    if (text::trimmed(rut).empty() || text::trimmed(tipo).empty() ||
        text::trimmed(numberText).empty())
        common::raiseUserError(book == TaxBook::Sales
                                   ? "Identifique el documento con CLIENTE - TIPO DOCUMENTO - "
                                     "NUMERO "
                                   : "Identifique el documento con PROVEEDOR - TIPO DOCUMENTO - "
                                     "NUMERO ");
}

std::vector<std::string> checkDetails(const TaxDocument& document, const TaxRates& rates) {
    if (document.numero == 0)
        common::raiseUserError("Ingrese Número de Documento ");
    if (text::trimmed(document.cuenta).empty())
        common::raiseUserError("Ingrese cuenta contable");
    // A sales document without a date passes this check.
    if (!sales(document) && !document.fecha)
        common::raiseUserError("Ingrese Fecha de Documento ");
    std::vector<std::string> warnings;
    // Only a warning, so a VAT that differs from the computed one can still be entered.
    if (document.valorIva != expectedVat(document, rates))
        warnings.emplace_back("NETO * %iva es distinto a Valor del I.V.A.");
    if (document.total != sumOfAmounts(document))
        warnings.emplace_back(sales(document)
                                  ? "NETO + VALOR I.V.A.  +  EXENTO es distinto al valor TOTAL "
                                  : "NETO + VALOR I.V.A. + EXENTO + IMPUESTOS es distinto al valor "
                                    "TOTAL ");
    // Needs both dates, and equal dates pass. Raising here discards the warnings gathered so far.
    if (document.fecha && document.vencimiento && *document.fecha > *document.vencimiento)
        common::raiseUserError(kDueBeforeDate);
    return warnings;
}

void checkAcceptance(const TaxDocument& document) {
    // Which types need a reference depends on the book; a Factura of 0 means none was given.
    const bool needsReference =
        sales(document) ? isSalesCreditNote(document.tipo) : purchaseNeedsReference(document.tipo);
    if (needsReference && document.factura == 0)
        common::raiseUserError(kReferenceMissing);
    // The mismatch that checkDetails only warns about stops the document here.
    if (document.total != sumOfAmounts(document))
        common::raiseUserError(sales(document)
                                   ? "TOTAL  es distinto  a  NETO + EXENTO + IVA"
                                   : "TOTAL  es distinto  a  NETO + EXENTO + IMPUESTO + IVA");
    // The items carry everything but the VAT: 10 000 net and 500 exempt need items of 10 500.
    const double items = document.itemsTotal();
    if (document.neto + document.exento + document.otherTaxes() != items)
        common::raiseUserError(
            sales(document)
                ? std::string("SUMA DE MONTOS es distinto al NETO + EXENTO + IMP")
                : "SUMA DE MONTOS ( " + common::formatNumber(items, common::kListingFormat) +
                      " )  es distinto al NETO + EXENTO + IMPUESTO ");
}

} // namespace tesela::taxdocs

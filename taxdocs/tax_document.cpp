/*
 * Works out amounts from a document's item lines: each line is rounded on its own before the sum,
 * so itemsTotal() adds rounded pesos, not raw products.
 */
#include "taxdocs/tax_document.h"

#include "common/core/peso_rounding.h"
#include "platform/text/trim.h"

namespace tesela::taxdocs {

double DocumentItem::total() const {
    return common::lineTotal(cantidad, precioUnitario);
}

bool DocumentItem::blank() const {
    return text::trimmed(cuenta).empty() && text::trimmed(descripcion).empty() && cantidad == 0 &&
           precioUnitario == 0;
}

double TaxDocument::itemsTotal() const {
    double sum = 0;
    for (const DocumentItem& item : items)
        sum += item.total();
    return sum;
}

} // namespace tesela::taxdocs

#include "taxdocs/tax_document.h"

#include "platform/text/trim.h"
#include "taxdocs/peso_rounding.h"

namespace tesela::taxdocs {

double DocumentItem::total() const {
    return lineTotal(cantidad, precioUnitario);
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

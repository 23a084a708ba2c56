#pragma once
// What the printed invoice shows of one sales document: the stored header of FacVentas with the
// customer's data, the branch name and the total in words, and its items with their totals,
// each value under the field name the layout uses.

#include "platform/db/value.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

// Field names compare without case, as the engine's do.
struct FieldNameLess {
    bool operator()(std::string_view a, std::string_view b) const;
    using is_transparent = void;
};

using InvoiceValues = std::map<std::string, db::Value, FieldNameLess>;

struct InvoiceData {
    InvoiceValues header;
    std::vector<InvoiceValues> items; // in entry order (Corr)
};

// The customer's data a layout may place, by the names the layout grid offers, with the field
// of tabClientes each one comes from.
struct CustomerLookup {
    std::string_view name;
    std::string_view customerField;
};
inline constexpr CustomerLookup kCustomerLookups[] = {
    {"Nombre", "Nombre"}, {"RazonSocial", "Empresa"}, {"Direccion", "Direccion"}, {"Giro", "Giro"},
    {"Comuna", "Comuna"}, {"Ciudad", "Ciudad"},       {"Telefono", "Telefonos"},
};
// The branch's name (the cost centre of `Vendedor`) and the total in words.
inline constexpr std::string_view kBranchName = "centrocosto";
inline constexpr std::string_view kAmountInWords = "MontoEscrito";

// An item's total: whole pesos, a fraction of 50 centavos or more going up, as the document's
// totals are rounded (3 x 333,5 -> 1.001).
double itemTotal(double cantidad, double precioUnitario);
// The text after the first blank of an item's description (its name, after the RUT).
std::string secondDescription(std::string_view descripcion);

// The stored document (tipoDocumento, numero) of the open company. A customer or branch that is
// not on its register leaves its fields empty. UserError when the document does not exist.
InvoiceData readSalesInvoice(store::TBD& bd, const std::string& tipoDocumento, double numero);

} // namespace tesela::taxdocs

#pragma once
// The stored names of a book's tables, quoted for SQL, for the operations that work on them
// inside one transaction of the company folder.

#include "taxdocs/tax_book.h"

#include <string>

namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

struct BookSql {
    std::string headers;   // FacVentas, facCompras
    std::string items;     // facVentasIt, facComprasIt
    std::string registers; // tabClientes, tabProveedores
};

BookSql bookSql(store::TBD& bd, TaxBook book);

} // namespace tesela::taxdocs

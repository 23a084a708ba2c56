#pragma once
// The two books of tax documents: sales (FacVentas, items linked by type and number) and
// purchases (facCompras, items linked by supplier, type and number).

#include <string_view>

namespace tesela::taxdocs {

enum class TaxBook { Sales, Purchases };

struct BookTables {
    std::string_view database;  // VENTAS or COMPRAS
    std::string_view headers;   // FacVentas, facCompras
    std::string_view items;     // facVentasIt, facComprasIt
    std::string_view registers; // tabClientes, tabProveedores
};

BookTables tablesOf(TaxBook book);

} // namespace tesela::taxdocs

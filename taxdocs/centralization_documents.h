#pragma once
// The documents a centralization takes, read from the four books that centralize into vouchers:
// sales (FacVentas), purchases (facCompras), fee receipts (bolhonorarios) and daily sales
// receipts (BolVentas), each with its item lines. Only documents of the month not yet
// centralized (`Procesado` <= 0) are read.

#include "platform/db/value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class Connection;
}
namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

enum class CentralizedBook { Sales, Purchases, FeeReceipts, DailySales };

// The month's "&Centraliza" takes every pending document; the selective windows only those
// marked `Considerar` = "S" of the types they list.
enum class CentralizationRun { Month, Selective };

struct CentralizationItem {
    std::string cuenta;
    std::string descripcion;
    std::string centroCosto;
    std::string itemGasto;
    double cantidad = 0;
    double total = 0; // sales and purchases: round(Cantidad × PrecioUnitario); others: Monto
};

struct CentralizationDocument {
    std::vector<db::Value> key; // the stored key, in the order of keyFieldsOf(book)
    std::string tipo;
    double numero = 0; // daily receipts: Desde
    std::string rut;
    std::string nombre; // of the customer, supplier or fee earner
    std::optional<db::Date> fecha;
    std::optional<db::Date> vencimiento;
    std::string cuenta;
    double neto = 0;
    double exento = 0;
    double otherTaxes = 0; // sales imp1 (I.L.A.), purchases Impuestos
    double valorIva = 0;   // daily receipts: Iva
    double total = 0;      // daily receipts: Monto
    double correlativo = 0;
    // Daily receipts only.
    double hasta = 0;
    double sinBoletas = 0;  // Valor2
    double exenta = 0;      // Valor3
    std::string considerar; // "S": marked for a selective run
    std::vector<CentralizationItem> items;
};

// The stored key fields of a book's documents.
const std::vector<std::string>& keyFieldsOf(CentralizedBook book);
// The quoted names of the book's header and item tables.
std::string headerTableOf(store::TBD& bd, CentralizedBook book);
std::string itemTableOf(store::TBD& bd, CentralizedBook book);

// The types the selective windows list, in the order of their filter.
const std::vector<std::string_view>& selectiveTypes(CentralizedBook book);

// Credit notes ("NCREDITO", "NCREDITOEL") are posted reversed; every other type as an invoice.
bool centralizesAsCreditNote(std::string_view type);

// The documents of the month with `Procesado` <= 0, in the order of the book's month index;
// a selective run reads only those marked and of a listed type.
std::vector<CentralizationDocument> readPendingDocuments(store::TBD& bd, CentralizedBook book,
                                                         CentralizationRun run, int year,
                                                         int month);

// What the selective windows list: the month's pending documents of the listed types, marked
// or not.
std::vector<CentralizationDocument> readSelectableDocuments(store::TBD& bd, CentralizedBook book,
                                                            int year, int month);

// "FACTURA  12", how messages name a document.
std::string documentName(const CentralizationDocument& document);

} // namespace tesela::taxdocs

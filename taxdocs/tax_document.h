#pragma once
// A sales or purchase document as the windows edit it: the header and its item lines, held in
// memory until "&Acepta" stores them whole.

#include "platform/db/value.h"
#include "taxdocs/tax_book.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::taxdocs {

struct DocumentItem {
    std::string cuenta;
    std::string descripcion;
    std::string centroCosto;
    std::string itemGasto;
    double cantidad = 0;
    double precioUnitario = 0;

    // round(Cantidad × PrecioUnitario), Chilean rounding.
    double total() const;
    // A row the user opened and left without anything in it.
    bool blank() const;

    bool operator==(const DocumentItem&) const = default;
};

// The key a stored document is found by: sales by type and number, purchases also by RUT.
struct DocumentKey {
    std::string rut; // ignored for sales
    std::string tipo;
    double numero = 0;

    bool operator==(const DocumentKey&) const = default;
};

struct TaxDocument {
    TaxBook book = TaxBook::Sales;
    std::string tipo;
    double numero = 0;
    std::string rut;
    std::optional<db::Date> fecha;
    std::optional<db::Date> vencimiento;
    std::string cuenta;
    double neto = 0;
    double exento = 0;
    double valorIva = 0;
    double imp1 = 0;      // sales: I.L.A.
    double impuestos = 0; // purchases: other (specific) taxes
    double total = 0;
    double factura = 0; // the invoice a credit note refers to
    // Sales only.
    std::string glosa;     // "Guía  Nº"
    double referencia = 0; // "O.Compra"
    std::string tipoPago;  // "Condiciones de Venta"
    std::string vendedor;  // branch: a cost-centre code
    // Purchases only.
    double correlativo = 0;
    std::string pagada = "N"; // sw1
    double procesado = 0;
    int anoProceso = 0;
    int mesProceso = 0;
    std::vector<DocumentItem> items;

    DocumentKey key() const {
        return {book == TaxBook::Purchases ? rut : std::string(), tipo, numero};
    }
    // The tax besides VAT that is part of the total: I.L.A. on sales, other taxes on purchases.
    double otherTaxes() const { return book == TaxBook::Sales ? imp1 : impuestos; }
    double itemsTotal() const;
    bool centralized() const { return procesado > 0; }

    bool operator==(const TaxDocument&) const = default;
};

} // namespace tesela::taxdocs

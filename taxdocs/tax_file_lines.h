#pragma once
// The lines of the tax authority's files built from documents: the purchase book file, the
// sales book file (receipts summed into one line per run of the same receipt type) and the
// small-business purchase file. Pure text work: the documents come read, the rates as the
// company typed them.

#include "platform/db/value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::taxdocs {

// A sales or purchase document as the files write it.
struct TaxFileDocument {
    std::string tipo;
    double documento = 0;
    std::string rut; // as stored: 12 characters with points and hyphen
    std::string nombre;
    std::optional<db::Date> fecha;
    double exento = 0;
    double neto = 0;
    double valorIva = 0;
    double imp1 = 0;      // sales: I.L.A.
    double impuestos = 0; // purchases: other taxes
    double total = 0;
    double folio = 0;   // purchases: `Folio`
    double factura = 0; // sales credit notes: the invoice referred to
    // Sales credit notes: the type of the invoice `factura` names, when it is stored.
    std::optional<std::string> facturaTipo;
};

struct TaxFileRates {
    std::string vat = "19";   // the company's VAT rate text
    std::string ila = "20,5"; // the company's I.L.A. rate text
};

// "12.345.678-5" -> "12345678-5", " 7.654.321-6" -> "7654321-6". A RUT that does not validate
// stops the file with " RUT INVALIDO " and the document it belongs to.
std::string taxFileRut(const TaxFileDocument& document);

// A rate text as the files write it: "20,5" -> "20.5".
std::string taxFileRateText(std::string_view rate);

// A name as a field holds it: ";" and line breaks become blanks.
std::string taxFileName(std::string_view name);
// The small-business file's name: also without ! " # $ % & ( ) * + / = ? [ \ ] ^ { } and the
// quotes and marks ’ ” ¡ ¨ ´ ¿.
std::string smallBusinessName(std::string_view name);

// The file's lines, the title line first.
std::vector<std::string> purchaseBookLines(const std::vector<TaxFileDocument>& documents,
                                           const TaxFileRates& rates);
std::vector<std::string> salesBookLines(const std::vector<TaxFileDocument>& documents,
                                        const TaxFileRates& rates);
// The small-business files: each part the title line and up to 50 documents; no part for no
// documents.
std::vector<std::vector<std::string>>
smallBusinessParts(const std::vector<TaxFileDocument>& documents, const TaxFileRates& rates);

} // namespace tesela::taxdocs

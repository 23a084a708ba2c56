// The document types of sales and purchases.
#include "taxdocs/document_types.h"

#include "platform/text/trim.h"
#include "taxdocs/tax_book.h"

namespace tesela::taxdocs {

// The four names fill BookTables by position, so their order here has to match the order of its
// fields. A book other than Sales gets the purchase names.
BookTables tablesOf(TaxBook book) {
    if (book == TaxBook::Sales)
        return {"VENTAS", "FacVentas", "facVentasIt", "tabClientes"};
    return {"COMPRAS", "facCompras", "facComprasIt", "tabProveedores"};
}

const std::vector<DocumentType>& salesDocumentTypes() {
    // Built on the first call and shared by later ones, so the returned reference stays valid for
    // the rest of the run. The dot in "FEXPORTA." is part of the code; its first 8 characters
    // equal those of "FEXPORTAEL", so both fall in one book group.
    static const std::vector<DocumentType> types = {
        {"FACTURAEL", "Factura electrónica"},
        {"FEXENTAEL", "Factura exenta electrónica"},
        {"NCREDITOEL", "Nota de crédito electrónica"},
        {"NDEBITOEL", "Nota de débito electrónica"},
        {"FCOMPRAEL", "Factura de compra electrónica"},
        {"FEXPORTAEL", "Factura de exportación electrónica"},
        {"BOLEXENTA", "Boleta exenta"},
        {"BOLETA", "Boleta"},
        {"VALETRANS", "Vale de transacción"},
        {"FACTURA", "Factura"},
        {"NCREDITO", "Nota de crédito"},
        {"NDEBITO", "Nota de débito"},
        {"FEXENTA", "Factura exenta"},
        {"FEXPORTA.", "Factura de exportación"},
        {"BOLCREDITO", "Boleta de crédito"},
        {"FCOMPRA", "Factura de compra"},
    };
    return types;
}

const std::vector<std::string_view>& purchaseTypeSelector() {
    // These entries carry padding and bracketed codes, so they have to pass through
    // purchaseTypeOfSelector before being compared with a stored type. The empty entry gives an
    // empty type.
    static const std::vector<std::string_view> entries = {"FELECTRON      (33)",
                                                          "FEXENTAEL       (34)",
                                                          "FCOMPRAEL      (46)",
                                                          "NDEBITOEL       (56)",
                                                          "NCREDITOEL     (61)",
                                                          "LFACTURAEL     (43)",
                                                          "FIMPORTA",
                                                          "",
                                                          "LFACTURA",
                                                          "DINGRESO",
                                                          "FACTURA        ",
                                                          "FEXENTA",
                                                          "NCREDITO",
                                                          "NDEBITO",
                                                          "FAFIJO",
                                                          "FCOMPRA"};
    return entries;
}

const std::vector<DocumentType>& purchaseDocumentTypes() {
    static const std::vector<DocumentType> types = {
        {"FACTURA", "Factura"},
        {"FEXENTA", "Factura exenta"},
        {"NCREDITO", "Nota de crédito"},
        {"NDEBITO", "Nota de débito"},
        {"FIMPORTA", "Factura de importación"},
        {"FAFIJO", "Factura de activo fijo"},
        {"LFACTURA", "Factura de liquidación"},
        {"FELECTRON", "Factura electrónica"},
        {"FEXENTAEL", "Factura exenta electrónica"},
        {"NDEBITOEL", "Nota de débito electrónica"},
        {"NCREDITOEL", "Nota de crédito electrónica"},
        {"LFACTURAEL", "Factura de liquidación electrónica"},
        {"FCOMPRA", "Factura de compra"},
        {"FCOMPRAEL", "Factura de compra electrónica"},
        {"DINGRESO", "Declaración de ingreso"},
    };
    return types;
}

std::string purchaseTypeOfSelector(std::string_view entry) {
    // Without a "(" find returns npos and substr takes the whole entry, so plain entries need no
    // branch of their own.
    return std::string(text::trimmed(entry.substr(0, entry.find('('))));
}

// The result is a view into the caller's text and must not outlive it. A type shorter than count
// comes back whole.
std::string_view typePrefix(std::string_view type, std::size_t count) {
    return type.substr(0, std::min(count, type.size()));
}

bool isSalesCreditNote(std::string_view type) {
    // Accepts "NCREDITO" and "NCREDITOEL"; "BOLCREDITO" fails because the match starts at the
    // first character.
    return typePrefix(type, 8) == "NCREDITO";
}

bool isPurchaseCreditNote(std::string_view type) {
    // The whole text is compared, so a raw selector entry such as "NCREDITOEL     (61)" does not
    // match.
    return type == "NCREDITO" || type == "NCREDITOEL";
}

bool purchaseNeedsReference(std::string_view type) {
    return type == "NCREDITOEL";
}

bool purchaseSelectorShowsReference(std::string_view entry) {
    // rfind from position 0 tests only the start of the text, so padded entries and bare types
    // both pass. Debit notes show the field although purchaseNeedsReference does not ask for it.
    return entry.rfind("NCREDITOEL", 0) == 0 || entry.rfind("NDEBITOEL", 0) == 0;
}

// "NCREDITO" and "NCREDITOEL" share a group, but "FACTURAEL" becomes "FACTURAE" and stays apart
// from "FACTURA".
std::string salesBookGroupType(std::string_view type) {
    return std::string(typePrefix(type, 8));
}

} // namespace tesela::taxdocs

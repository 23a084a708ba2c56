#pragma once
// Documents read from outside files: the tax service's sales and purchase register files ("Lee
// desde SII"), a workbook of documents ("Desde Excel") and a workbook of receipts with liquor
// tax ("Lee Boletas ILA"). Each document goes in with its item and its customer or supplier in
// one transaction of its own; a line that cannot go in is left out and listed with the reason,
// never silently. A damaged or hostile file raises UserError with a message and stores nothing.

#include "taxdocs/document_checks.h"
#include "taxdocs/tax_book.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::common {
class CurrentUser;
}
namespace tesela::sheet {
class SheetData;
}
namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

// The company's accounts the imports post to (parameters "CUENTAS CONTABLES").
struct ImportAccounts {
    std::string customers;   // CLIENTES: the header account of sales
    std::string salesDetail; // DETVENTAS: the item account of sales
    std::string suppliers;   // PROVEEDORES: the header account of purchases
    std::string ila;         // CUENTA ILA: the I.L.A. item of the receipts
};

struct ImportContext {
    int year = 0; // the process month: documents of another month are left out
    int month = 0;
    ImportAccounts accounts;
    TaxRates rates;
};

struct ImportResult {
    int stored = 0;
    std::vector<std::string> skipped; // "Línea 4 : ..." one per line left out

    // The lines of ImportResultWindow: what went in, then every line left out.
    std::vector<std::string> reportLines(TaxBook book) const;
};

// The longest register line and file the imports accept.
inline constexpr std::size_t kMaxRegisterLine = 64 * 1024;
inline constexpr std::uintmax_t kMaxRegisterFile = 64 * 1024 * 1024;

// The file's text as UTF-8: as it is when it is valid UTF-8 (a leading byte-order mark
// dropped), else read as windows-1252.
std::string decodeRegisterText(std::string_view bytes);

// "Lee desde SII": the register file's lines (the first holds titles), fields separated by ";".
// Needs the insert right.
ImportResult importSalesRegister(store::TBD& bd, const common::CurrentUser& user,
                                 const ImportContext& context, std::string_view fileText);
ImportResult importPurchaseRegister(store::TBD& bd, const common::CurrentUser& user,
                                    const ImportContext& context, std::string_view fileText);
// Reads the file (size and content checked) and imports it.
ImportResult importRegisterFile(store::TBD& bd, const common::CurrentUser& user, TaxBook book,
                                const ImportContext& context, const std::filesystem::path& file);

// "Desde Excel": the first row holds field names of the book's header table (TipoDocumento,
// Documento, Rut, Fecha, FechaVencimiento, Neto, Exento, ValorIva, imp1 or Impuestos, Total,
// Factura, Cuenta, Glosa, Vendedor, Correlativo; any order, case ignored), then one document a
// row. Missing VAT and total are computed; one item for the net, exempt and other taxes goes on
// DETVENTAS (purchases: the supplier's account `Region`).
ImportResult importDocumentSheet(store::TBD& bd, const common::CurrentUser& user, TaxBook book,
                                 const ImportContext& context, const sheet::SheetData& sheet);
// "Lee Boletas ILA": the same layout for "BOLETA" sales documents (TipoDocumento may be left
// out); the I.L.A. (column imp1, else the net at the I.L.A. rate) is an item of its own on
// CUENTA ILA, which must be given.
ImportResult importIlaReceipts(store::TBD& bd, const common::CurrentUser& user,
                               const ImportContext& context, const sheet::SheetData& sheet);
// Reads the first sheet of a workbook (UserError with the reader's message) and imports it.
ImportResult importWorkbook(store::TBD& bd, const common::CurrentUser& user, TaxBook book,
                            bool ilaReceipts, const ImportContext& context,
                            const std::filesystem::path& file);

// The layouts the buttons' tooltips describe.
std::string registerLayoutHint(TaxBook book);
std::string workbookLayoutHint(TaxBook book, bool ilaReceipts);

} // namespace tesela::taxdocs

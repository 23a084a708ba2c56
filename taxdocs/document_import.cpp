/*
 * Imports sales or purchase documents in bulk, from a text register separated by semicolons or
 * from a spreadsheet. Both routes turn a line or row into an Incoming and hand it to
 * storeIncoming, which stores it in a transaction of its own. A Skip thrown while reading or
 * storing leaves out that line alone and puts its reason in the result. Any other error ends the
 * import, while documents already committed stay. After the last line one audit entry records the
 * count and the book's datasets are refreshed.
 */
#include "taxdocs/document_import.h"

#include "common/access/current_user.h"
#include "common/core/date_text.h"
#include "common/core/month.h"
#include "common/core/number_parse.h"
#include "common/core/peso_rounding.h"
#include "common/core/rut.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "platform/text/ascii_case.h"
#include "platform/text/decimal.h"
#include "platform/text/trim.h"
#include "platform/text/utf8.h"
#include "platform/text/windows1252.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/document_sql.h"
#include "taxdocs/document_store.h"
#include "taxdocs/purchase_correlative.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace tesela::taxdocs {

namespace {

bool sales(TaxBook book) {
    return book == TaxBook::Sales;
}

// Why a line was left out; the import goes on with the next one.
struct Skip {
    std::string reason;
};

// Being noreturn, it lets the readers below use a parsed value right after the test that calls it.
[[noreturn]] void skip(std::string reason) {
    throw Skip{std::move(reason)};
}

std::string lineLabel(int line) {
    return "Línea " + std::to_string(line) + " : ";
}

// A document read from a file, with the name its customer or supplier is registered under.
struct Incoming {
    TaxDocument document;
    // When empty, the document is stored but nobody is added to the register.
    std::string name;
    // Set by sheetDocument; the number itself is worked out in storeIncoming, inside the
    // transaction.
    bool computeCorrelative = false; // purchases without one in the file
};

// "Ventas"/"Compras" figures, whole pesos.
double amountOf(std::string_view field) {
    const std::string_view t = text::trimmed(field);
    // An empty field is an amount of 0, not an error.
    if (t.empty())
        return 0;
    // The Chilean reading goes first and the plain decimal one gets only what the first refuses,
    // so a text that both accept is taken the Chilean way.
    std::optional<double> value = common::parseChileanNumber(t);
    if (!value)
        value = text::parseDecimal(t);
    // The limit stays below 2^53, about 9.007e15, up to which a double holds every whole number
    // exactly. Negative amounts pass.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 1e15)
        skip("monto no válido (" + std::string(t) + ")");
    return common::wholePesos(*value);
}

double documentNumberOf(std::string_view field) {
    const std::string_view t = text::trimmed(field);
    const auto value = text::parseDecimal(t);
    // Only whole numbers from 1 to 1e12 pass: 1250 is accepted, 0 and 12.5 leave the line out.
    if (!value || *value <= 0 || *value != std::floor(*value) || *value > 1e12)
        skip("número de documento no válido (" + std::string(t) + ")");
    return *value;
}

std::string rutOf(std::string_view field) {
    std::string rut(text::trimmed(field));
    // The check works on the copy in place and may rewrite it, so the message quotes the original
    // field.
    if (!common::checkAndFormatRut(rut))
        skip("RUT no válido (" + std::string(text::trimmed(field)) + ")");
    return rut;
}

db::Date dateOf(std::string_view field) {
    const auto date = common::dateFromText(text::trimmed(field));
    if (!date)
        skip("fecha no válida (" + std::string(text::trimmed(field)) + ")");
    return *date;
}

// newDocument files everything under the year and month of the context, so a document dated in
// another month is left out rather than stored in the wrong one.
void requireMonth(const ImportContext& context, const db::Date& date) {
    if (date.year != context.year || date.month != context.month)
        skip("documento de otro mes (" + common::dateToText(date) + ")");
}

// The description of an item that names its customer or supplier: the RUT padded to 13
// characters and the name, so the item rules find the auxiliary by its first 12.
std::string itemDescription(const std::string& rut, const std::string& name) {
    // A RUT of 10 characters gets 3 blanks, so the name starts at the 14th position and up to 37
    // characters of it fit in the 50.
    std::string padded = rut;
    if (padded.size() < 13)
        padded.append(13 - padded.size(), ' ');
    return db::cutToCharacters(padded + name, 50);
}

// The supplier's account is read from the Region column of the register. A result that is not text
// gives an empty account, and the item rules then decide on it.
std::string registeredAccount(store::TBD& bd, db::Connection& c, const std::string& rut) {
    const db::Value v = c.scalar("SELECT Region FROM " + bookSql(bd, TaxBook::Purchases).registers +
                                     " WHERE Rut = ?",
                                 {db::Value{rut}});
    const auto* s = std::get_if<std::string>(&v);
    return s ? std::string(text::trimmed(*s)) : std::string();
}

// Adds the customer or supplier if the RUT is not registered yet. Test and insert are one
// statement, and a party already there keeps its data, even if the file gives another name.
void registerParty(store::TBD& bd, db::Connection& c, TaxBook book, const std::string& rut,
                   const std::string& name) {
    if (name.empty())
        return;
    const std::string table = bookSql(bd, book).registers;
    // The same name goes into both columns, cut to widths that differ between the customer and the
    // supplier register.
    const int empresa = sales(book) ? 50 : 30;
    const int nombre = sales(book) ? 150 : 50;
    c.execute("INSERT INTO " + table +
                  " (Rut, Empresa, Nombre) SELECT ?, ?, ? WHERE NOT EXISTS "
                  "(SELECT 1 FROM " +
                  table + " WHERE Rut = ?)",
              {db::Value{rut}, db::Value{db::cutToCharacters(name, empresa)},
               db::Value{db::cutToCharacters(name, nombre)}, db::Value{rut}});
}

// One document, its item(s) and its register row in one transaction.
void storeIncoming(store::TBD& bd, Incoming incoming) {
    TaxDocument& d = incoming.document;
    db::Connection& c = documentsConnection(bd, d.book);
    // Opened before the duplicate search so that search, numbering and insert belong together. A
    // skip from here on leaves without commit and undoes the document.
    db::TransactionGuard transaction(c);
    // This also makes a second run over the same file harmless: documents stored by the first run
    // are skipped as duplicates.
    if (const auto stored = findStoredDocument(bd, d.book, d.key()))
        skip(duplicateMessage(d.book, *stored));
    try {
        // A broken item rule is turned into a skip, so it costs this line and not the rest of the
        // import.
        d.items = checkedItems(bd, d.book, std::move(d.items));
    } catch (const common::UserError& error) {
        skip(error.what());
    }
    // Numbered only after the duplicate and item checks, with the earlier documents of the file
    // already committed, so the next number takes them into account.
    if (incoming.computeCorrelative)
        d.correlativo = nextCorrelative(bd, d.tipo, d.anoProceso, d.mesProceso);
    try {
        insertDocument(bd, d);
    } catch (const db::EngineError&) {
        // Replaces the engine's message with the document number, by which the user can find the
        // line.
        skip("Error en Factura : " + numberText(d.numero));
    }
    // Inside the same transaction, so a document that fails leaves no new customer or supplier
    // behind.
    registerParty(bd, c, d.book, d.rut, incoming.name);
    transaction.commit();
}

// Starts a document in the context's process month with the book's general account; a Cuenta in
// the workbook may replace that account later.
TaxDocument newDocument(TaxBook book, const ImportContext& context) {
    TaxDocument d;
    d.book = book;
    d.anoProceso = context.year;
    d.mesProceso = context.month;
    d.cuenta = sales(book) ? context.accounts.customers : context.accounts.suppliers;
    return d;
}

// Cuts at each semicolon and keeps empty fields, so positions hold: "a;;b" gives three fields, and
// a trailing semicolon adds an empty last one. The fields are views into the line, which must
// outlive them.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto at = line.find(';');
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos)
            break;
        line.remove_prefix(at + 1);
    }
    return fields;
}

// Positions count from 1, as in registerLayoutHint, and must never be 0. A position beyond the end
// of a short line reads as empty.
std::string_view field(const std::vector<std::string_view>& fields, std::size_t position) {
    return position <= fields.size() ? fields[position - 1] : std::string_view();
}

std::string registerType(TaxBook book, std::string_view code) {
    // Only the first two characters of the code count.
    const std::string_view c = text::trimmed(code).substr(0, 2);
    // Code 33 is the only one whose type differs between the two books.
    if (c == "33")
        return sales(book) ? "FACTURAEL" : "FELECTRON";
    if (c == "34")
        return "FEXENTAEL";
    if (c == "61")
        return "NCREDITOEL";
    if (c == "56")
        return "NDEBITOEL";
    skip("código de documento desconocido (" + std::string(text::trimmed(code)) + ")");
}

// Builds a sale from one register line, by the positions that registerLayoutHint lists for sales.
Incoming salesRegisterLine(const ImportContext& context, const std::vector<std::string_view>& f) {
    Incoming in{newDocument(TaxBook::Sales, context), {}, false};
    TaxDocument& d = in.document;
    d.tipo = registerType(TaxBook::Sales, field(f, 2));
    d.rut = rutOf(field(f, 4));
    in.name = std::string(text::trimmed(field(f, 5)));
    d.numero = documentNumberOf(field(f, 6));
    d.fecha = dateOf(field(f, 7));
    requireMonth(context, *d.fecha);
    // No due date is read from the register, so the document falls due on its own date.
    d.vencimiento = d.fecha;
    d.exento = amountOf(field(f, 11));
    d.neto = amountOf(field(f, 12));
    d.valorIva = amountOf(field(f, 13));
    d.total = amountOf(field(f, 14));
    // One item for the whole document, quantity 1, with everything but the VAT: 10 000 net and 500
    // exempt give a price of 10 500.
    d.items.push_back({context.accounts.salesDetail, itemDescription(d.rut, in.name), "", "", 1,
                       d.neto + d.exento});
    return in;
}

// Builds a purchase from one register line. The correlative comes from the file, so
// computeCorrelative stays false. The amounts sit at other positions than in the sales register.
Incoming purchaseRegisterLine(store::TBD& bd, const ImportContext& context,
                              const std::vector<std::string_view>& f) {
    Incoming in{newDocument(TaxBook::Purchases, context), {}, false};
    TaxDocument& d = in.document;
    const std::string_view correlative = text::trimmed(field(f, 1));
    const auto corr = text::parseDecimal(correlative);
    // Zero is accepted here, unlike in a document number; negative numbers and fractions are not.
    if (!corr || *corr < 0 || *corr != std::floor(*corr))
        skip("correlativo no válido (" + std::string(correlative) + ")");
    d.correlativo = *corr;
    d.tipo = registerType(TaxBook::Purchases, field(f, 2));
    d.rut = rutOf(field(f, 4));
    in.name = std::string(text::trimmed(field(f, 5)));
    d.numero = documentNumberOf(field(f, 6));
    d.fecha = dateOf(field(f, 7));
    requireMonth(context, *d.fecha);
    d.vencimiento = d.fecha;
    d.exento = amountOf(field(f, 10));
    d.neto = amountOf(field(f, 11));
    d.valorIva = amountOf(field(f, 12));
    d.total = amountOf(field(f, 15));
    d.impuestos = amountOf(field(f, 26));
    std::string account(text::trimmed(field(f, 28)).substr(0, 30));
    const std::string costCentre(text::trimmed(field(f, 29)).substr(0, 30));
    // An account on the line wins; only without one is the supplier's registered account looked
    // up.
    if (account.empty())
        account = registeredAccount(bd, documentsConnection(bd, TaxBook::Purchases), d.rut);
    // The other taxes go into the item with net and exempt amount, and the VAT again stays out.
    d.items.push_back({account, itemDescription(d.rut, in.name), costCentre, "", 1,
                       d.neto + d.impuestos + d.exento});
    return in;
}

// A text file fit to be read line by line: no NUL bytes, no line beyond the limit.
void requireRegisterText(std::string_view bytes) {
    // The whole text is examined before the first document is stored, so a file of the wrong kind
    // is refused without leaving half of it imported.
    if (bytes.find('\0') != std::string_view::npos)
        common::raiseUserError("El archivo no es un registro de texto del SII: contiene datos "
                               "binarios");
    std::size_t start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        // The length is in bytes, without the line feed but with a carriage return if there is
        // one. A line of exactly the limit passes.
        if (end - start > kMaxRegisterLine)
            common::raiseUserError(
                "El archivo no es un registro del SII: tiene una línea de más de " +
                std::to_string(kMaxRegisterLine) + " caracteres");
        start = end + 1;
    }
}

std::string auditText(TaxBook book, const char* what, const ImportContext& context,
                      const ImportResult& result) {
    return std::string(what) + (sales(book) ? " Ventas " : " Compras ") +
           std::string(common::monthName(context.month)) + " " + std::to_string(context.year) +
           " : " + std::to_string(result.stored) + " documentos";
}

// The loop shared by both registers. readLine turns the fields of one line into an Incoming and
// may throw Skip; the fields point into the current line, so it must copy what it keeps.
template <class LineReader>
ImportResult importRegister(store::TBD& bd, const common::CurrentUser& user, TaxBook book,
                            const ImportContext& context, std::string_view fileText,
                            LineReader readLine) {
    user.requireRight(common::Right::Insert);
    requireRegisterText(fileText);
    const std::string decoded = decodeRegisterText(fileText);
    std::istringstream lines(decoded);
    std::string line;
    ImportResult result;
    // Every line is counted, titles and blank ones too, so the number in a skip message is the
    // line's place in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Lines ending in CR LF keep the CR after getline; it is dropped so that it does not cling
        // to the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (number == 1 || text::trimmed(line).empty())
            continue; // titles
        // Reading and storing share one try, so a Skip from either is reported alike. The count
        // rises only after the commit in storeIncoming.
        try {
            storeIncoming(bd, readLine(splitFields(line)));
            ++result.stored;
        } catch (const Skip& skipped) {
            result.skipped.push_back(lineLabel(number) + skipped.reason);
        }
    }
    // Written after the loop, outside the documents' transactions, and also when no document was
    // stored.
    bd.audit().grababitacora(auditText(book, "Lee desde SII", context, result));
    refreshBookDatasets(bd, book);
    return result;
}

// --- Workbooks

class SheetColumns {
public:
    // Maps each title of the first row, trimmed and in lower case, to its column. When a title is
    // repeated, the last cell visited wins.
    explicit SheetColumns(const sheet::SheetData& sheet) {
        for (const sheet::PlacedCell& cell : sheet.storedCellsOfRow(0))
            names_[text::toAsciiLower(text::trimmed(sheet::cellText(cell.value)))] = cell.column;
    }
    // Upper and lower case are the same here, so a column titled "RUT" is found as "Rut".
    std::optional<int> find(std::string_view name) const {
        const auto it = names_.find(text::toAsciiLower(name));
        return it == names_.end() ? std::nullopt : std::optional<int>(it->second);
    }
    void require(std::string_view name) const {
        if (!find(name))
            common::raiseUserError("Falta la columna " + std::string(name) +
                                   " en la primera fila de la planilla");
    }

private:
    std::map<std::string, int> names_;
};

// Reads the cells of one row by column name. It holds references to the sheet and the columns, so
// it must not outlive them.
class SheetRow {
public:
    SheetRow(const sheet::SheetData& sheet, const SheetColumns& columns, int row)
        : sheet_(sheet), columns_(columns), row_(row) {}

    // False both for a missing column and for an empty cell, so sheetDocument applies the same
    // default in either case.
    bool has(std::string_view name) const {
        const auto c = columns_.find(name);
        return c && !sheet::isEmpty(sheet_.cell(row_, *c));
    }
    std::string text(std::string_view name) const {
        const auto c = columns_.find(name);
        return c ? std::string(text::trimmed(sheet::cellText(sheet_.cell(row_, *c))))
                 : std::string();
    }
    double amount(std::string_view name) const {
        const auto c = columns_.find(name);
        if (!c)
            return 0;
        const sheet::SheetCell& cell = sheet_.cell(row_, *c);
        // A numeric cell is used as it is, with the limits of amountOf, instead of passing through
        // text and a second parse. Other cells go to amountOf as text.
        if (const auto* d = std::get_if<double>(&cell)) {
            if (!std::isfinite(*d) || std::fabs(*d) > 1e15)
                skip("monto no válido en " + std::string(name));
            return common::wholePesos(*d);
        }
        return amountOf(text(name));
    }
    db::Date date(std::string_view name) const {
        const auto c = columns_.find(name);
        // Only a cell holding a date that really exists is taken directly. Anything else is read
        // as text, and text that is no date leaves the row out.
        if (c)
            if (const auto* d = std::get_if<sheet::SheetDate>(&sheet_.cell(row_, *c)))
                if (auto made = db::Date::make(d->year, d->month, d->day))
                    return *made;
        return dateOf(text(name));
    }

private:
    const sheet::SheetData& sheet_;
    const SheetColumns& columns_;
    int row_;
};

// Builds one document from a sheet row. Values given in the row win, and missing ones are derived
// from those read before, so the order of the steps matters.
Incoming sheetDocument(store::TBD& bd, TaxBook book, bool ilaReceipts, const ImportContext& context,
                       const SheetRow& row) {
    Incoming in{newDocument(book, context), row.text("Nombre"), false};
    TaxDocument& d = in.document;
    d.tipo = ilaReceipts ? (row.has("TipoDocumento") ? row.text("TipoDocumento") : "BOLETA")
                         : row.text("TipoDocumento");
    // A type of more than 10 bytes is refused rather than cut, because a shortened type would be a
    // different one.
    if (d.tipo.empty() || d.tipo.size() > 10)
        skip("tipo de documento no válido (" + d.tipo + ")");
    d.numero = documentNumberOf(row.text("Documento"));
    d.rut = rutOf(row.text("Rut"));
    d.fecha = row.date("Fecha");
    requireMonth(context, *d.fecha);
    d.vencimiento = row.has("FechaVencimiento") ? row.date("FechaVencimiento") : *d.fecha;
    if (row.has("Cuenta"))
        d.cuenta = row.text("Cuenta");
    d.neto = row.amount("Neto");
    d.exento = row.amount("Exento");
    // Computed only when the row gives no VAT: a net of 10 000 at 19 yields 1 900.
    d.valorIva =
        row.has("ValorIva") ? row.amount("ValorIva") : common::percentOf(d.neto, context.rates.vat);
    if (sales(book)) {
        // Receipts with I.L.A. always carry the tax; other sales only when the company's rates say
        // so. An imp1 in the row is taken in both cases.
        const bool ila = ilaReceipts || context.rates.ilaOnSales;
        d.imp1 = row.has("imp1") ? row.amount("imp1")
                                 : (ila ? common::percentOf(d.neto, context.rates.ila) : 0);
        d.glosa = row.text("Glosa");
        d.vendedor = row.text("Vendedor");
    } else {
        d.impuestos = row.amount("Impuestos");
        // A purchase without a correlative gets one in storeIncoming, where the earlier rows are
        // already stored.
        if (row.has("Correlativo"))
            d.correlativo = row.amount("Correlativo");
        else
            in.computeCorrelative = true;
    }
    // Without the column this is 0, the value that checkAcceptance reads as no reference.
    d.factura = row.amount("Factura");
    // Comes after all the amounts are set, because the sum is taken from them.
    d.total = row.has("Total") ? row.amount("Total") : sumOfAmounts(d);
    const std::string description = itemDescription(d.rut, in.name);
    // Here the tax gets an item of its own on the I.L.A. account: a net of 10 000 with a tax of 2
    // 050 gives items of 10 000 and 2 050. Without tax there is no second item.
    if (sales(book) && ilaReceipts) {
        d.items.push_back(
            {context.accounts.salesDetail, description, "", "", 1, d.neto + d.exento});
        if (d.imp1 != 0)
            d.items.push_back({context.accounts.ila, description, "", "", 1, d.imp1});
    } else {
        // Other documents get a single item that includes the other taxes. Purchases go to the
        // account registered for the supplier, not to the Cuenta of the row.
        const std::string account =
            sales(book) ? context.accounts.salesDetail
                        : registeredAccount(bd, documentsConnection(bd, book), d.rut);
        d.items.push_back({account, description, "", "", 1, d.neto + d.exento + d.otherTaxes()});
    }
    return in;
}

ImportResult importSheet(store::TBD& bd, const common::CurrentUser& user, TaxBook book,
                         bool ilaReceipts, const ImportContext& context,
                         const sheet::SheetData& sheet) {
    user.requireRight(common::Right::Insert);
    // Tested once up front, because the tax items of the receipts are entered on this account.
    if (ilaReceipts && text::trimmed(context.accounts.ila).empty())
        common::raiseUserError("Debe definir la CUENTA ILA");
    const SheetColumns columns(sheet);
    // Only columns without a default are demanded. A missing one stops the import before any row
    // is stored.
    for (const char* name : {"Documento", "Rut", "Fecha"})
        columns.require(name);
    if (!ilaReceipts)
        columns.require("TipoDocumento");
    ImportResult result;
    for (int row = 1; row < sheet.rowCount(); ++row) {
        // Rows without stored cells are passed over in silence and do not appear among the skipped
        // ones.
        if (sheet.storedCellsOfRow(row).empty())
            continue;
        try {
            storeIncoming(
                bd, sheetDocument(bd, book, ilaReceipts, context, SheetRow(sheet, columns, row)));
            ++result.stored;
        } catch (const Skip& skipped) {
            result.skipped.push_back(lineLabel(row + 1) + skipped.reason);
        }
    }
    bd.audit().grababitacora(
        auditText(book, ilaReceipts ? "Lee Boletas ILA" : "Desde Excel", context, result));
    refreshBookDatasets(bd, book);
    return result;
}

std::string readWholeFile(const std::filesystem::path& file) {
    std::error_code error;
    // With an error code the call does not throw, so the user gets this module's message.
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        common::raiseUserError("No se puede leer el archivo " + file.string());
    // Tested before the buffer is allocated, so a huge file chosen by mistake is never loaded.
    if (size > kMaxRegisterFile)
        common::raiseUserError("El archivo " + file.filename().string() +
                               " es demasiado grande para un registro del SII");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        common::raiseUserError("No se puede leer el archivo " + file.string());
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Keeps only what was really read, in case the file became shorter after its size was taken.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

} // namespace

std::vector<std::string> ImportResult::reportLines(TaxBook book) const {
    std::vector<std::string> lines = {sales(book) ? "Lista la Importación de Ventas"
                                                  : "Lista la Importación de Compras",
                                      "Documentos ingresados : " + std::to_string(stored)};
    // The count of lines left out appears only when there are some; their reasons follow in file
    // order.
    if (!skipped.empty())
        lines.push_back("Líneas no ingresadas : " + std::to_string(skipped.size()));
    lines.insert(lines.end(), skipped.begin(), skipped.end());
    return lines;
}

// Drops a UTF-8 byte order mark, which would otherwise stick to the first title. Text that is
// valid UTF-8 is kept, plain ASCII included, and the rest is converted from Windows-1252, whose
// accented letters seldom form valid UTF-8.
std::string decodeRegisterText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (text::isValidUtf8(bytes))
        return std::string(bytes);
    return text::windows1252ToUtf8(bytes);
}

ImportResult importSalesRegister(store::TBD& bd, const common::CurrentUser& user,
                                 const ImportContext& context, std::string_view fileText) {
    return importRegister(bd, user, TaxBook::Sales, context, fileText,
                          [&](const auto& fields) { return salesRegisterLine(context, fields); });
}

ImportResult importPurchaseRegister(store::TBD& bd, const common::CurrentUser& user,
                                    const ImportContext& context, std::string_view fileText) {
    // The database is captured too, since a purchase line may need the supplier's registered
    // account.
    return importRegister(bd, user, TaxBook::Purchases, context, fileText, [&](const auto& fields) {
        return purchaseRegisterLine(bd, context, fields);
    });
}

ImportResult importRegisterFile(store::TBD& bd, const common::CurrentUser& user, TaxBook book,
                                const ImportContext& context, const std::filesystem::path& file) {
    // Tested before the file is opened; importRegister tests it again for callers that bring the
    // text themselves.
    user.requireRight(common::Right::Insert);
    const std::string bytes = readWholeFile(file);
    return sales(book) ? importSalesRegister(bd, user, context, bytes)
                       : importPurchaseRegister(bd, user, context, bytes);
}

ImportResult importDocumentSheet(store::TBD& bd, const common::CurrentUser& user, TaxBook book,
                                 const ImportContext& context, const sheet::SheetData& sheet) {
    return importSheet(bd, user, book, false, context, sheet);
}

ImportResult importIlaReceipts(store::TBD& bd, const common::CurrentUser& user,
                               const ImportContext& context, const sheet::SheetData& sheet) {
    return importSheet(bd, user, TaxBook::Sales, true, context, sheet);
}

ImportResult importWorkbook(store::TBD& bd, const common::CurrentUser& user, TaxBook book,
                            bool ilaReceipts, const ImportContext& context,
                            const std::filesystem::path& file) {
    user.requireRight(common::Right::Insert);
    sheet::SheetData data;
    try {
        data = sheet::readSheet(file, "");
    } catch (const sheet::SheetError& error) {
        // Turns a reading failure into the error type the user is shown, with the reader's own
        // message.
        common::raiseUserError(error.what());
    }
    return importSheet(bd, user, book, ilaReceipts, context, data);
}

// The positions in these texts are those used in salesRegisterLine and purchaseRegisterLine; a
// change in one needs the same change in the other.
std::string registerLayoutHint(TaxBook book) {
    return sales(book)
               ? "Registro de Ventas del SII (texto separado por \";\", primera línea de "
                 "títulos): 2 código (33, 34, 56, 61), 4 RUT, 5 razón social, 6 folio, 7 fecha, "
                 "11 exento, 12 neto, 13 I.V.A., 14 total"
               : "Registro de Compras del SII (texto separado por \";\", primera línea de "
                 "títulos): 1 correlativo, 2 código (33, 34, 56, 61), 4 RUT, 5 razón social, 6 "
                 "folio, 7 fecha, 10 exento, 11 neto, 12 I.V.A., 15 total, 26 otros impuestos, "
                 "28 cuenta, 29 centro de costo";
}

// The names listed are those sheetDocument looks up, so both must change together.
std::string workbookLayoutHint(TaxBook book, bool ilaReceipts) {
    if (ilaReceipts)
        return "Primera fila con los nombres de los campos: Documento, Rut, Nombre, Fecha, Neto, "
               "Exento, ValorIva, imp1, Total (TipoDocumento opcional, BOLETA si falta); una "
               "boleta por fila; el I.L.A. va a la CUENTA ILA";
    return sales(book)
               ? "Primera fila con los nombres de los campos: TipoDocumento, Documento, Rut, "
                 "Nombre, Fecha, FechaVencimiento, Neto, Exento, ValorIva, imp1, Total, Factura, "
                 "Cuenta, Glosa, Vendedor; un documento por fila, su detalle a DETVENTAS"
               : "Primera fila con los nombres de los campos: TipoDocumento, Documento, Rut, "
                 "Nombre, Fecha, FechaVencimiento, Neto, Exento, ValorIva, Impuestos, Total, "
                 "Factura, Cuenta, Correlativo; un documento por fila, su detalle a la cuenta del "
                 "proveedor";
}

} // namespace tesela::taxdocs

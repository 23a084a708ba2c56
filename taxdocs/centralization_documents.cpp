// Pending documents of a month, read with two queries per book (headers, then every item of those
// headers in one pass) so a month of thousands of documents is read without one query each.
#include "taxdocs/centralization_documents.h"

#include "common/core/peso_rounding.h"
#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/document_store.h"

#include <map>

namespace tesela::taxdocs {

namespace {

// Only a text cell gives text. Null and numeric cells come out empty, so a caller cannot tell a
// null from an empty string here.
std::string text(const db::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    return {};
}

// A numeric column may arrive as a double or as an integer, so both are accepted. Null and text
// count as 0, which the voucher builder then treats as no amount.
double number(const db::Value& value) {
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

// Dates are stored as ISO text; a cell of any other kind, null included, gives no date instead of
// a default one.
std::optional<db::Date> dateOf(const db::Value& value) {
    const auto* s = std::get_if<std::string>(&value);
    return s ? db::Date::fromIso(*s) : std::nullopt;
}

std::string quoted(db::Table& table) {
    return db::quoteIdentifier(table.tableName());
}

// The register that names the document's party.
std::string registerTableOf(store::TBD& bd, CentralizedBook book) {
    switch (book) {
    case CentralizedBook::Sales:
        return quoted(bd.Clientes());
    case CentralizedBook::Purchases:
        return quoted(bd.Proveedores());
    case CentralizedBook::FeeReceipts:
        return quoted(bd.Honorarios());
    case CentralizedBook::DailySales:
        break;
    }
    // Daily receipts have no party register. The empty name makes readDocuments leave out the
    // join, so their column list must not use the alias `r`.
    return {};
}

// Header columns read, in the order the reader below expects them.
std::string headerColumns(CentralizedBook book) {
    // Each list must give the same 15 columns, because documentOfRow reads by position. A constant
    // 0 holds the place of a value the book does not have: sales, for instance, have no
    // Correlativo, so position 11 is 0.
    switch (book) {
    case CentralizedBook::Sales:
        return "h.TipoDocumento, h.Documento, h.Rut, h.Fecha, h.FechaVencimiento, h.Cuenta, "
               "h.Neto, h.Exento, h.imp1, h.ValorIva, h.Total, 0, r.Nombre, 0, h.Considerar";
    case CentralizedBook::Purchases:
        return "h.TipoDocumento, h.Documento, h.Rut, h.Fecha, h.FechaVencimiento, h.Cuenta, "
               "h.Neto, h.Exento, h.Impuestos, h.ValorIva, h.Total, h.Correlativo, r.Nombre, 0, "
               "h.Considerar";
    case CentralizedBook::FeeReceipts:
        return "h.tipodocumento, h.Documento, h.Rut, h.Fecha, h.FechaVencimiento, h.Cuenta, "
               "h.Neto, h.Exento, 0, h.ValorIva, h.Total, h.Correlativo, r.Nombre, 0, "
               "h.Considerar";
    case CentralizedBook::DailySales:
        // Several positions change meaning here: 2 is Sucursal, 12 is Hasta and 13 is Valor2.
        // Fecha is read twice because it also serves as the due date in position 4.
        return "h.tipodocumento, h.Desde, h.Sucursal, h.Fecha, h.Fecha, h.Cuenta, h.Neto, "
               "h.Valor3, 0, h.Iva, h.Monto, 0, h.Hasta, h.Valor2, h.Considerar";
    }
    return {};
}

std::string monthOrder(CentralizedBook book) {
    // The order decides the voucher's numbering, since the builder creates lines and analysis rows
    // as it walks the documents.
    switch (book) {
    case CentralizedBook::Sales:
        return " ORDER BY h.TipoDocumento, h.Documento";
    case CentralizedBook::Purchases:
        return " ORDER BY h.TipoDocumento, h.Correlativo, h.Rut, h.Documento";
    case CentralizedBook::FeeReceipts:
        return " ORDER BY h.Correlativo, h.tipodocumento, h.Rut, h.Documento";
    case CentralizedBook::DailySales:
        return " ORDER BY h.tipodocumento, h.Sucursal, h.Fecha, h.Desde";
    }
    return {};
}

std::string itemColumns(CentralizedBook book) {
    // Each list gives seven columns, and readDocuments appends the key fields from position 7 on.
    // A column added here moves that start, so both places must change together.
    switch (book) {
    case CentralizedBook::Sales:
    case CentralizedBook::Purchases:
        return "i.Cuenta, i.Descripcion, i.CentroCosto, i.ItemGasto, i.Cantidad, "
               "i.PrecioUnitario, i.Monto";
    case CentralizedBook::FeeReceipts:
        // The zeros hold the places of quantity and price; the total of these items comes from
        // Monto.
        return "i.Cuenta, i.Descripcion, i.CentroCosto, i.Item, 0, 0, i.Monto";
    case CentralizedBook::DailySales:
        return "i.Cuenta, i.Descripcion, i.CentroCosto, i.Item, i.Cantidad, 0, i.Monto";
    }
    return {};
}

bool pricedItems(CentralizedBook book) {
    return book == CentralizedBook::Sales || book == CentralizedBook::Purchases;
}

std::string keyJoin(CentralizedBook book) {
    // For sales this gives "i.TipoDocumento = h.TipoDocumento AND i.Documento = h.Documento". It
    // relies on the item table naming its key fields as the header table does.
    std::string join;
    for (const std::string& field : keyFieldsOf(book))
        join += (join.empty() ? "" : " AND ") + ("i." + field + " = h." + field);
    return join;
}

// Month takes every pending document of whatever type, Marked wants both the mark and a listed
// type, and Listed wants the type alone.
enum class Reading { Month, Marked, Listed };

std::string pendingCondition(CentralizedBook book, Reading reading) {
    // A null `Procesado` counts as 0 and so as pending. The columns carry the alias `h` because
    // the same condition serves the header query and the item query.
    std::string where = " WHERE h.AnoProceso = ? AND h.MesProceso = ? AND "
                        "coalesce(h.Procesado, 0) <= 0";
    if (reading == Reading::Marked)
        where += " AND h.Considerar = 'S'";
    if (reading != Reading::Month) {
        where += " AND h.TipoDocumento IN (";
        // One placeholder per type, in the order in which pendingValues adds the types; the two
        // functions must keep the same test on `reading`, or the values bound would not match the
        // placeholders.
        const auto& types = selectiveTypes(book);
        for (std::size_t i = 0; i < types.size(); ++i)
            where += i == 0 ? "?" : ", ?";
        where += ")";
    }
    return where;
}

std::vector<db::Value> pendingValues(CentralizedBook book, Reading reading, int year, int month) {
    // Year and month come first because their placeholders open the condition; the types follow.
    std::vector<db::Value> values = {db::Value{static_cast<double>(year)},
                                     db::Value{static_cast<double>(month)}};
    if (reading != Reading::Month)
        for (std::string_view type : selectiveTypes(book))
            values.emplace_back(std::string(type));
    return values;
}

// Turns a key into a text usable in a map. The separator after each value keeps different keys
// apart: "1","23" and "12","3" would otherwise both read "123".
std::string keyText(const std::vector<db::Value>& key) {
    std::string joined;
    for (const db::Value& v : key) {
        joined += db::isNull(v) ? std::string() : text(v);
        // A double 12 is written "12.000000" and an integer 12 as "12", so a key field has to come
        // back with the same kind of number from the header and the item table for the two to
        // match.
        if (const auto* d = std::get_if<double>(&v))
            joined += std::to_string(*d);
        if (const auto* i = std::get_if<std::int64_t>(&v))
            joined += std::to_string(*i);
        joined += '\x1f';
    }
    return joined;
}

// Positions are those of headerColumns. The key keeps the column values as they were read, without
// passing through text() or number(), so it can be bound again in an UPDATE to find the same row.
CentralizationDocument documentOfRow(CentralizedBook book, const db::Statement& st) {
    CentralizationDocument d;
    d.tipo = text(st.column(0));
    d.numero = number(st.column(1));
    d.fecha = dateOf(st.column(3));
    d.vencimiento = dateOf(st.column(4));
    d.cuenta = text(st.column(5));
    d.neto = number(st.column(6));
    d.exento = number(st.column(7));
    d.otherTaxes = number(st.column(8));
    d.valorIva = number(st.column(9));
    d.total = number(st.column(10));
    d.correlativo = number(st.column(11));
    d.considerar = text(st.column(14));
    switch (book) {
    case CentralizedBook::Sales:
        d.rut = text(st.column(2));
        d.nombre = text(st.column(12));
        d.key = {st.column(0), st.column(1)};
        break;
    case CentralizedBook::Purchases:
        d.rut = text(st.column(2));
        d.nombre = text(st.column(12));
        // Columns 2, 0, 1 are Rut, TipoDocumento, Documento: the order of keyFieldsOf, not that of
        // the SELECT. The other books follow the same rule.
        d.key = {st.column(2), st.column(0), st.column(1)};
        break;
    case CentralizedBook::FeeReceipts:
        d.rut = text(st.column(2));
        d.nombre = text(st.column(12));
        d.key = {st.column(0), st.column(2), st.column(1)};
        break;
    case CentralizedBook::DailySales:
        d.hasta = number(st.column(12));
        d.sinBoletas = number(st.column(13));
        // Both fields hold Valor3; buildDailySales adds `exenta` to the total when it debits the
        // receipts account.
        d.exenta = d.exento;
        d.key = {st.column(3), st.column(0), st.column(2), st.column(1)};
        break;
    }
    return d;
}

} // namespace

// The order of these names is a contract: documentOfRow fills the key in it, and the WHERE clauses
// built from it bind that key value by value. The lists are static, so the references returned
// stay valid.
const std::vector<std::string>& keyFieldsOf(CentralizedBook book) {
    static const std::vector<std::string> sales = {"TipoDocumento", "Documento"};
    static const std::vector<std::string> purchases = {"Rut", "TipoDocumento", "Documento"};
    static const std::vector<std::string> fees = {"tipodocumento", "Rut", "Documento"};
    static const std::vector<std::string> daily = {"Fecha", "tipodocumento", "Sucursal", "Desde"};
    switch (book) {
    case CentralizedBook::Sales:
        return sales;
    case CentralizedBook::Purchases:
        return purchases;
    case CentralizedBook::FeeReceipts:
        return fees;
    case CentralizedBook::DailySales:
        break;
    }
    return daily;
}

std::string headerTableOf(store::TBD& bd, CentralizedBook book) {
    switch (book) {
    case CentralizedBook::Sales:
        return quoted(bd.Ventas());
    case CentralizedBook::Purchases:
        return quoted(bd.COMPRAS());
    case CentralizedBook::FeeReceipts:
        return quoted(bd.BolHonorarios());
    case CentralizedBook::DailySales:
        break;
    }
    return quoted(bd.BolVentas());
}

std::string itemTableOf(store::TBD& bd, CentralizedBook book) {
    switch (book) {
    case CentralizedBook::Sales:
        return quoted(bd.ItVentas());
    case CentralizedBook::Purchases:
        return quoted(bd.ITCOMPRAS());
    case CentralizedBook::FeeReceipts:
        return quoted(bd.BolHonorariosIt());
    case CentralizedBook::DailySales:
        break;
    }
    return quoted(bd.BolVentasIt());
}

const std::vector<std::string_view>& selectiveTypes(CentralizedBook book) {
    static const std::vector<std::string_view> sales = {
        "FACTURA",   "FACTURAEL",  "NDEBITO",    "NDEBITOEL", "FEXENTA",   "FEXENTAEL",
        "BOLEXENTA", "VALETRANS",  "BOLETA",     "FCOMPRA",   "FCOMPRAEL", "BOLCREDITO",
        "FEXPORTA.", "FEXPORTAEL", "NCREDITOEL", "NCREDITO"};
    static const std::vector<std::string_view> purchases = {
        "FACTURA",   "FCOMPRA",   "NDEBITO",    "FEXENTA",    "FIMPORTA",
        "FAFIJO",    "LFACTURA",  "DINGRESO",   "NCREDITO",   "FELECTRON",
        "FEXENTAEL", "NDEBITOEL", "NCREDITOEL", "LFACTURAEL", "FCOMPRAEL"};
    // Fee receipts and daily receipts list no types; the shared empty vector still gives the
    // caller a valid reference.
    static const std::vector<std::string_view> none;
    switch (book) {
    case CentralizedBook::Sales:
        return sales;
    case CentralizedBook::Purchases:
        return purchases;
    default:
        return none;
    }
}

bool centralizesAsCreditNote(std::string_view type) {
    // The comparison is exact, so any other spelling of the type is posted as an invoice.
    return type == "NCREDITO" || type == "NCREDITOEL";
}

namespace {

std::vector<CentralizationDocument> readDocuments(store::TBD& bd, CentralizedBook book,
                                                  Reading reading, int year, int month) {
    // Headers are read first and indexed by key; then one query brings the items of all of them,
    // and each item is handed to its document through that index.
    db::Connection& c = documentsConnection(bd, TaxBook::Sales);
    const std::string headers = headerTableOf(bd, book);
    const std::string where = pendingCondition(book, reading);
    const std::vector<db::Value> values = pendingValues(book, reading, year, month);
    const std::string parties = registerTableOf(bd, book);
    std::string from = " FROM " + headers + " h";
    // A left join, so that a document whose Rut is not in the register is still read, with an
    // empty name, instead of silently dropping out of the month.
    if (!parties.empty())
        from += " LEFT JOIN " + parties + " r ON r.Rut = h.Rut";

    std::vector<CentralizationDocument> documents;
    // Positions are kept instead of pointers, because the vector moves its elements as it grows.
    std::map<std::string, std::size_t> byKey;
    {
        db::Statement st =
            c.prepare("SELECT " + headerColumns(book) + from + where + monthOrder(book));
        st.bindAll(values);
        while (st.step()) {
            documents.push_back(documentOfRow(book, st));
            byKey.emplace(keyText(documents.back().key), documents.size() - 1);
        }
    }
    // Without headers there can be no items to attach, so the second query is spared.
    if (documents.empty())
        return documents;

    std::string keyColumns;
    for (const std::string& field : keyFieldsOf(book))
        keyColumns += ", i." + field;
    // The same condition and values as the header query limit the items to the same documents.
    // Sorting by Corr alone mixes the documents, but within each one the items still arrive in
    // Corr order.
    db::Statement items =
        c.prepare("SELECT " + itemColumns(book) + keyColumns + " FROM " + itemTableOf(bd, book) +
                  " i JOIN " + headers + " h ON " + keyJoin(book) + where + " ORDER BY i.Corr");
    items.bindAll(values);
    const int keyCount = static_cast<int>(keyFieldsOf(book).size());
    while (items.step()) {
        std::vector<db::Value> key;
        for (int k = 0; k < keyCount; ++k)
            key.push_back(items.column(7 + k));
        const auto found = byKey.find(keyText(key));
        // An item whose header was not read by the first query, for example one that became
        // pending between the two, is passed over.
        if (found == byKey.end())
            continue;
        CentralizationItem item;
        item.cuenta = text(items.column(0));
        item.descripcion = text(items.column(1));
        item.centroCosto = text(items.column(2));
        item.itemGasto = text(items.column(3));
        item.cantidad = number(items.column(4));
        // For sales and purchases the stored Monto is ignored and the total worked out again: 2
        // units at 500.3 give 1000.6, taken as 1001. An item with only Monto filled therefore
        // counts as 0 here until the verification completes it.
        item.total = pricedItems(book) ? common::lineTotal(item.cantidad, number(items.column(5)))
                                       : number(items.column(6));
        documents[found->second].items.push_back(std::move(item));
    }
    return documents;
}

} // namespace

std::vector<CentralizationDocument> readPendingDocuments(store::TBD& bd, CentralizedBook book,
                                                         CentralizationRun run, int year,
                                                         int month) {
    // The month's run applies no type filter, so it also takes documents of types the selective
    // windows do not list.
    return readDocuments(
        bd, book, run == CentralizationRun::Month ? Reading::Month : Reading::Marked, year, month);
}

std::vector<CentralizationDocument> readSelectableDocuments(store::TBD& bd, CentralizedBook book,
                                                            int year, int month) {
    // The mark is not part of the condition, so unmarked documents are returned too and
    // `considerar` tells them apart.
    return readDocuments(bd, book, Reading::Listed, year, month);
}

std::string documentName(const CentralizationDocument& document) {
    return document.tipo + "  " + numberText(document.numero);
}

} // namespace tesela::taxdocs

/*
 * Reads the documents of the tax files from one book's tables and turns each row into a
 * TaxFileDocument. The two readers supply just a filter, an order and the bound values; read()
 * appends them to the column list of the book and maps the rows by position. The sort by type
 * matters to salesBookLines(), which merges neighbouring receipts of the same type.
 */
#include "taxdocs/tax_file_documents.h"

#include "platform/db/connection.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/document_sql.h"
#include "taxdocs/document_store.h"

namespace tesela::taxdocs {

namespace {

// Anything but text gives an empty string, such as the NULL name of a RUT that the LEFT JOIN did
// not find in the register.
std::string textOf(const db::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    return {};
}

// Accepts a number held as real or as integer; NULL and text count as 0.
double numberOf(const db::Value& value) {
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

// The columns every query gives, in the order documentOf() reads them.
std::string selectOf(TaxBook book, const BookSql& sql) {
    // The subquery finds the type of the document a credit note refers to. Factura holds just a
    // number, which several types may share, so MIN keeps it to one value, and other credit notes
    // are left out.
    if (book == TaxBook::Sales)
        return "SELECT d.TipoDocumento, d.Documento, d.Rut, r.Nombre, d.Fecha, d.Exento, d.Neto, "
               "d.ValorIva, d.imp1, 0, d.Total, 0, d.Factura, (SELECT MIN(f.TipoDocumento) FROM " +
               sql.headers +
               " AS f WHERE f.Documento = d.Factura AND f.TipoDocumento NOT LIKE 'NCREDITO%') "
               "FROM " +
               sql.headers + " AS d LEFT JOIN " + sql.registers + " AS r ON r.Rut = d.Rut";
    // The same 14 positions as for sales, with 0 or NULL where purchases have no such column, so
    // documentOf() serves both books.
    return "SELECT d.TipoDocumento, d.Documento, d.Rut, r.Nombre, d.Fecha, d.Exento, d.Neto, "
           "d.ValorIva, 0, d.Impuestos, d.Total, d.Folio, d.Factura, NULL FROM " +
           sql.headers + " AS d LEFT JOIN " + sql.registers + " AS r ON r.Rut = d.Rut";
}

TaxFileDocument documentOf(db::Statement& st) {
    TaxFileDocument d;
    d.tipo = textOf(st.column(0));
    d.documento = numberOf(st.column(1));
    d.rut = textOf(st.column(2));
    d.nombre = textOf(st.column(3));
    d.fecha = db::Date::fromIso(textOf(st.column(4)));
    d.exento = numberOf(st.column(5));
    d.neto = numberOf(st.column(6));
    d.valorIva = numberOf(st.column(7));
    d.imp1 = numberOf(st.column(8));
    d.impuestos = numberOf(st.column(9));
    d.total = numberOf(st.column(10));
    d.folio = numberOf(st.column(11));
    d.factura = numberOf(st.column(12));
    const db::Value referenced = st.column(13);
    // NULL leaves facturaTipo unset, which tells the sales line that no referenced document was
    // found.
    if (const auto* type = std::get_if<std::string>(&referenced))
        d.facturaTipo = *type;
    return d;
}

std::vector<TaxFileDocument> read(store::TBD& bd, TaxBook book, const std::string& where,
                                  const std::string& order, const std::vector<db::Value>& values) {
    db::Connection& c = documentsConnection(bd, book);
    const BookSql sql = bookSql(bd, book);
    db::ReadTransaction snapshot(c);
    db::Statement st = c.prepare(selectOf(book, sql) + where + order);
    st.bindAll(values);
    std::vector<TaxFileDocument> documents;
    while (st.step())
        documents.push_back(documentOf(st));
    return documents;
}

} // namespace

std::vector<TaxFileDocument> readTaxFileDocuments(store::TBD& bd, TaxBook book,
                                                  const TaxFilePeriod& period) {
    // One running month number makes a range across years a plain BETWEEN: November 2023 is 24287
    // and February 2024 is 24290, so four months match.
    const double from = period.fromYear * 12.0 + period.fromMonth;
    const double to = period.toYear * 12.0 + period.toMonth;
    return read(bd, book, " WHERE d.AnoProceso * 12 + d.MesProceso BETWEEN ? AND ?",
                book == TaxBook::Sales ? " ORDER BY d.TipoDocumento, d.Documento"
                                       : " ORDER BY d.Rut, d.TipoDocumento, d.Documento",
                {db::Value{from}, db::Value{to}});
}

std::vector<TaxFileDocument> readSmallBusinessPurchases(store::TBD& bd, int year, int month) {
    return read(bd, TaxBook::Purchases, " WHERE d.AnoProceso = ? AND d.MesProceso = ?",
                " ORDER BY d.TipoDocumento, d.Correlativo, d.Rut, d.Documento",
                {db::Value{static_cast<double>(year)}, db::Value{static_cast<double>(month)}});
}

std::string taxFileRecordCountText(std::size_t count) {
    return "Número de Registros : " + std::to_string(count);
}

} // namespace tesela::taxdocs

/*
 * Collects what a printed sales document needs into two kinds of name-to-value maps, one for the
 * header and one per item. The document row is read first because the later steps take their keys
 * from it: the customer by Rut, the branch by Vendedor, the words from Total. Looked-up and
 * calculated values go into the same maps and replace a column of the same name. Only a missing
 * document is reported as a UserError; an unknown customer or branch leaves blanks.
 */
#include "taxdocs/invoice_data.h"

#include "common/core/amount_words.h"
#include "common/core/peso_rounding.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "store/datamodule/data_module.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>

namespace tesela::taxdocs {

namespace {

// Every column of the statement's current row, by its name.
void readRow(const db::Statement& st, InvoiceValues& into) {
    for (int c = 0; c < st.columnCount(); ++c)
        into[st.columnName(c)] = st.column(c);
}

std::string quoted(db::Table& table) {
    return db::quoteIdentifier(table.tableName());
}

// Must run before the other header steps, which read their keys from the map filled here.
void readHeader(store::TBD& bd, const std::string& tipoDocumento, double numero,
                InvoiceValues& header) {
    db::Table& documents = bd.Ventas();
    db::Statement st = documents.connection().prepare("SELECT * FROM " + quoted(documents) +
                                                      " WHERE TipoDocumento = ? AND Documento = ?");
    st.bindAll({db::Value{tipoDocumento}, db::Value{numero}});
    if (!st.step())
        common::raiseUserError(
            fmt::format("No existe el documento {} {:.0f} para imprimir", tipoDocumento, numero));
    readRow(st, header);
}

void readCustomer(store::TBD& bd, InvoiceValues& header) {
    // Blanks go in first, so each layout name exists even when the customer is not found. This
    // also means a like-named column of the document never shows through.
    for (const CustomerLookup& lookup : kCustomerLookups)
        header[std::string(lookup.name)] = std::string();
    db::Table& customers = bd.Clientes();
    std::string columns;
    for (const CustomerLookup& lookup : kCustomerLookups)
        columns += (columns.empty() ? "" : ", ") + std::string(lookup.customerField);
    db::Statement st = customers.connection().prepare("SELECT " + columns + " FROM " +
                                                      quoted(customers) + " WHERE Rut = ?");
    st.bind(0, db::Value{db::textOf(header["Rut"])});
    if (!st.step())
        return;
    // Columns are read by position, so this loop must follow the same order as the one that built
    // the SELECT list.
    int c = 0;
    for (const CustomerLookup& lookup : kCustomerLookups)
        header[std::string(lookup.name)] = db::textOf(st.column(c++));
}

// The name stays blank when the document has no Vendedor, the cost centre table has no name, no
// row matches or the query fails. None of these stops the printing.
void readBranch(store::TBD& bd, InvoiceValues& header) {
    header[std::string(kBranchName)] = std::string();
    const std::string branch = db::textOf(header["Vendedor"]);
    if (branch.empty())
        return;
    db::Table& branches = bd.CCostos();
    if (branches.tableName().empty())
        return;
    try {
        db::Statement st = branches.connection().prepare(
            "SELECT Descripcion FROM " + quoted(branches) + " WHERE CentroCosto = ?");
        st.bind(0, db::Value{branch});
        if (st.step())
            header[std::string(kBranchName)] = db::textOf(st.column(0));
    } catch (const db::EngineError&) {
        // A year without its cost centres: the branch prints blank.
    }
}

std::vector<InvoiceValues> readItems(store::TBD& bd, const std::string& tipoDocumento,
                                     double numero) {
    db::Table& lines = bd.ItVentas();
    db::Statement st = lines.connection().prepare(
        "SELECT * FROM " + quoted(lines) +
        " WHERE TipoDocumento = ? AND Documento = ? ORDER BY TipoDocumento, Documento, Corr");
    st.bindAll({db::Value{tipoDocumento}, db::Value{numero}});
    std::vector<InvoiceValues> items;
    while (st.step()) {
        InvoiceValues& item = items.emplace_back();
        readRow(st, item);
        // Set after readRow, so the calculated total takes the place of any stored column called
        // Total.
        item["Total"] =
            itemTotal(db::numberOf(item["Cantidad"]), db::numberOf(item["PrecioUnitario"]));
        item["Descripcion2"] = secondDescription(db::textOf(item["Descripcion"]));
    }
    return items;
}

} // namespace

// Makes "Rut" and "RUT" the same key in InvoiceValues. The characters are taken as unsigned
// because std::tolower is undefined for negative values, which the bytes of accented letters can
// be.
bool FieldNameLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

double itemTotal(double cantidad, double precioUnitario) {
    return common::lineTotal(cantidad, precioUnitario);
}

// Cuts at the first blank only: "11111111-1 Asesoria contable" gives "Asesoria contable", and a
// text without a blank gives an empty result.
std::string secondDescription(std::string_view descripcion) {
    const auto blank = descripcion.find(' ');
    return blank == std::string_view::npos ? std::string()
                                           : std::string(descripcion.substr(blank + 1));
}

InvoiceData readSalesInvoice(store::TBD& bd, const std::string& tipoDocumento, double numero) {
    InvoiceData invoice;
    readHeader(bd, tipoDocumento, numero, invoice.header);
    readCustomer(bd, invoice.header);
    readBranch(bd, invoice.header);
    // Taken from the header's stored Total, not from the sum of the item totals calculated below.
    invoice.header[std::string(kAmountInWords)] =
        common::amountInWords(db::numberOf(invoice.header["Total"]));
    invoice.items = readItems(bd, tipoDocumento, numero);
    return invoice;
}

} // namespace tesela::taxdocs

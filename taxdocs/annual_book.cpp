/*
 * Reads, prints and tabulates the sales, purchase or fee book of a year over a span of months. For
 * paper, readAnnualDocuments() collects the documents in printing order and printAnnualBook()
 * hands them one by one to AnnualBookPrint, which starts headings and totals where the month or
 * type changes and so relies on that order. annualBookGrid() is a separate path, with its own
 * query and cells of text. Both paths bind the same period and read within a read transaction.
 */
#include "taxdocs/annual_book.h"

#include "common/core/date_text.h"
#include "common/core/month.h"
#include "common/printing/line_printer.h"
#include "ledgers/cash_book.h"
#include "ledgers/stored_values.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/document_sql.h"
#include "taxdocs/document_store.h"
#include "taxdocs/document_types.h"
#include "taxdocs/fee_book_rows.h"

#include <array>
#include <optional>
#include <unordered_map>

namespace tesela::taxdocs {

using db::textOf;
using ledgers::amountOf;
using ledgers::bindNamed;
using ledgers::cashBookNumberField;
using ledgers::yearTables;
using ledgers::YearTables;

namespace {

using common::LinePrinter;
using taxdocs::BookDocument;
using taxdocs::BookSums;

// A stored text moved out of a cell read into; empty for null, as db::textOf().
std::string takeText(db::Value& cell) {
    // Moving leaves an unspecified text in the cell, so it is taken once and has to be read anew
    // before its next use.
    if (auto* text = std::get_if<std::string>(&cell))
        return std::move(*text);
    return {};
}

std::string quoted(db::Table& table) {
    return db::quoteIdentifier(table.tableName());
}

// The connection of the sales documents serves all three books: the purchase and fee queries are
// prepared on it too.
db::Connection& companyConnection(store::TBD& bd) {
    return taxdocs::documentsConnection(bd, taxdocs::TaxBook::Sales);
}

std::string annualDateText(const std::optional<db::Date>& date) {
    return date ? common::dateToText(*date) : std::string();
}

std::string annualNumberText(double value) {
    return cashBookNumberField(value);
}

// The monthly book a sales or purchase book prints its documents like.
taxdocs::TaxBookRequest monthlyRequest(const AnnualBookRequest& request) {
    taxdocs::TaxBookRequest monthly;
    // Fees fall to Purchases here. AnnualBookPrint builds both row printers whatever the book, and
    // for fees the one made from this request prints nothing.
    monthly.book =
        request.book == AnnualBook::Sales ? taxdocs::TaxBook::Sales : taxdocs::TaxBook::Purchases;
    monthly.centralized = true;
    monthly.oneLine = request.oneLine;
    monthly.year = request.year;
    return monthly;
}

// Tells the credit notes, each book by its own test; for fees the answer is always no, so every
// receipt adds.
bool subtracts(AnnualBook book, const std::string& type) {
    if (book == AnnualBook::Sales)
        return taxdocs::isSalesCreditNote(type);
    if (book == AnnualBook::Purchases)
        return taxdocs::isPurchaseCreditNote(type);
    return false;
}

std::string subtitleOf(int month, int year) {
    return "Mes de " + std::string(common::monthName(month)) + " de " + std::to_string(year);
}

// A fee receipt of the span as the monthly fee book prints it.
taxdocs::FeeBookLine feeLineOf(const AnnualDocument& d) {
    const BookDocument& r = d.document;
    taxdocs::FeeBookLine line;
    line.tipo = r.tipo;
    line.documento = r.numero;
    line.correlativo = r.correlativo;
    line.rut = r.rut;
    line.nombre = r.name;
    line.fecha = r.fecha;
    line.centroCosto = d.costCentre;
    line.neto = r.neto;
    line.valorIva = r.iva;
    line.total = r.total;
    return line;
}

// The book as it goes down the pages: the month and type in force and their sums.
class AnnualBookPrint {
public:
    // Call start(), then document() for each document, then finish() once. firstMonth has to be
    // the month of the first document, or that document would close a month that printed nothing.
    AnnualBookPrint(LinePrinter& printer, const AnnualBookRequest& request, int firstMonth)
        : printer_(printer), request_(request), month_(firstMonth),
          rows_(printer, monthlyRequest(request)), feeRows_(printer, request.withholdingText) {}

    // The columns are defined before one title is changed, and the subtitle is set before
    // newPage(), which prints the page heading.
    void start() {
        if (fees())
            feeRows_.defineColumns();
        else
            rows_.defineColumns();
        // The annual sales book calls the taxed amount by its name.
        if (request_.book == AnnualBook::Sales)
            printer_.column(4).title = "Neto";
        printer_.setSubtitles(subtitleOf(month_, request_.year));
        printer_.openDocument();
        newPage();
    }

    void document(const AnnualDocument& d) {
        // Room is tested once a document, before the totals and headings it may bring, so those
        // extra lines can run into the bottom reserve. With a height of 1000 and a reserve of 100,
        // a document at 900 still prints and one at 901 starts a page.
        if (printer_.y() > printer_.pageHeight() - printer_.bottomReserve()) {
            if (request_.book == AnnualBook::Purchases)
                printer_.setSubtitles(subtitleOf(d.month, request_.year));
            newPage();
        }
        const std::string& type = d.document.tipo;
        if (d.month != month_) {
            // The totals go out before month_ changes, because closeMonth() files the sums under
            // it. The type is headed anew even when it stays the same: sales of one type in months
            // 3, 3 and 4 give two headings and two type totals.
            closeType();
            closeMonth();
            month_ = d.month;
            printer_.setSubtitles(subtitleOf(month_, request_.year));
            newPage();
            typeHeading(type);
        } else if (!type_ || *type_ != type) {
            // The first document finds no type in force, so there is nothing to total yet.
            // Receipts come by correlative before type, so in the fee book a type can be headed
            // several times within a month.
            if (type_)
                closeType();
            typeHeading(type);
        }
        if (fees())
            feeRows_.receipt(feeLineOf(d));
        else
            rows_.document(d.document);
        // Added after the closings above, so that a document counts in its own month and type. The
        // type's sums take it without a sign, while the month and the span take a credit note with
        // -1; the type totals of a month therefore do not simply add up to its total.
        typeSums_.add(d.document);
        const double sign = subtracts(request_.book, type) ? -1 : 1;
        monthSums_.add(d.document, sign);
        totals_.span.add(d.document, sign);
        ++totals_.documents;
    }

    AnnualBookTotals finish() {
        // The last type and month have no following document to close them. With no documents at
        // all, a month with empty sums is still printed and filed, under the first month of the
        // request.
        closeType();
        closeMonth();
        printer_.nextLine();
        printer_.boldOn();
        totalLine("TOTAL", totals_.span);
        printer_.boldOff();
        printer_.nextLine();
        printer_.leftInColumn(1, "Cantidad de Documentos  =  " + std::to_string(totals_.documents));
        printer_.nextLine();
        return totals_;
    }

private:
    bool fees() const { return request_.book == AnnualBook::Fees; }

    void newPage() {
        printer_.newPage();
        printer_.pageHeading();
        if (fees())
            feeRows_.columnTitles();
        else
            rows_.columnTitles();
    }

    void typeHeading(const std::string& type) {
        printer_.nextLine();
        printer_.boldOn();
        printer_.leftInColumn(1, type);
        printer_.boldOff();
        printer_.nextLine();
        type_ = type;
        typeSums_ = {};
    }

    // The type total of sales and purchases; the fee book has none.
    void closeType() {
        if (!fees()) {
            printer_.boldOn();
            totalLine("TOTAL " + type_.value_or(""), typeSums_);
            printer_.boldOff();
            printer_.nextLine();
        }
        typeSums_ = {};
    }

    void closeMonth() {
        printer_.boldOn();
        totalLine("TOTAL MES", monthSums_);
        printer_.boldOff();
        printer_.nextLine();
        if (fees()) {
            printer_.thinGrayRule();
            printer_.halfLine();
            printer_.nextLine();
        }
        // The sums go to the result under the month just printed and start again for the next. A
        // month without documents between two others gets no entry.
        totals_.months.emplace_back(month_, monthSums_);
        monthSums_ = {};
    }

    void totalLine(const std::string& label, const BookSums& sums) {
        printer_.rightInColumn(3, label);
        if (fees())
            feeRows_.amounts(sums.neto, sums.iva, sums.total);
        else
            rows_.sumAmounts(sums);
    }

    LinePrinter& printer_;
    // Held by reference, like the printer, so both must outlive this object.
    const AnnualBookRequest& request_;
    int month_;
    taxdocs::TaxBookRows rows_;
    taxdocs::FeeBookRows feeRows_;
    std::optional<std::string> type_;
    BookSums typeSums_;
    BookSums monthSums_;
    AnnualBookTotals totals_;
};

// The columns every book reads, first and in this order: type, number, RUT, date, taxed,
// exempt, tax, total, centralization voucher and process month.
constexpr int kSharedColumns = 10;

// A book's query over the span: the shared columns, then the book's own ones that it has
// (sales their other tax; purchases their other taxes and correlative; fee receipts their
// correlative and the cost centre of their first item line), in that order. The names come
// from the register apart (see RegisterNames).
struct DocumentsQuery {
    std::string sql;
    bool otherTax = false;
    bool correlativo = false;
    bool costCentre = false;

    // Each flag counts as 0 or 1: 11 columns for sales (10 + 1), 12 for purchases and for fees.
    int columnCount() const { return kSharedColumns + otherTax + correlativo + costCentre; }
};

// Builds the book's query and its flags. Cells are read by position, so the select list, the flags
// and the reading in readAnnualDocuments() have to change together. The order by month and then
// type lets AnnualBookPrint total each sales or purchase type once a month.
DocumentsQuery documentsQuery(store::TBD& bd, AnnualBook book) {
    const std::string period =
        " WHERE d.AnoProceso = :ano AND d.MesProceso >= :desde AND d.MesProceso <= :hasta";
    if (book == AnnualBook::Sales)
        return {"SELECT d.TipoDocumento, d.Documento, d.Rut, d.Fecha, d.Neto, d.Exento, "
                "d.ValorIva, d.Total, d.Procesado, d.MesProceso, d.imp1 FROM " +
                    taxdocs::bookSql(bd, taxdocs::TaxBook::Sales).headers + " AS d" + period +
                    " ORDER BY d.AnoProceso, d.MesProceso, d.TipoDocumento, d.Documento",
                true, false, false};
    if (book == AnnualBook::Purchases)
        return {"SELECT d.TipoDocumento, d.Documento, d.Rut, d.Fecha, d.Neto, d.Exento, "
                "d.ValorIva, d.Total, d.Procesado, d.MesProceso, d.Impuestos, d.Correlativo "
                "FROM " +
                    taxdocs::bookSql(bd, taxdocs::TaxBook::Purchases).headers + " AS d" + period +
                    " ORDER BY d.AnoProceso, d.MesProceso, d.TipoDocumento, d.Correlativo, "
                    "d.Rut, d.Documento",
                true, true, false};
    // The cost centre comes from a subquery and not a join, so a receipt with several items stays
    // one row; one without items gets a null, which ends as an empty text.
    return {"SELECT d.tipodocumento, d.Documento, d.Rut, d.Fecha, d.Neto, d.Exento, d.ValorIva, "
            "d.Total, d.Procesado, d.MesProceso, d.Correlativo, (SELECT i.CentroCosto FROM " +
                quoted(bd.BolHonorariosIt()) +
                " AS i WHERE i.tipodocumento = d.tipodocumento AND i.Rut = d.Rut AND "
                "i.Documento = d.Documento ORDER BY i.Corr LIMIT 1) FROM " +
                quoted(bd.BolHonorarios()) + " AS d" + period +
                " ORDER BY d.AnoProceso, d.MesProceso, d.Correlativo, d.tipodocumento, d.Rut, "
                "d.Documento",
            false, true, true};
}

// The register whose names the book prints: customers, suppliers or fee earners.
std::string registerTable(store::TBD& bd, AnnualBook book) {
    if (book == AnnualBook::Sales)
        return taxdocs::bookSql(bd, taxdocs::TaxBook::Sales).registers;
    if (book == AnnualBook::Purchases)
        return taxdocs::bookSql(bd, taxdocs::TaxBook::Purchases).registers;
    return quoted(bd.Honorarios());
}

// The register's name of each RUT, read once: a year of documents names the same customers or
// suppliers again and again, and joining the register would look it up on every document. A
// RUT the register lacks has an empty name, as a document without a RUT.
class RegisterNames {
public:
    RegisterNames(db::Connection& connection, const std::string& registers)
        : lookup_(connection.prepare("SELECT Nombre FROM " + registers + " WHERE Rut = ?")) {}

    // The reference returned points into the map and stays valid while names are added, since
    // unordered_map does not move its elements. A RUT not found is stored too, so it is also
    // looked up only once.
    const std::string& of(const db::Value& rut) {
        const auto* text = std::get_if<std::string>(&rut);
        if (!text)
            return none_;
        auto it = names_.find(*text);
        if (it == names_.end()) {
            // SQLite takes new parameters only on a statement that has been reset.
            lookup_.reset();
            lookup_.bind(0, rut);
            it = names_.emplace(*text, lookup_.step() ? textOf(lookup_.column(0)) : std::string())
                     .first;
        }
        return it->second;
    }

private:
    db::Statement lookup_;
    std::unordered_map<std::string, std::string> names_;
    std::string none_;
};

// Both queries name these three parameters alike. The months are inclusive: 3 to 5 takes months 3,
// 4 and 5, and a start after the end takes nothing.
void bindPeriod(db::Statement& st, const AnnualBookRequest& request) {
    bindNamed(st, "ano", db::Value{static_cast<double>(request.year)});
    bindNamed(st, "desde", db::Value{static_cast<double>(request.fromMonth)});
    bindNamed(st, "hasta", db::Value{static_cast<double>(request.toMonth)});
}

// field is both the heading of the column and its name in SQL; kind picks the format in gridCell()
// and is what annualBookGridKinds() returns.
struct GridColumn {
    const char* field;
    const char* kind;
};

// The columns of the window's grids, as the book's table holds them.
std::vector<GridColumn> gridColumns(AnnualBook book) {
    if (book == AnnualBook::Sales)
        return {{"TipoDocumento", "ftString"}, {"Documento", "ftFloat"},
                {"Rut", "ftString"},           {"RazonSocial", "ftString"},
                {"Fecha", "ftDate"},           {"FechaVencimiento", "ftDate"},
                {"ValorIva", "ftFloat"},       {"Neto", "ftFloat"},
                {"Exento", "ftFloat"},         {"Total", "ftFloat"},
                {"Referencia", "ftFloat"},     {"Procesado", "ftFloat"},
                {"AnoProceso", "ftFloat"},     {"MesProceso", "ftFloat"},
                {"vendedor", "ftString"},      {"Cuenta", "ftString"},
                {"FechaIngreso", "ftDate"}};
    if (book == AnnualBook::Purchases)
        return {{"Correlativo", "ftFloat"},     {"Rut", "ftString"},
                {"TipoDocumento", "ftString"},  {"Documento", "ftFloat"},
                {"Nombre", "ftString"},         {"Fecha", "ftDate"},
                {"FechaVencimiento", "ftDate"}, {"Neto", "ftFloat"},
                {"Exento", "ftFloat"},          {"ValorIva", "ftFloat"},
                {"Total", "ftFloat"},           {"Factura", "ftFloat"},
                {"Procesado", "ftFloat"},       {"AnoProceso", "ftFloat"},
                {"MesProceso", "ftFloat"},      {"Cuenta", "ftString"},
                {"FechaIngreso", "ftDate"}};
    return {{"Correlativo", "ftFloat"},     {"tipodocumento", "ftString"},
            {"Documento", "ftFloat"},       {"Rut", "ftString"},
            {"nombre", "ftString"},         {"Fecha", "ftDate"},
            {"FechaVencimiento", "ftDate"}, {"Neto", "ftFloat"},
            {"Exento", "ftFloat"},          {"ValorIva", "ftFloat"},
            {"Total", "ftFloat"},           {"AnoProceso", "ftFloat"},
            {"MesProceso", "ftFloat"},      {"Procesado", "ftFloat"},
            {"Cuenta", "ftString"},         {"FechaIngreso", "ftDate"}};
}

// A grid column in SQL: the name columns come from the register, the rest from the document.
std::string gridExpression(const std::string& field) {
    // These are the three spellings in gridColumns(), and the comparison heeds case: a name column
    // spelled otherwise would be looked for in the documents.
    if (field == "RazonSocial" || field == "Nombre" || field == "nombre")
        return "r.Nombre";
    return "d." + field;
}

std::string gridCell(const db::Value& value, const std::string& kind) {
    // Null is settled first, so it gives an empty cell in every kind of column and does not reach
    // the date or number conversion.
    if (std::holds_alternative<std::monostate>(value))
        return {};
    if (kind == "ftDate")
        return annualDateText(db::Date::fromIso(textOf(value)));
    if (kind == "ftFloat")
        return annualNumberText(amountOf(value));
    return textOf(value);
}

} // namespace

std::string annualBookName(AnnualBook book) {
    switch (book) {
    case AnnualBook::Sales:
        return "Libro de Ventas";
    case AnnualBook::Purchases:
        return "Libro de Compras";
    case AnnualBook::Fees:
        return "Libro de Honorarios";
    }
    return {};
}

std::string annualBookTitle(AnnualBook book) {
    switch (book) {
    case AnnualBook::Sales:
        return "LIBRO DE VENTAS";
    case AnnualBook::Purchases:
        return "LIBRO DE COMPRAS";
    case AnnualBook::Fees:
        return "LIBRO DE HONORARIOS";
    }
    return {};
}

std::vector<AnnualDocument> readAnnualDocuments(store::TBD& bd, const AnnualBookRequest& request) {
    db::Connection& c = companyConnection(bd);
    // Names are looked up while the documents are being read, and one transaction shows both the
    // same state of the data. Declared before the statements, it ends after them.
    db::ReadTransaction snapshot(c);
    const DocumentsQuery query = documentsQuery(bd, request.book);
    db::Statement st = c.prepare(query.sql);
    bindPeriod(st, request);
    RegisterNames names(c, registerTable(bd, request.book));
    std::vector<AnnualDocument> documents;
    // The cells are reused from row to row and their texts moved into the documents.
    std::array<db::Value, kSharedColumns + 3> cells;
    while (st.step()) {
        // Only the columns of this book's query are read; the array has room for three own
        // columns, although a book has two at most.
        for (int i = 0; i < query.columnCount(); ++i)
            st.readColumn(i, cells[static_cast<std::size_t>(i)]);
        AnnualDocument& a = documents.emplace_back();
        BookDocument& d = a.document;
        d.tipo = takeText(cells[0]);
        d.numero = amountOf(cells[1]);
        // The name is looked up before the RUT's text is moved out of the same cell.
        d.name = names.of(cells[2]);
        d.rut = takeText(cells[2]);
        d.fecha = db::dateOf(cells[3]);
        d.neto = amountOf(cells[4]);
        d.exento = amountOf(cells[5]);
        d.iva = amountOf(cells[6]);
        d.total = amountOf(cells[7]);
        d.procesado = amountOf(cells[8]);
        a.month = static_cast<int>(amountOf(cells[9]));
        // own advances only past columns the book has: purchases read the other tax from cell 10
        // and the correlative from 11, fees the correlative from 10 and the cost centre from 11.
        std::size_t own = kSharedColumns;
        if (query.otherTax)
            d.otherTax = amountOf(cells[own++]);
        if (query.correlativo)
            d.correlativo = amountOf(cells[own++]);
        if (query.costCentre)
            a.costCentre = takeText(cells[own++]);
    }
    return documents;
}

AnnualBookTotals printAnnualBook(LinePrinter& printer, const AnnualBookRequest& request,
                                 const std::vector<AnnualDocument>& documents) {
    // The purchase book prints one point smaller, as the monthly one; the listing font comes
    // back however the print ends, and blank paper after the sales and fee books.
    struct Restore {
        LinePrinter& printer;
        common::PrinterSettings settings;
        bool blankPaper;
        ~Restore() {
            printer.setListingFont(settings.fontName, settings.fontSize);
            if (blankPaper)
                printer.setPaperMode(common::PaperMode::Blank);
        }
    } restore{printer, printer.settings(), request.book != AnnualBook::Purchases};
    // Declared after restore, so it ends first and the font and paper are set back last, also on
    // an exception.
    common::ListingGuard guard(printer);
    printer.beginListing(annualBookTitle(request.book));
    if (request.book == AnnualBook::Purchases)
        printer.setListingFont(restore.settings.fontName, restore.settings.fontSize - 1);
    // With a span from month 1 and a first document in month 3, the book opens at 3; opening at 1
    // would close an empty month first.
    const int firstMonth = documents.empty() ? request.fromMonth : documents.front().month;
    AnnualBookPrint book(printer, request, firstMonth);
    book.start();
    for (const AnnualDocument& d : documents)
        book.document(d);
    AnnualBookTotals totals = book.finish();
    printer.closeDocument();
    return totals;
}

// The first row holds the field names, and one row of texts follows for each document; without
// documents that heading row is the whole grid.
common::StringGrid annualBookGrid(store::TBD& bd, const AnnualBookRequest& request) {
    const std::vector<GridColumn> columns = gridColumns(request.book);
    common::StringGrid grid(1);
    std::string select;
    for (const GridColumn& column : columns) {
        grid[0].emplace_back(column.field);
        // Headings and select list grow in the same loop, so cell i of a row belongs to
        // columns[i]. For sales the list begins d.TipoDocumento, d.Documento, d.Rut, r.Nombre.
        select += (select.empty() ? "" : ", ") + gridExpression(column.field);
    }
    std::string from;
    std::string order;
    if (request.book == AnnualBook::Fees) {
        // The text stops at the register's table; the alias r and the join condition are added
        // below, the same for each book. The left join keeps documents whose RUT the register
        // lacks, with a null name that gridCell() shows as empty.
        from = quoted(bd.BolHonorarios()) + " AS d LEFT JOIN " + quoted(bd.Honorarios());
        order = " ORDER BY d.AnoProceso, d.MesProceso, d.Correlativo";
    } else {
        const taxdocs::BookSql sql =
            taxdocs::bookSql(bd, request.book == AnnualBook::Sales ? taxdocs::TaxBook::Sales
                                                                   : taxdocs::TaxBook::Purchases);
        from = sql.headers + " AS d LEFT JOIN " + sql.registers;
        order = request.book == AnnualBook::Sales
                    ? " ORDER BY d.AnoProceso, d.MesProceso, d.TipoDocumento, d.Documento"
                    : " ORDER BY d.AnoProceso, d.MesProceso, d.TipoDocumento, d.Correlativo";
    }
    db::Connection& c = companyConnection(bd);
    db::ReadTransaction snapshot(c);
    db::Statement st =
        c.prepare("SELECT " + select + " FROM " + from +
                  " AS r ON r.Rut = d.Rut WHERE d.AnoProceso = :ano AND d.MesProceso >= :desde AND "
                  "d.MesProceso <= :hasta" +
                  order);
    bindPeriod(st, request);
    while (st.step()) {
        std::vector<std::string> row;
        for (std::size_t i = 0; i < columns.size(); ++i)
            row.push_back(gridCell(st.column(static_cast<int>(i)), columns[i].kind));
        grid.push_back(std::move(row));
    }
    return grid;
}

// Kinds in the order of the grid's columns, so index i speaks of column i of annualBookGrid() for
// the same book.
std::vector<std::string> annualBookGridKinds(AnnualBook book) {
    std::vector<std::string> kinds;
    for (const GridColumn& column : gridColumns(book))
        kinds.emplace_back(column.kind);
    return kinds;
}

} // namespace tesela::taxdocs

// The document grid of the analysis entry and "Tras&Lada". Amounts stay numbers from the query
// to the new lines: nothing is read back from display text.
#include "vouchers/document_matching.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"
#include "vouchers/analysis_entry.h"
#include "vouchers/voucher_book.h"

#include <cmath>
#include <fmt/format.h>

namespace tesela::vouchers {

using store::TBD;

namespace {

using db::dateOf;
using db::numberOf;
using db::textOf;

// Both filters must pass. A document without a due date does not match a requested `dueOn`,
// because an empty optional differs from one that holds a date.
bool listed(const DocumentRow& row, const DocumentQuery& query) {
    if (!query.showPaid && row.saldo() == 0)
        return false;
    return !query.dueOn || row.fechaVencimiento == query.dueOn;
}

// An absent date is written as an empty value rather than skipped, so the field's content is set
// explicitly in both cases.
void setDate(db::Table& table, const char* field, const std::optional<db::Date>& date) {
    if (date)
        table.field(field).setAsDate(*date);
    else
        table.field(field).setValue(db::Value{});
}

// The line the grid was inserting when the entry opened is the first document's: its number is
// given back (with any analysis row it had) so that the first new line takes it.
void giveInsertedLineToTheFirstDocument(TBD& bd, CurrentVoucher& current) {
    db::Table& lines = bd.TRContables();
    if (lines.state() != db::DataSetState::Insert)
        return;
    // The key is copied out before the cancel, because afterwards the fields no longer show the
    // line that was being inserted.
    const db::Value linea = lines.field("Linea").value();
    const std::vector<db::Value> key = {lines.field("Fecha").value(), lines.field("Folio").value(),
                                        lines.field("Tipo").value(), linea};
    lines.cancel();
    db::Table& analysis = bd.TRAnalisis();
    // The analysis row is removed by SQL, behind the dataset's back, so an open table has to be
    // refreshed to stop showing it.
    analysis.connection().execute(
        "DELETE FROM " + db::quoteIdentifier(analysis.tableName()) +
            " WHERE Fecha = :fecha AND Folio = :folio AND Tipo = :tipo AND Linea = :linea",
        key);
    if (analysis.active())
        analysis.refresh();
    // The counter steps back only if the dropped line was the last one numbered. With the counter
    // at 5 and Linea 5 it returns to 4; with Linea 3 it stays at 5, since 4 and 5 were already
    // handed out.
    if (static_cast<double>(current.lineCounter) == numberOf(linea))
        --current.lineCounter;
}

} // namespace

// Builds the grid in one pass: rows arrive sorted by document, are summed into `document`, and the
// sum is closed whenever type or number changes. This depends on the ORDER BY; unsorted rows would
// split a document into several entries.
std::vector<DocumentRow> documentGrid(TBD& bd, const DocumentQuery& query) {
    db::Table& analysis = bd.Analisis();
    // The leading fields of the index `analisis`: one range of the index.
    db::Statement st = analysis.connection().prepare(
        "SELECT TipoReferencia, Referencia, Fecha, FechaVencimiento, Debe, Haber FROM " +
        db::quoteIdentifier(analysis.tableName()) +
        " WHERE Cuenta = :cuenta AND TipoAuxiliar = :tipo AND Auxiliar = :auxiliar"
        " ORDER BY Cuenta, TipoAuxiliar, Auxiliar, TipoReferencia, Referencia, Fecha");
    st.bindAll({db::Value{query.cuenta}, db::Value{query.tipoAuxiliar}, db::Value{query.auxiliar}});
    std::vector<DocumentRow> grid;
    std::optional<DocumentRow> document;
    // The filter runs on closing, when the sums are complete; testing the balance earlier would
    // judge a document by part of its rows. With no document begun it does nothing, so an empty
    // query gives an empty grid.
    auto close = [&] {
        if (document && listed(*document, query))
            grid.push_back(*document);
    };
    while (st.step()) {
        const std::string tipo = textOf(st.column(0));
        const double numero = numberOf(st.column(1));
        // For example, FA 120 with Debe 1000, FA 120 with Haber 400 and FA 121 with Debe 500 give
        // two documents, with balances 600 and 500. The dates come from the row that opens the
        // document; later rows only add amounts.
        if (!document || document->tipoReferencia != tipo || document->referencia != numero) {
            close();
            document = DocumentRow{tipo, numero, dateOf(st.column(2)), dateOf(st.column(3))};
        }
        document->debe += numberOf(st.column(4));
        document->haber += numberOf(st.column(5));
    }
    // No further row triggers the close of the last document, so it is closed here.
    close();
    return grid;
}

std::string documentReference(std::string_view tipoReferencia, double referencia) {
    // A type shorter than two characters is taken whole, and the number is printed without
    // decimals.
    return std::string(tipoReferencia.substr(0, 2)) + " " + fmt::format("{:.0f}", referencia);
}

int transferDocuments(TBD& bd, const TransferRequest& request,
                      const std::vector<DocumentRow>& grid) {
    db::Table& lines = bd.TRContables();
    db::Table& analysis = bd.TRAnalisis();
    analysis.checkBrowseMode();
    CurrentVoucher& current = voucherBook(bd).currentVoucher();
    giveInsertedLineToTheFirstDocument(bd, current);
    lines.checkBrowseMode();
    // Read after the inserted line has been given back, so a failed transfer restores the counter
    // to the value from which the first new line was to be numbered.
    const int counterBefore = current.lineCounter;
    const bool code = keepsCodeAndQuantity(request.query.tipoAuxiliar);
    int added = 0;
    try {
        store::BulkMode linesBulk(lines);
        store::BulkMode analysisBulk(analysis);
        db::TransactionGuard transaction(lines.connection());
        for (const DocumentRow& row : grid) {
            // Balances are settled in whole units: 0.4 rounds to 0 and the document is skipped,
            // while 1000.4 produces a line for 1000.
            const double balance = std::round(row.saldo());
            if (!row.marked || balance == 0)
                continue;
            // The new line takes the side opposite to the balance. Debe 1000 and Haber 400 leave
            // 600, so the line carries Haber 600; a balance of -250 gives Debe 250.
            const double debe = balance < 0 ? -balance : 0;
            const double haber = balance > 0 ? balance : 0;
            lines.append();
            lines.field("Cuenta").setAsString(request.query.cuenta);
            lines.field("Descripcion").setAsString(request.auxiliaryName);
            lines.field("Documento")
                .setAsString(documentReference(row.tipoReferencia, row.referencia));
            lines.field("Debe").setAsFloat(debe);
            lines.field("Haber").setAsFloat(haber);
            lines.post();

            analysis.append();
            // The loop itself does not set Fecha, Folio, Tipo or Linea on the line, so they are
            // read back from the posted line. This gives both rows the same key and the same
            // amounts.
            for (const char* key : {"Fecha", "Folio", "Tipo", "Linea", "Cuenta", "Debe", "Haber"})
                analysis.field(key).setValue(lines.field(key).value());
            analysis.field("TipoAuxiliar").setAsString(request.query.tipoAuxiliar);
            analysis.field("Auxiliar").setAsString(request.query.auxiliar);
            analysis.field("Descripcion")
                .setAsString(code ? request.secondRut : request.auxiliaryName);
            if (code)
                analysis.field("TipoMoneda").setAsString(request.costCentre);
            analysis.field("TipoReferencia").setAsString(row.tipoReferencia);
            analysis.field("Referencia").setAsFloat(row.referencia);
            setDate(analysis, "FechaReferencia", row.fecha);
            setDate(analysis, "FechaVencimiento", row.fechaVencimiento);
            analysis.post();
            ++added;
        }
        transaction.commit();
    } catch (...) {
        // The guards inside the try block are destroyed before this handler runs, so the
        // uncommitted transaction has ended by now. What remains is to drop pending rows and put
        // back the counter, which lives in memory and is not covered by the transaction.
        lines.cancel();
        analysis.cancel();
        current.lineCounter = counterBefore;
        lines.first(); // the rows appended before the failure are gone
        analysis.first();
        throw;
    }
    lines.refresh();
    analysis.refresh();
    return added;
}

} // namespace tesela::vouchers

/*
 * Prints cost centres and fixed assets through one shared path: a separate query reads the rows in
 * code order, the listing is reset and given its titles and columns, and a common loop prints a
 * line per row. Each list supplies only its columns and a function that fills one line. The loop
 * closes the listing whether it finishes or is stopped.
 */
#include "registers/register_listings.h"

#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "output/listing/tlistadofacil.h"
#include "platform/db/query.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"

#include <memory>
#include <string>

namespace tesela::registers {

namespace {

constexpr const char* kAmountFormat = "#,###,###,###,###";

// The rows of the table a dataset of the module is bound to, read apart in the order given.
std::unique_ptr<db::Query> rowsOf(store::TBD& bd, const db::Table& table,
                                  const std::string& columns, const std::string& order) {
    // The query is returned open and owned by the caller, who must keep it alive while the rows
    // are printed. Columns and order enter the SQL as written, so they have to be fixed column
    // lists; only the table name is quoted.
    auto query = std::make_unique<db::Query>(bd.session(), table.databaseName());
    query->setSql("SELECT " + columns + " FROM " + db::quoteIdentifier(table.tableName()) +
                  " ORDER BY " + order);
    query->open();
    return query;
}

// One line per row; false when the user stopped the listing.
template <class PrintRow>
bool listRows(output::Tlistadofacil& listing, db::Query& rows, PrintRow printRow) {
    for (rows.first(); !rows.eof(); rows.next()) {
        // The line is requested before anything is written on it, so a stop leaves the current row
        // unprinted. With no rows the loop is skipped and the result is true.
        if (!listing.nextLine()) {
            listing.end();
            return false;
        }
        printRow(rows);
    }
    listing.end();
    return true;
}

} // namespace

bool printCostCentres(store::TBD& bd, output::Tlistadofacil& listing) {
    // The rows are opened before the listing is touched, so a failing query throws without having
    // reset it.
    const auto rows = rowsOf(bd, bd.CCostos(), "CentroCosto, Descripcion", "CentroCosto");
    common::ListingGuard guard(listing.printer());
    listing.reset();
    listing.setTitle(1, std::string(kCostCentresTitle));
    listing.defineColumn(1, "Centro de Costo", 4);
    listing.defineColumn(2, "Nombre del Centro de Costo", 6);
    return listRows(listing, *rows, [&listing](db::Query& row) {
        listing.text(1, row.field("CentroCosto").asString());
        listing.text(2, row.field("Descripcion").asString());
    });
}

bool printFixedAssets(store::TBD& bd, output::Tlistadofacil& listing) {
    const auto rows =
        rowsOf(bd, bd.ActivoFijo(),
               "Codigo, Descripcion, Fechacompra, ValorInicial, VidaUtilResidual", "Codigo");
    common::ListingGuard guard(listing.printer());
    listing.reset();
    listing.setTitle(1, std::string(kFixedAssetsTitle));
    listing.setTitle(2, "Ejercicio " + std::to_string(bd.state().process.year()));
    const struct {
        const char* title;
        double units;
    } columns[] = {{"F.Compra", 2}, {"Bien", 6},         {"V.Inicial", 2.5}, {"Tasa", 1},
                   {"C.M.", 2.5},   {"B.Ajustado", 2.5}, {"Vida Util", 1},   {"D.Ejercicio", 2.5}};
    // Listing columns count from 1, hence the increment before use: F.Compra becomes 1 and
    // D.Ejercicio 8.
    int column = 0;
    for (const auto& [title, units] : columns)
        listing.defineColumn(++column, title, units);
    // These are positions in the array above, so inserting or moving a column means renumbering
    // them here and in the row function below.
    for (int amount : {3, 5, 6, 7, 8}) {
        listing.setColumnAlignment(amount, common::ColumnAlignment::Right);
        listing.setColumnFormat(amount, kAmountFormat);
    }
    return listRows(listing, *rows, [&listing](db::Query& row) {
        if (auto bought = row.field("Fechacompra").asDate())
            listing.text(1, common::dateToText(*bought));
        listing.text(2, row.field("Descripcion").asString());
        listing.number(3, row.field("ValorInicial").asFloat());
        listing.number(7, row.field("VidaUtilResidual").asFloat());
    });
}

} // namespace tesela::registers

/*
 * Prints two listings through the listing builder: one voucher summed by account, and the headers
 * of a data set. The summary lets the database do the grouping, then writes rows through the
 * listing while bold, rules and the total's label go straight to the listing's own printer, so
 * both work on the same page. Each row is preceded by a nextLine test, and a false answer ends the
 * listing at once. The roster only sets titles and columns and leaves the walk over the rows to
 * the shared data set listing.
 */
#include "vouchers/voucher_print_summary.h"

#include "common/core/date_text.h"
#include "common/printing/line_printer.h"
#include "output/listing/dataset_listing.h"
#include "output/listing/tlistadofacil.h"
#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"

namespace tesela::vouchers {

namespace summary_print {

constexpr int kSummaryFirstBodyLine = 5;

// Label and value use the first two account columns, so the voucher's data lines up with the rows
// below.
void labelled(output::Tlistadofacil& listing, const std::string& label, const std::string& value) {
    listing.text(1, label);
    listing.text(2, value);
}

} // namespace summary_print

// Debit and credit are summed apart, not netted: lines of 100 debit and 40 credit on one account
// give one row with 100 and 40. The left join keeps lines whose account has no chart row. It
// counts on a code appearing once in the chart, as a second row would count its lines twice.
std::vector<AccountSum> voucherAccountSums(store::TBD& bd, const VoucherKey& key) {
    const std::string lines = db::quoteIdentifier(bd.ItContables().tableName());
    const std::string chart = db::quoteIdentifier(bd.Cuentas().tableName());
    db::Statement st = bd.ItContables().connection().prepare(
        "SELECT d.Cuenta, coalesce(c.Descripcion, ''), SUM(d.Debe), SUM(d.Haber) FROM " + lines +
        " d LEFT JOIN " + chart +
        " c ON c.Cuenta = d.Cuenta WHERE d.Tipo = :tip AND d.Fecha = :fec AND d.Folio = :fol "
        "GROUP BY d.Cuenta, c.Descripcion ORDER BY d.Cuenta");
    // The values follow the order of the placeholders in the query: type, date as ISO text, folio
    // as a double.
    st.bindAll({db::Value{key.tipo}, db::Value{key.fecha.toIso()},
                db::Value{static_cast<double>(key.folio)}});
    std::vector<AccountSum> sums;
    while (st.step())
        sums.push_back({db::textOf(st.column(0)), db::textOf(st.column(1)),
                        db::numberOf(st.column(2)), db::numberOf(st.column(3))});
    return sums;
}

void printVoucherSummary(store::TBD& bd, output::Tlistadofacil& listing, const VoucherKey& key,
                         const std::string& glosa) {
    using summary_print::labelled;
    // Read before the listing is touched, so a failing query leaves it as it was.
    const std::vector<AccountSum> sums = voucherAccountSums(bd, key);
    common::LinePrinter& printer = listing.printer();
    common::ListingGuard guard(printer);
    listing.reset();
    listing.setTitle(1, "Resumen de Cuentas");
    listing.setTitle(2, "  ");
    listing.setTitle(3, glosa);
    listing.setFirstBodyLine(summary_print::kSummaryFirstBodyLine);
    listing.defineColumn(1, "Cuenta", 3);
    listing.defineColumn(2, "Descripcion", 12);
    listing.defineColumn(3, "Debe", 2.5);
    listing.defineColumn(4, "Haber", 2.5);
    listing.setColumnAlignment(3, common::ColumnAlignment::Right);
    listing.setColumnAlignment(4, common::ColumnAlignment::Right);

    // The voucher's type, folio and date open the body in bold.
    if (!listing.nextLine())
        return listing.end();
    // Bold stays on for the type, folio and date rows and goes off before the accounts.
    printer.boldOn();
    labelled(listing, "Tipo : ", key.tipo);
    const std::pair<const char*, std::string> rows[] = {
        {"Folio : ", std::to_string(key.folio)}, {"Fecha : ", common::dateToText(key.fecha)}};
    for (const auto& [label, value] : rows) {
        if (!listing.nextLine())
            return listing.end();
        labelled(listing, label, value);
    }
    printer.boldOff();
    if (!listing.nextLine())
        return listing.end();

    // Added up from the rows as they print; a listing cut short returns before the total, so a
    // partial sum is never shown as one.
    double debe = 0;
    double haber = 0;
    for (const AccountSum& sum : sums) {
        if (!listing.nextLine())
            return listing.end();
        listing.text(1, sum.cuenta);
        listing.text(2, sum.descripcion);
        listing.number(3, sum.debe);
        listing.number(4, sum.haber);
        debe += sum.debe;
        haber += sum.haber;
    }
    // The total moves down on the printer itself, without the test made before the other rows, and
    // the half line parts it from the rule.
    printer.nextLine();
    printer.thickRule();
    printer.halfLine();
    printer.boldOn();
    printer.rightInColumn(2, "TOTAL");
    listing.number(3, debe);
    listing.number(4, haber);
    printer.boldOff();
    listing.end();
}

bool printVoucherRoster(output::Tlistadofacil& listing, db::DataSet& headers,
                        const std::string& filterText) {
    listing.reset();
    listing.setTitle(1, "Nómina de Comprobantes Contables");
    listing.setTitle(2, filterText);
    listing.defineColumn(1, "Folio", 1);
    listing.defineColumn(2, "Tipo", 1);
    listing.defineColumn(3, "Fecha", 2);
    listing.defineColumn(4, "Glosa", 16);
    listing.defineColumn(5, "Cent", 1);
    // Field names go in the order of the columns defined above, the first to column 1, so a change
    // to one list needs the same change in the other.
    return output::listDataSet(listing, headers,
                               {"Folio", "Tipo", "Fecha", "Glosa", "Centralizacion"});
}

} // namespace tesela::vouchers

// The voucher list: one query per page, each header's totals summed over its own lines through
// the lines' primary index, so a page costs the same in a year of any size.
#include "vouchers/voucher_list.h"

#include "common/config/program_state.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"

namespace tesela::vouchers {

using store::TBD;

namespace {

using db::dateOf;
using db::numberOf;
using db::textOf;

db::Connection& companyConnection(TBD& bd) {
    return bd.session().database(store::databases::kContabAnual).connection();
}

} // namespace

// Builds the WHERE clause from the filters in use and continues from the key of the previous
// page's last row instead of skipping an offset. A voucher inserted before that key therefore does
// not shift the pages that follow.
std::vector<VoucherListRow> voucherListPage(TBD& bd, const VoucherListFilter& filter,
                                            const std::optional<VoucherKey>& after, int limit) {
    const std::string headers = db::quoteIdentifier(bd.CContables().tableName());
    const std::string lines = db::quoteIdentifier(bd.ItContables().tableName());
    std::string where;
    // The values carry no names, so they must be added in the order in which their parameters
    // first appear in the SQL. A parameter used twice, such as :folio, takes a single value.
    std::vector<db::Value> values;
    auto add = [&](const std::string& condition) {
        where += (where.empty() ? " WHERE " : " AND ") + condition;
    };
    if (!filter.tipo.empty()) {
        add("h.Tipo = :tipo");
        values.emplace_back(filter.tipo);
    }
    if (filter.processMonthOnly) {
        // Both ends are included. Dates compare as ISO text, whose order is the order of the
        // calendar.
        add("h.Fecha >= :desde AND h.Fecha <= :hasta");
        values.emplace_back(bd.state().process.firstDay().toIso());
        values.emplace_back(bd.state().process.lastDay().toIso());
    }
    if (after) {
        // Spells out "greater than" for the three sort columns and must match the ORDER BY, or
        // pages would repeat or lose vouchers. After folio 12, type "E", 5 March come folio 12 "E"
        // with a later date, then folio 12 "I", then folio 13.
        add("(h.Folio > :folio OR (h.Folio = :folio AND (h.Tipo > :tipoDespues OR (h.Tipo = "
            ":tipoDespues AND h.Fecha > :fecha))))");
        values.emplace_back(static_cast<double>(after->folio));
        values.emplace_back(after->tipo);
        values.emplace_back(after->fecha.toIso());
    }
    values.emplace_back(static_cast<std::int64_t>(limit));
    // Totals come from subqueries and not from a join, so LIMIT counts vouchers and not lines, and
    // a header without lines is still listed with totals of 0.
    db::Statement st = companyConnection(bd).prepare(
        "SELECT h.Fecha, h.Folio, h.Tipo, h.Glosa, h.Centralizacion, h.FechaIngreso, "
        "(SELECT coalesce(sum(d.Debe), 0) FROM " +
        lines +
        " d WHERE d.Fecha = h.Fecha AND d.Folio = h.Folio AND d.Tipo = h.Tipo), "
        "(SELECT coalesce(sum(d.Haber), 0) FROM " +
        lines + " d WHERE d.Fecha = h.Fecha AND d.Folio = h.Folio AND d.Tipo = h.Tipo) FROM " +
        headers + " h" + where + " ORDER BY h.Folio, h.Tipo, h.Fecha LIMIT :limite");
    st.bindAll(values);
    std::vector<VoucherListRow> page;
    while (st.step()) {
        VoucherListRow row;
        // A date that cannot be read falls back to a default Date, whereas fechaIngreso below
        // stays empty in that case.
        row.header.key.fecha = dateOf(st.column(0)).value_or(db::Date{});
        row.header.key.folio = static_cast<std::int64_t>(numberOf(st.column(1)));
        row.header.key.tipo = textOf(st.column(2));
        row.header.glosa = textOf(st.column(3));
        row.header.centralizacion = numberOf(st.column(4)) != 0;
        row.fechaIngreso = dateOf(st.column(5));
        row.debe = numberOf(st.column(6));
        row.haber = numberOf(st.column(7));
        page.push_back(std::move(row));
    }
    return page;
}

// Sums by the full key, since a folio can occur again under another type or date.
std::pair<double, double> storedVoucherTotals(TBD& bd, const VoucherKey& key) {
    db::Statement st = companyConnection(bd).prepare(
        "SELECT coalesce(sum(Debe), 0), coalesce(sum(Haber), 0) FROM " +
        db::quoteIdentifier(bd.ItContables().tableName()) +
        " WHERE Fecha = :fecha AND Folio = :folio AND Tipo = :tipo");
    st.bindAll({db::Value{key.fecha.toIso()}, db::Value{static_cast<double>(key.folio)},
                db::Value{key.tipo}});
    // The result of step needs no test: an aggregate without GROUP BY returns one row even if the
    // voucher has no lines, and coalesce turns its nulls into 0.
    st.step();
    return {numberOf(st.column(0)), numberOf(st.column(1))};
}

} // namespace tesela::vouchers

/*
 * Reads the voucher lines of one account between two dates, both included, either as an open query
 * behind the window's grid or as a plain count. Both use the same filter on the same year's table,
 * so a caller can count first and skip a window that would be empty.
 */
#include "ledgers/windows/tformmovcuentas.h"

#include "ledgers/year_tables.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "store/catalog/table_catalog.h"

namespace tesela::ledgers {

Tformmovcuentas::Tformmovcuentas(output::QueryWindowServices services, int year,
                                 const std::string& account, const db::Date& from,
                                 const db::Date& to, const QString& caption, QWidget* parent)
    : output::Tformquery(std::move(services), parent) {
    setObjectName(QStringLiteral("formmovcuentas"));
    setWindowTitle(caption);
    db::Query& query = QQuery();
    query.setDatabaseName(std::string(store::databases::kContabAnual));
    // A table name cannot be a bound parameter, so it is joined into the text from the year, while
    // the account and dates are bound. The parameters are set after the SQL that names them and
    // before open().
    query.setSql("SELECT Fecha, Tipo, Folio, Descripcion, Documento, CentroCosto, Debe, Haber "
                 "FROM " +
                 store::yearTableName("comd", year) +
                 " WHERE Cuenta = :cuenta AND Fecha >= :desde AND Fecha <= :hasta"
                 " ORDER BY Cuenta, Fecha, Folio, Tipo");
    query.setParam("cuenta", db::Value{account});
    query.setParam("desde", db::Value{from.toIso()});
    query.setParam("hasta", db::Value{to.toIso()});
    query.open();
    grid->setDataSource(dsQuery());
}

long long accountLineCount(db::Session& session, int year, const std::string& account,
                           const db::Date& from, const db::Date& to) {
    const YearTables tables = yearTables(session, year);
    db::Statement st = tables.connection.prepare(
        "SELECT count(*) FROM " + tables.lines +
        " WHERE Cuenta = :cuenta AND Fecha >= :desde AND Fecha <= :hasta");
    bindNamed(st, "cuenta", db::Value{account});
    bindNamed(st, "desde", db::Value{from.toIso()});
    bindNamed(st, "hasta", db::Value{to.toIso()});
    // count(*) without grouping gives exactly one row, with 0 when nothing matches, so a single
    // step is enough.
    st.step();
    return st.columnInteger(0);
}

} // namespace tesela::ledgers

/*
 * Fills the inherited grid with the lines of one account between two dates, read from the comd
 * table of one year, and turns the current line into a voucher key. The constructor sets the SQL
 * and binds its three parameters before it opens the query. The button and the double click both
 * end in showVoucher, which takes the key from currentVoucher and hands it to the callback.
 * accountLineCount applies the same conditions through a session, without a window.
 */
#include "ledgers/windows/tformmovcuentas.h"

#include "ledgers/windows/ledger_window_support.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "store/catalog/table_catalog.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::ledgers {

Tformmovcuentas::Tformmovcuentas(output::QueryWindowServices services, int year,
                                 const std::string& account, const db::Date& from,
                                 const db::Date& to, const QString& caption,
                                 VoucherOpener openVoucher, QWidget* parent)
    : output::Tformquery(std::move(services), parent), openVoucher_(std::move(openVoucher)) {
    setObjectName(QStringLiteral("formmovcuentas"));
    setWindowTitle(caption);
    db::Query& query = QQuery();
    query.setDatabaseName(std::string(store::databases::kContabAnual));
    // A table name cannot be a bound parameter, so the year goes into the text while the account
    // and the dates are bound. Both ends of the range are included: 1 to 31 March takes in lines
    // dated on either day.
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

    btonvercomprobante = new QPushButton(QStringLiteral("Ver Comprobante"), this);
    sideLayout()->addWidget(btonvercomprobante);
    connect(btonvercomprobante, &QPushButton::clicked, this, &Tformmovcuentas::showVoucher);
    connect(grid, &QAbstractItemView::doubleClicked, this, &Tformmovcuentas::showVoucher);
}

std::optional<vouchers::VoucherKey> Tformmovcuentas::currentVoucher() {
    db::Query& lines = QQuery();
    if (!lines.active() || lines.isEmpty())
        return std::nullopt;
    const std::optional<db::Date> date = lines.field("Fecha").asDate();
    if (!date)
        return std::nullopt;
    return vouchers::VoucherKey{*date, lines.field("Folio").asInteger(),
                                lines.field("Tipo").asString()};
}

void Tformmovcuentas::showVoucher() {
    runShowingErrors(this, [&] {
        const std::optional<vouchers::VoucherKey> key = currentVoucher();
        // An empty std::function throws when called, so a window built without an opener ignores
        // the request.
        if (key && openVoucher_)
            openVoucher_(*key, this);
    });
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
    // A count without GROUP BY gives exactly one row, holding 0 when nothing matches, so a single
    // step is enough.
    st.step();
    return st.columnInteger(0);
}

} // namespace tesela::ledgers

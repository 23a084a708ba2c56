// Daily sales receipts stored whole. Every change runs as SQL with bound values on the company
// folder's connection, inside one transaction that also carries its audit entry, so a failure
// leaves the stored rows as they were.
#include "taxdocs/daily_receipt_store.h"

#include "common/access/current_user.h"
#include "common/core/month.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "platform/text/trim.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/document_store.h"

namespace tesela::taxdocs {

namespace {

// Quoted names of the two tables, taken from the data module. They are spliced into the SQL text
// because a table name cannot be bound as a value.
struct DailySql {
    std::string rows;
    std::string items;
};

DailySql dailySql(store::TBD& bd) {
    return {db::quoteIdentifier(bd.BolVentas().tableName()),
            db::quoteIdentifier(bd.BolVentasIt().tableName())};
}

db::Connection& dailyConnection(store::TBD& bd) {
    return documentsConnection(bd, TaxBook::Sales);
}

// The four placeholders take their values from keyValues, in that order. The condition serves both
// tables because each item repeats the key columns of its row.
const char* const kKeyCondition =
    " WHERE Fecha = ? AND tipodocumento = ? AND Sucursal = ? AND Desde = ?";

// Must keep the order of kKeyCondition, and also that of the first four columns of the item INSERT
// in insertRow, which starts its values with this list.
std::vector<db::Value> keyValues(const DailyReceiptKey& key) {
    return {db::Value{key.fecha.toIso()}, db::Value{key.tipo}, db::Value{key.sucursal},
            db::Value{key.desde}};
}

// A value that is not text, NULL included, reads as an empty string.
std::string textOf(const db::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    return {};
}

// Accepts both numeric forms a column can come back in. Anything else, NULL included, counts as 0,
// so a row with a NULL Procesado loads as not centralized, in agreement with kNotCentralized.
double numberOf(const db::Value& value) {
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

// rowOf reads these columns by position, so a column added or moved here needs the same change
// there.
const char* const kRowColumns = "Fecha, tipodocumento, Sucursal, Desde, Hasta, Valor1, Monto, "
                                "Valor2, Valor3, Neto, Iva, Cuenta, Procesado, AnoProceso, "
                                "MesProceso";

// Needs a statement standing on a row, that is, after a step() that returned true. The items are
// left empty; loadDailyRow adds them.
DailyReceiptRow rowOf(db::Statement& st) {
    DailyReceiptRow r;
    r.fecha = db::Date::fromIso(textOf(st.column(0)));
    r.tipo = textOf(st.column(1));
    r.sucursal = textOf(st.column(2));
    r.desde = numberOf(st.column(3));
    r.hasta = numberOf(st.column(4));
    r.valor1 = numberOf(st.column(5));
    r.monto = numberOf(st.column(6));
    r.valor2 = numberOf(st.column(7));
    r.valor3 = numberOf(st.column(8));
    r.neto = numberOf(st.column(9));
    r.iva = numberOf(st.column(10));
    r.cuenta = textOf(st.column(11));
    r.procesado = numberOf(st.column(12));
    r.anoProceso = static_cast<int>(numberOf(st.column(13)));
    r.mesProceso = static_cast<int>(numberOf(st.column(14)));
    return r;
}

// Reads the row without its items, which is enough for the existence and centralized checks. It
// opens no transaction of its own, so inside a caller's transaction it sees that transaction's
// changes.
std::optional<DailyReceiptRow> readRow(db::Connection& c, const DailySql& sql,
                                       const DailyReceiptKey& key) {
    db::Statement st =
        c.prepare(std::string("SELECT ") + kRowColumns + " FROM " + sql.rows + kKeyCondition);
    st.bindAll(keyValues(key));
    if (!st.step())
        return std::nullopt;
    return rowOf(st);
}

std::vector<DailyReceiptItem> readItems(db::Connection& c, const DailySql& sql,
                                        const DailyReceiptKey& key) {
    // insertRow writes the items in the order of the list and gives no Corr, so the numbering this
    // sort relies on comes from the table itself.
    db::Statement st = c.prepare("SELECT Cuenta, Descripcion, CentroCosto, Item, Cantidad, "
                                 "PrecioU, Monto FROM " +
                                 sql.items + kKeyCondition + " ORDER BY Corr");
    st.bindAll(keyValues(key));
    std::vector<DailyReceiptItem> items;
    while (st.step())
        items.push_back({textOf(st.column(0)), textOf(st.column(1)), textOf(st.column(2)),
                         textOf(st.column(3)), numberOf(st.column(4)), numberOf(st.column(5)),
                         numberOf(st.column(6))});
    return items;
}

// Needs a row that passed checkRow, because the date is dereferenced without a test. Texts are cut
// to the widths given here. Since a modification is a removal followed by this insert,
// FechaIngreso then becomes the day of the modification.
void insertRow(db::Connection& c, const DailySql& sql, const DailyReceiptRow& r,
               const db::Date& enteredOn) {
    c.execute("INSERT INTO " + sql.rows +
                  " (Fecha, tipodocumento, Sucursal, Desde, Hasta, Valor1, Monto, Valor2, Valor3, "
                  "Neto, Iva, Cuenta, Procesado, AnoProceso, MesProceso, FechaIngreso) VALUES "
                  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {db::Value{r.fecha->toIso()}, db::Value{db::cutToCharacters(r.tipo, 10)},
               db::Value{db::cutToCharacters(r.sucursal, 10)}, db::Value{r.desde},
               db::Value{r.hasta}, db::Value{r.valor1}, db::Value{r.monto}, db::Value{r.valor2},
               db::Value{r.valor3}, db::Value{r.neto}, db::Value{r.iva},
               db::Value{db::cutToCharacters(r.cuenta, 25)}, db::Value{r.procesado},
               db::Value{static_cast<double>(r.anoProceso)},
               db::Value{static_cast<double>(r.mesProceso)}, db::Value{enteredOn.toIso()}});
    const std::string insertItem =
        "INSERT INTO " + sql.items +
        " (Fecha, tipodocumento, Sucursal, Desde, Cuenta, Descripcion, CentroCosto, Item, "
        "Cantidad, PrecioU, Monto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    for (const DailyReceiptItem& i : r.items) {
        // Four key values, then the seven of the item, fill the eleven placeholders in column
        // order.
        std::vector<db::Value> values = keyValues(r.key());
        values.insert(values.end(),
                      {db::Value{db::cutToCharacters(i.cuenta, 25)},
                       db::Value{db::cutToCharacters(i.descripcion, 50)},
                       db::Value{db::cutToCharacters(i.centroCosto, 10)},
                       db::Value{db::cutToCharacters(i.item, 20)}, db::Value{i.cantidad},
                       db::Value{i.precioU}, db::Value{i.monto}});
        c.execute(insertItem, values);
    }
}

// Must run inside the caller's transaction: a failure between the two statements would otherwise
// leave a row stripped of its items.
void removeRow(db::Connection& c, const DailySql& sql, const DailyReceiptKey& key) {
    c.execute("DELETE FROM " + sql.items + kKeyCondition, keyValues(key));
    c.execute("DELETE FROM " + sql.rows + kKeyCondition, keyValues(key));
}

void refreshDailyDatasets(store::TBD& bd) {
    // Only tables open and in Browse state are refreshed, so one with an edit under way is left
    // alone. The audit table is among them because each change also writes an entry there.
    for (db::Table* table : {&bd.BolVentas(), &bd.BolVentasIt(), &bd.Bitacora()})
        if (table->active() && table->state() == db::DataSetState::Browse)
            table->refresh();
}

// The row's own checks, before anything is read or written.
void checkRow(DailyReceiptRow& row) {
    // 0 is the value of a first number nobody has typed.
    if (row.desde == 0)
        common::raiseUserError(kDailyNoFirstNumber);
    // The trimmed account is written back, so the stored text has no outer blanks and an account
    // of blanks alone is refused.
    row.cuenta = std::string(text::trimmed(row.cuenta));
    if (row.cuenta.empty())
        common::raiseUserError(kDailyNoAccount);
    // Both ends of the month are accepted: for process month 2 of 2024, from 1 to 29 February. A
    // year and month that give no bounds are refused with the same message as a missing date.
    const auto month = common::monthBounds(row.anoProceso, row.mesProceso);
    if (!row.fecha || !month || *row.fecha < month->first || *row.fecha > month->last)
        common::raiseUserError("La fecha debe estar en el mes de proceso");
    // Equal numbers pass: they are a range of one receipt.
    if (row.hasta < row.desde)
        common::raiseUserError("El número Hasta es menor que el número Desde");
    // Recomputes the number of receipts whatever the caller sent. It comes after the range check,
    // so it never counts a range that runs backwards.
    dailyRangeLeft(row);
}

// The items as they are stored: blank rows dropped, then each one cleaned and checked by the
// rules of a sales item (account, and as the account asks cost centre, expense item and
// auxiliary).
std::vector<DailyReceiptItem> checkedDailyItems(store::TBD& bd,
                                                std::vector<DailyReceiptItem> items) {
    std::vector<DailyReceiptItem> kept;
    for (DailyReceiptItem& item : items) {
        if (item.blank())
            continue;
        if (text::trimmed(item.cuenta).empty())
            common::raiseUserError("Cuenta Contable No Definida");
        // The daily item is dressed as a document item to pass through the same rules. Its own
        // Monto is not handed over, so it is treated separately below.
        DocumentItem asDocument{item.cuenta, item.descripcion, item.centroCosto,
                                item.item,   item.cantidad,    item.precioU};
        // A list of one item is checked, so the first result belongs to this item. It is moved
        // into a local object because the returned vector ends with this statement and a reference
        // into it would dangle.
        DocumentItem checked =
            std::move(checkedItems(bd, TaxBook::Sales, {std::move(asDocument)}).front());
        // Only the account, cost centre and expense item come back from the check. Description,
        // quantity and unit price stay as typed.
        item.cuenta = checked.cuenta;
        item.centroCosto = checked.centroCosto;
        item.item = checked.itemGasto;
        // Rounded before storeDailyRow adds the items up, since that sum is compared exactly.
        item.monto = common::wholePesos(item.monto);
        kept.push_back(std::move(item));
    }
    return kept;
}

// A WHERE condition together with the values for its placeholders. Text added after it must bring
// no placeholder of its own, or the values no longer fit.
struct MonthSql {
    std::string condition;
    std::vector<db::Value> values;
};

MonthSql monthSql(const DailyMonth& month) {
    MonthSql m{
        " WHERE AnoProceso = ? AND MesProceso = ?",
        {db::Value{static_cast<double>(month.year)}, db::Value{static_cast<double>(month.month)}}};
    // With a branch there are three placeholders and three values, without one two of each.
    if (month.branch) {
        m.condition += " AND Sucursal = ?";
        m.values.emplace_back(*month.branch);
    }
    return m;
}

// The NULL test is needed because in SQL a comparison with NULL is not true, so such rows would be
// neither deleted nor counted. The parentheses keep the OR from escaping the month condition
// before it.
const char* const kNotCentralized = " AND (Procesado IS NULL OR Procesado <= 0)";

int countOf(db::Connection& c, const std::string& sql, const std::vector<db::Value>& values) {
    return static_cast<int>(numberOf(c.scalar(sql, values)));
}

// The first count is of the rows a deletion removes, the second of those it keeps. The two
// conditions exclude each other, so no row is counted twice.
MonthDeletion countedMonth(db::Connection& c, const DailySql& sql, const MonthSql& m) {
    return {
        countOf(c, "SELECT COUNT(*) FROM " + sql.rows + m.condition + kNotCentralized, m.values),
        countOf(c, "SELECT COUNT(*) FROM " + sql.rows + m.condition + " AND Procesado > 0",
                m.values)};
}

} // namespace

std::vector<DailyReceiptRow> loadDailyMonth(store::TBD& bd, const DailyMonth& month) {
    db::Connection& c = dailyConnection(bd);
    const DailySql sql = dailySql(bd);
    const MonthSql m = monthSql(month);
    db::ReadTransaction snapshot(c);
    db::Statement st = c.prepare(std::string("SELECT ") + kRowColumns + " FROM " + sql.rows +
                                 m.condition + " ORDER BY tipodocumento, Sucursal, Fecha, Desde");
    st.bindAll(m.values);
    std::vector<DailyReceiptRow> rows;
    while (st.step())
        rows.push_back(rowOf(st));
    return rows;
}

std::optional<DailyReceiptRow> loadDailyRow(store::TBD& bd, const DailyReceiptKey& key) {
    db::Connection& c = dailyConnection(bd);
    const DailySql sql = dailySql(bd);
    // Row and items are read under one read transaction, so the items belong to the same state of
    // the row even if someone stores it in between.
    db::ReadTransaction snapshot(c);
    auto row = readRow(c, sql, key);
    if (row)
        row->items = readItems(c, sql, key);
    return row;
}

// Looks at the items table alone, so the answer does not depend on a row being stored under the
// key.
bool dailyRowHasItems(store::TBD& bd, const DailyReceiptKey& key) {
    db::Connection& c = dailyConnection(bd);
    const DailySql sql = dailySql(bd);
    return countOf(c, "SELECT COUNT(*) FROM " + sql.items + kKeyCondition, keyValues(key)) > 0;
}

// Checks and cleans the row before any transaction is open, then writes it. A modification is a
// removal of the original plus an insert, which lets the key itself change. The row is taken by
// value because its account, count, items and Procesado are altered on the way.
DailyStoreOutcome storeDailyRow(store::TBD& bd, const common::CurrentUser& user,
                                DailyReceiptRow row,
                                const std::optional<DailyReceiptKey>& original) {
    user.requireRight(original ? common::Right::Modify : common::Right::Insert);
    checkRow(row);
    row.items = checkedDailyItems(bd, std::move(row.items));
    // An exact comparison of doubles, which holds because whole pesos are exact in a double. Neto
    // and Valor3 are not rounded here. With a net of 10 000 and 500 exempt the items must add up
    // to 10 500; VAT takes no part.
    if (row.itemsTotal() != row.neto + row.valor3)
        common::raiseUserError(kDailyItemsMismatch);
    db::Connection& c = dailyConnection(bd);
    const DailySql sql = dailySql(bd);
    DailyStoreOutcome outcome;
    {
        db::TransactionGuard transaction(c);
        if (original) {
            // Read again inside the transaction, because the row may have been deleted or
            // centralized since the window loaded it.
            const auto stored = readRow(c, sql, *original);
            if (!stored)
                common::raiseUserError(kDailyRowMissing);
            if (stored->centralized())
                common::raiseUserError(kDailyRowCentralized);
            // The stored mark wins over the one in the caller's copy; a new row starts at 0 for
            // the same reason.
            row.procesado = stored->procesado;
            removeRow(c, sql, *original);
        } else {
            row.procesado = 0;
        }
        // Comes after removeRow, so a modification that keeps its key does not collide with
        // itself. One that takes the key of another row is refused here, and leaving without
        // commit undoes the removal.
        if (readRow(c, sql, row.key()))
            common::raiseUserError(kDailyRowExists);
        insertRow(c, sql, row, bd.today());
        outcome.auditText = dailyAuditText(original ? "Modifica" : "Ingresa", row);
        // Written before the commit, so the entry and the change are kept or lost together.
        bd.audit().grababitacora(outcome.auditText);
        transaction.commit();
    }
    // Moved out only now, since the insert and the audit text still needed the row.
    outcome.stored = std::move(row);
    refreshDailyDatasets(bd);
    return outcome;
}

void deleteDailyRow(store::TBD& bd, const common::CurrentUser& user, const DailyReceiptKey& key) {
    user.requireRight(common::Right::Delete);
    db::Connection& c = dailyConnection(bd);
    const DailySql sql = dailySql(bd);
    {
        db::TransactionGuard transaction(c);
        // This copy serves the checks and, after the row is gone, the text of the audit entry.
        const auto stored = readRow(c, sql, key);
        if (!stored)
            common::raiseUserError(kDailyRowMissing);
        if (stored->centralized())
            common::raiseUserError(kDailyRowCentralized);
        removeRow(c, sql, key);
        bd.audit().grababitacora(dailyAuditText("Elimina", *stored));
        transaction.commit();
    }
    refreshDailyDatasets(bd);
}

// Counts outside any deletion. deleteDailyMonth counts again for itself, so its result can differ
// from the figure shown in the question if rows changed meanwhile.
MonthDeletion countDailyMonthDeletion(store::TBD& bd, const DailyMonth& month) {
    return countedMonth(dailyConnection(bd), dailySql(bd), monthSql(month));
}

MonthDeletion deleteDailyMonth(store::TBD& bd, const common::CurrentUser& user,
                               const DailyMonth& month) {
    // Both the delete right and the whole-month rule are required, and both are tested before the
    // database is touched.
    user.requireRight(common::Right::Delete);
    user.require(common::TypeRule::DeleteWholeMonth);
    db::Connection& c = dailyConnection(bd);
    const DailySql sql = dailySql(bd);
    const MonthSql m = monthSql(month);
    MonthDeletion done;
    {
        db::TransactionGuard transaction(c);
        // Counted before the deletes, while the rows are still there, and in the same transaction,
        // so the result matches what is removed.
        done = countedMonth(c, sql, m);
        // Items follow their row by the key; only rows of the month not yet centralized go.
        c.execute("DELETE FROM " + sql.items + " WHERE EXISTS (SELECT 1 FROM " + sql.rows +
                      " AS r WHERE r.Fecha = " + sql.items + ".Fecha AND r.tipodocumento = " +
                      sql.items + ".tipodocumento AND r.Sucursal = " + sql.items +
                      ".Sucursal AND r.Desde = " + sql.items +
                      ".Desde AND r.AnoProceso = ? AND "
                      "r.MesProceso = ?" +
                      (month.branch ? " AND r.Sucursal = ?" : "") +
                      " AND (r.Procesado IS NULL OR r.Procesado <= 0))",
                  m.values);
        // Must follow the deletion of the items, which finds them through these rows; in the
        // opposite order the items would stay behind without a row.
        c.execute("DELETE FROM " + sql.rows + m.condition + kNotCentralized, m.values);
        std::string text = "Elimina Mes Completo BOLVENTAS " +
                           std::string(common::monthName(month.month)) + " " +
                           std::to_string(month.year);
        if (month.branch)
            text += " Sucursal " + *month.branch;
        bd.audit().grababitacora(text);
        transaction.commit();
    }
    refreshDailyDatasets(bd);
    return done;
}

} // namespace tesela::taxdocs

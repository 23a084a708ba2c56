// Fee receipts stored whole. Every change runs as SQL with bound values on the company folder's
// connection, inside one transaction that also carries its audit entry, so a failure leaves
// what is stored as it was.
#include "taxdocs/fee_store.h"

#include "common/access/current_user.h"
#include "common/core/month.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/text/trim.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/document_store.h"

namespace tesela::taxdocs {

namespace {

// Used for headers and items alike, as both carry the three key columns. Its placeholders are
// filled by keyValues in the same order.
constexpr const char* kKeyCondition = " WHERE tipodocumento = ? AND Rut = ? AND Documento = ?";

std::vector<db::Value> keyValues(const FeeKey& key) {
    return {db::Value{key.tipo}, db::Value{key.rut}, db::Value{key.documento}};
}

// A missing date is stored as NULL, which dateOf turns back into an empty optional.
db::Value dateValue(const std::optional<db::Date>& date) {
    return date ? db::Value{date->toIso()} : db::Value{};
}

std::string textOf(const db::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    return {};
}

// Integers and reals are both accepted; NULL gives 0, which nextFeeCorrelative relies on for an
// empty month.
double numberOf(const db::Value& value) {
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

std::optional<db::Date> dateOf(const db::Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? db::Date::fromIso(*text) : std::nullopt;
}

// The order of this list is shared by headerValues, the indexes in readHeader and the SET list in
// updateHeader; a column added or moved must change in all of them.
constexpr const char* kHeaderColumns =
    "tipodocumento, Rut, Documento, Fecha, FechaVencimiento, Cuenta, Neto, ValorIva, Total, "
    "Correlativo, Procesado, AnoProceso, MesProceso, Glosa, FechaIngreso";

// Texts are cut to a fixed number of characters per column. The entry date is the day of this
// write, so modifying a receipt replaces the date stored before.
std::vector<db::Value> headerValues(const FeeReceipt& r, const db::Date& enteredOn) {
    return {db::Value{db::cutToCharacters(r.tipo, 10)},
            db::Value{db::cutToCharacters(r.rut, 20)},
            db::Value{r.documento},
            dateValue(r.fecha),
            dateValue(r.vencimiento),
            db::Value{db::cutToCharacters(r.cuenta, 25)},
            db::Value{r.neto},
            db::Value{r.valorIva},
            db::Value{r.total},
            db::Value{r.correlativo},
            db::Value{r.procesado},
            db::Value{static_cast<double>(r.anoProceso)},
            db::Value{static_cast<double>(r.mesProceso)},
            db::Value{db::cutToCharacters(r.glosa, 100)},
            db::Value{enteredOn.toIso()}};
}

// Reads the header alone and leaves items empty; loadFeeReceipt adds them. An empty result means
// no receipt has this key.
std::optional<FeeReceipt> readHeader(db::Connection& c, const FeeSql& sql, const FeeKey& key) {
    db::Statement st =
        c.prepare(std::string("SELECT ") + kHeaderColumns + " FROM " + sql.headers + kKeyCondition);
    st.bindAll(keyValues(key));
    if (!st.step())
        return std::nullopt;
    FeeReceipt r;
    r.tipo = textOf(st.column(0));
    r.rut = textOf(st.column(1));
    r.documento = numberOf(st.column(2));
    r.fecha = dateOf(st.column(3));
    r.vencimiento = dateOf(st.column(4));
    r.cuenta = textOf(st.column(5));
    r.neto = numberOf(st.column(6));
    r.valorIva = numberOf(st.column(7));
    r.total = numberOf(st.column(8));
    r.correlativo = numberOf(st.column(9));
    r.procesado = numberOf(st.column(10));
    r.anoProceso = static_cast<int>(numberOf(st.column(11)));
    r.mesProceso = static_cast<int>(numberOf(st.column(12)));
    r.glosa = textOf(st.column(13));
    return r;
}

std::vector<FeeItem> readItems(db::Connection& c, const FeeSql& sql, const FeeKey& key) {
    db::Statement st = c.prepare("SELECT Cuenta, Descripcion, CentroCosto, Item, Monto FROM " +
                                 sql.items + kKeyCondition + " ORDER BY Corr");
    st.bindAll(keyValues(key));
    std::vector<FeeItem> items;
    while (st.step())
        items.push_back({textOf(st.column(0)), textOf(st.column(1)), textOf(st.column(2)),
                         textOf(st.column(3)), numberOf(st.column(4))});
    return items;
}

void insertHeader(db::Connection& c, const FeeSql& sql, const FeeReceipt& r,
                  const db::Date& enteredOn) {
    c.execute("INSERT INTO " + sql.headers + " (" + kHeaderColumns +
                  ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              headerValues(r, enteredOn));
}

// The row is found by the key in the edited receipt itself, so a receipt whose key was changed in
// memory is looked for under the new key.
void updateHeader(db::Connection& c, const FeeSql& sql, const FeeReceipt& r,
                  const db::Date& enteredOn) {
    // Placeholders are filled from left to right: the fifteen SET values come first, then the
    // three of the key condition.
    std::vector<db::Value> values = headerValues(r, enteredOn);
    for (db::Value& v : keyValues(r.key()))
        values.push_back(std::move(v));
    c.execute(
        "UPDATE " + sql.headers +
            " SET tipodocumento = ?, Rut = ?, Documento = ?, Fecha = ?, FechaVencimiento = ?, "
            "Cuenta = ?, Neto = ?, ValorIva = ?, Total = ?, Correlativo = ?, Procesado = ?, "
            "AnoProceso = ?, MesProceso = ?, Glosa = ?, FechaIngreso = ?" +
            kKeyCondition,
        values);
}

// Must run inside the caller's transaction: a failure between the delete and the last insert would
// otherwise leave the receipt without some of its lines. Corr is not among the inserted columns,
// although readItems sorts by it.
void replaceItems(db::Connection& c, const FeeSql& sql, const FeeReceipt& r) {
    c.execute("DELETE FROM " + sql.items + kKeyCondition, keyValues(r.key()));
    const std::string insert = "INSERT INTO " + sql.items +
                               " (tipodocumento, Rut, Documento, Cuenta, Descripcion, CentroCosto, "
                               "Item, Monto) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    for (const FeeItem& item : r.items)
        c.execute(insert, {db::Value{r.tipo}, db::Value{r.rut}, db::Value{r.documento},
                           db::Value{db::cutToCharacters(item.cuenta, 25)},
                           db::Value{db::cutToCharacters(item.descripcion, 50)},
                           db::Value{db::cutToCharacters(item.centroCosto, 10)},
                           db::Value{db::cutToCharacters(item.item, 20)}, db::Value{item.monto}});
}

// The lines as they are stored: blank rows dropped, amounts to whole pesos, a cost centre or
// expense item the account does not ask for emptied, then the register rules of each line.
std::vector<FeeItem> checkedFeeItems(store::TBD& bd, const std::vector<FeeItem>& items) {
    // The lines travel as document items so that they pass through the checks for the purchases
    // book; the rounded amount goes in as the last field and comes back as precioUnitario.
    std::vector<DocumentItem> asDocument;
    for (const FeeItem& item : items)
        if (!item.blank())
            asDocument.push_back({item.cuenta, item.descripcion, item.centroCosto, item.item, 1,
                                  common::wholePesos(item.monto)});
    std::vector<FeeItem> checked;
    for (const DocumentItem& item : checkedItems(bd, TaxBook::Purchases, std::move(asDocument)))
        checked.push_back(
            {item.cuenta, item.descripcion, item.centroCosto, item.itemGasto, item.precioUnitario});
    return checked;
}

std::string monthText(int year, int month) {
    return std::string(common::monthName(month)) + " " + std::to_string(year);
}

} // namespace

// The names come from the open tables and are quoted as identifiers, because a table name cannot
// be a bound value. The order is headers, items, earners.
FeeSql feeSql(store::TBD& bd) {
    auto quoted = [](db::Table& table) {
        return db::quoteIdentifier(table.tableName());
    };
    return {quoted(bd.BolHonorarios()), quoted(bd.BolHonorariosIt()), quoted(bd.Honorarios())};
}

db::Connection& feeConnection(store::TBD& bd) {
    return bd.session().database(store::databases::kContabilidad).connection();
}

// Gives an empty optional when the key is not stored.
std::optional<FeeReceipt> loadFeeReceipt(store::TBD& bd, const FeeKey& key) {
    db::Connection& c = feeConnection(bd);
    const FeeSql sql = feeSql(bd);
    // Header and items come from two queries; the shared snapshot keeps a change made between them
    // from pairing an old header with new lines.
    db::ReadTransaction snapshot(c);
    auto receipt = readHeader(c, sql, key);
    if (receipt)
        receipt->items = readItems(c, sql, key);
    return receipt;
}

// A row found by equality on Documento cannot hold NULL there, so a NULL result can only mean that
// no row matched.
bool feeReceiptExists(store::TBD& bd, const FeeKey& key) {
    return !db::isNull(feeConnection(bd).scalar(
        "SELECT Documento FROM " + feeSql(bd).headers + kKeyCondition, keyValues(key)));
}

// A register entry whose Nombre is NULL gives the same empty result as an unknown RUT.
std::optional<std::string> feeEarnerName(store::TBD& bd, const std::string& rut) {
    const db::Value name = feeConnection(bd).scalar(
        "SELECT Nombre FROM " + feeSql(bd).earners + " WHERE Rut = ?", {db::Value{rut}});
    if (db::isNull(name))
        return std::nullopt;
    return textOf(name);
}

std::vector<std::string> feePayableAccounts(store::TBD& bd) {
    db::Statement st = feeConnection(bd).prepare("SELECT Cuenta FROM " +
                                                 db::quoteIdentifier(bd.Cuentas().tableName()) +
                                                 " WHERE TipoCuenta = ? ORDER BY Cuenta");
    st.bindAll({db::Value{std::string("HONORARIOS")}});
    std::vector<std::string> accounts;
    while (st.step())
        accounts.push_back(textOf(st.column(0)));
    return accounts;
}

// MAX over a month without receipts is NULL, which numberOf reads as 0, so the first number is 1;
// after a highest number of 7 it is 8. The maximum covers the whole month, whatever the receipt
// type.
double nextFeeCorrelative(db::Connection& connection, const FeeSql& sql, int year, int month) {
    return numberOf(connection.scalar(
               "SELECT MAX(Correlativo) FROM " + sql.headers +
                   " WHERE AnoProceso = ? AND MesProceso = ?",
               {db::Value{static_cast<double>(year)}, db::Value{static_cast<double>(month)}})) +
           1;
}

double nextFeeCorrelative(store::TBD& bd, int year, int month) {
    return nextFeeCorrelative(feeConnection(bd), feeSql(bd), year, month);
}

std::string feeAuditText(FeeStoreMode mode, const FeeReceipt& receipt) {
    if (mode == FeeStoreMode::New)
        return "Ingresa  BOLHONORARIOS  " + receipt.rut + " " + numberText(receipt.documento);
    return "Modifica  BOLHONORARIOS" + receipt.rut + "  " + numberText(receipt.documento);
}

std::string feeDeletionAuditText(const FeeKey& key) {
    return "Elimina  BOLHONORARIOS" + key.rut + "  " + numberText(key.documento);
}

// The receipt is taken by value: trimming, dropped blank lines and the final correlative change
// this copy, which goes back to the caller in the outcome. Rights and line checks come before the
// transaction, so a refusal there has written nothing.
FeeStoreOutcome storeFeeReceipt(store::TBD& bd, const common::CurrentUser& user, FeeReceipt receipt,
                                const FeeStoreOptions& options) {
    const bool isNew = options.mode == FeeStoreMode::New;
    user.requireRight(isNew ? common::Right::Insert : common::Right::Modify);
    receipt.cuenta = std::string(text::trimmed(receipt.cuenta));
    receipt.items = checkedFeeItems(bd, receipt.items);
    // Runs on the rounded lines, since those are what gets stored: two lines of 100,4 count as
    // 200, not 200,8.
    checkFeeAcceptance(receipt);
    db::Connection& c = feeConnection(bd);
    const FeeSql sql = feeSql(bd);
    FeeStoreOutcome outcome;
    {
        db::TransactionGuard transaction(c);
        // Read inside the transaction, so the decision rests on what is stored now and not on what
        // the window loaded earlier.
        const auto stored = readHeader(c, sql, receipt.key());
        if (isNew) {
            if (stored)
                common::raiseUserError(kFeeDuplicate);
            // A proposed number left untouched is computed again here, as another receipt may have
            // taken it meanwhile: 8 was proposed, 8 is now stored, so this one gets 9. A number
            // the user typed instead, say 20, is kept.
            if (options.proposedCorrelative && receipt.correlativo == *options.proposedCorrelative)
                receipt.correlativo =
                    nextFeeCorrelative(c, sql, receipt.anoProceso, receipt.mesProceso);
            // A new receipt starts as not centralized, whatever the caller passed.
            receipt.procesado = 0;
        } else {
            if (!stored)
                common::raiseUserError("Boleta de Honorarios NO existe");
            // The stored state decides, so a receipt centralized after the window loaded it is
            // still refused.
            if (stored->centralized())
                common::raiseUserError(kFeeCentralized);
            // These two fields come from the stored row, so an edit cannot alter them through the
            // caller's copy.
            receipt.procesado = stored->procesado;
            receipt.glosa = stored->glosa;
        }
        try {
            if (isNew)
                insertHeader(c, sql, receipt, bd.today());
            else
                updateHeader(c, sql, receipt, bd.today());
        } catch (const db::EngineError& error) {
            // Only a key violation becomes the duplicate message; other engine errors go on
            // unchanged, and both ways leave before the commit.
            if (error.kind() != db::EngineError::Kind::KeyViolation)
                throw;
            common::raiseUserError(kFeeDuplicate);
        }
        replaceItems(c, sql, receipt);
        // The caller's extra writes use the same connection before the commit, so an exception
        // from them also cancels the receipt.
        if (options.alsoWrite)
            options.alsoWrite(c);
        outcome.auditText = feeAuditText(options.mode, receipt);
        bd.audit().grababitacora(outcome.auditText);
        transaction.commit();
    }
    outcome.stored = std::move(receipt);
    // Runs after the commit, so the datasets reread the new rows; an exception here no longer
    // undoes the stored receipt.
    refreshFeeDatasets(bd);
    return outcome;
}

// Refuses a missing or centralized receipt by its stored state, then removes lines, header and
// writes the audit entry as one change.
void deleteFeeReceipt(store::TBD& bd, const common::CurrentUser& user, const FeeKey& key) {
    user.requireRight(common::Right::Delete);
    db::Connection& c = feeConnection(bd);
    const FeeSql sql = feeSql(bd);
    {
        db::TransactionGuard transaction(c);
        const auto stored = readHeader(c, sql, key);
        if (!stored)
            common::raiseUserError("Boleta de Honorarios NO existe");
        if (stored->centralized())
            common::raiseUserError(kFeeCentralized);
        c.execute("DELETE FROM " + sql.items + kKeyCondition, keyValues(key));
        bd.audit().grababitacora(feeDeletionAuditText(key));
        c.execute("DELETE FROM " + sql.headers + kKeyCondition, keyValues(key));
        transaction.commit();
    }
    refreshFeeDatasets(bd);
}

// Numbers the month's receipts from 1 within each type, by date, then RUT and document. Three
// BELECTRON and two BOLETAS get 1, 2, 3, 1, 2, and the result is 5. Centralized receipts are
// renumbered too, as the query does not test Procesado.
int reassignFeeCorrelatives(store::TBD& bd, const common::CurrentUser& user, int year, int month) {
    user.requireRight(common::Right::Modify);
    db::Connection& c = feeConnection(bd);
    const FeeSql sql = feeSql(bd);
    int renumbered = 0;
    {
        db::TransactionGuard transaction(c);
        // The keys are collected first and the statement is closed with its block, so the updates
        // do not change the table while a query is still walking through it.
        std::vector<FeeKey> keys;
        {
            db::Statement st =
                c.prepare("SELECT tipodocumento, Rut, Documento FROM " + sql.headers +
                          " WHERE MesProceso = ? AND AnoProceso = ? ORDER BY "
                          "tipodocumento, Fecha, Rut, Documento");
            // Month comes before year here, following this query's condition and unlike
            // monthValues.
            st.bindAll(
                {db::Value{static_cast<double>(month)}, db::Value{static_cast<double>(year)}});
            while (st.step())
                keys.push_back(
                    {textOf(st.column(0)), textOf(st.column(1)), numberOf(st.column(2))});
        }
        double counter = 1;
        std::optional<std::string> previousType;
        for (const FeeKey& key : keys) {
            // Relies on the query sorting by type first. The first receipt has no previous type
            // and takes the initial 1.
            if (previousType && *previousType != key.tipo)
                counter = 1;
            previousType = key.tipo;
            // The new number fills the SET placeholder, so it must precede the key values.
            std::vector<db::Value> values = {db::Value{counter}};
            for (db::Value& v : keyValues(key))
                values.push_back(std::move(v));
            c.execute("UPDATE " + sql.headers + " SET Correlativo = ?" + kKeyCondition, values);
            counter += 1;
            ++renumbered;
        }
        bd.audit().grababitacora("Reasigna Correlativo Honorarios " + monthText(year, month));
        transaction.commit();
    }
    refreshFeeDatasets(bd);
    return renumbered;
}

namespace {

constexpr const char* kMonthCondition = " WHERE AnoProceso = ? AND MesProceso = ?";
// NULL counts as not centralized. The fragment starts with AND, so it can only follow a condition
// such as kMonthCondition.
constexpr const char* kOpen = " AND (Procesado IS NULL OR Procesado <= 0)";

std::vector<db::Value> monthValues(int year, int month) {
    return {db::Value{static_cast<double>(year)}, db::Value{static_cast<double>(month)}};
}

// Returns first the receipts that may be deleted, then the centralized ones that stay. A month
// with 9 open and 3 centralized receipts gives 9 and 3.
FeeMonthDeletion counted(db::Connection& c, const FeeSql& sql, int year, int month) {
    const auto values = monthValues(year, month);
    return {static_cast<int>(numberOf(
                c.scalar("SELECT COUNT(*) FROM " + sql.headers + kMonthCondition + kOpen, values))),
            static_cast<int>(numberOf(c.scalar("SELECT COUNT(*) FROM " + sql.headers +
                                                   kMonthCondition + " AND Procesado > 0",
                                               values)))};
}

} // namespace

// A count for the question to the user, taken outside the deletion's transaction; deleteFeeMonth
// counts again, so its result may differ if receipts changed in between.
FeeMonthDeletion countFeeMonthDeletion(store::TBD& bd, int year, int month) {
    return counted(feeConnection(bd), feeSql(bd), year, month);
}

FeeMonthDeletion deleteFeeMonth(store::TBD& bd, const common::CurrentUser& user, int year,
                                int month) {
    // Both permissions are needed: the general right to delete and the rule for whole months.
    user.requireRight(common::Right::Delete);
    user.require(common::TypeRule::DeleteWholeMonth);
    db::Connection& c = feeConnection(bd);
    const FeeSql sql = feeSql(bd);
    FeeMonthDeletion done;
    {
        db::TransactionGuard transaction(c);
        // Counted before the deletes, because afterwards the open receipts would count as 0.
        done = counted(c, sql, year, month);
        const auto values = monthValues(year, month);
        // The lines go first, since they are found through their headers; with the headers already
        // gone, EXISTS would match nothing and the lines would stay behind. The condition repeats
        // kMonthCondition and kOpen under the alias h, so a change to either belongs here too.
        c.execute("DELETE FROM " + sql.items + " WHERE EXISTS (SELECT 1 FROM " + sql.headers +
                      " AS h WHERE h.tipodocumento = " + sql.items + ".tipodocumento AND h.Rut = " +
                      sql.items + ".Rut AND h.Documento = " + sql.items +
                      ".Documento AND h.AnoProceso = ? AND h.MesProceso = ? AND (h.Procesado IS "
                      "NULL OR h.Procesado <= 0))",
                  values);
        c.execute("DELETE FROM " + sql.headers + kMonthCondition + kOpen, values);
        bd.audit().grababitacora("Elimina Mes Completo BOLHONORARIOS " + monthText(year, month));
        transaction.commit();
    }
    refreshFeeDatasets(bd);
    return done;
}

// With 9 to delete and 3 kept, the question names the 9 and a second line mentions the 3; without
// centralized receipts the second line is left out.
std::string feeMonthDeletionQuestion(const FeeMonthDeletion& planned) {
    std::string question = "Desea Eliminar las " + std::to_string(planned.deleted) +
                           " Boletas de Honorarios del mes ?";
    if (planned.keptCentralized > 0)
        question += "\n(" + std::to_string(planned.keptCentralized) +
                    " boletas centralizadas no se eliminan)";
    return question;
}

// The audit table is included because each stored change also adds an entry there.
void refreshFeeDatasets(store::TBD& bd) {
    // Closed tables are skipped, and so are those in a state other than Browse, so a row being
    // edited or inserted is not disturbed by the reread.
    for (db::Table* table :
         {&bd.BolHonorarios(), &bd.BolHonorariosIt(), &bd.Honorarios(), &bd.Bitacora()})
        if (table->active() && table->state() == db::DataSetState::Browse)
            table->refresh();
}

} // namespace tesela::taxdocs

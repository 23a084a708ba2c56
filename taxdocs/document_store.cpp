// Sales and purchase documents stored whole. Every change runs as SQL with bound values on the
// company folder's connection, inside one transaction that also carries its audit entry, so a
// failure leaves the stored document as it was.
#include "taxdocs/document_store.h"

#include "common/access/current_user.h"
#include "common/core/month.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/text/trim.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "taxdocs/document_checks.h"
#include "taxdocs/document_sql.h"
#include "taxdocs/document_types.h"
#include "taxdocs/purchase_correlative.h"

#include <cmath>

namespace tesela::taxdocs {

namespace {

bool sales(TaxBook book) {
    return book == TaxBook::Sales;
}

// A present date is bound as ISO text, the form dateOf() parses back; an absent one is bound as a
// default value.
db::Value dateValue(const std::optional<db::Date>& date) {
    return date ? db::Value{date->toIso()} : db::Value{};
}

// A value that is not text gives no date and raises nothing, so readHeader() can pass date columns
// through without testing them first.
std::optional<db::Date> dateOf(const db::Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? db::Date::fromIso(*text) : std::nullopt;
}

// The header's key condition and its values, in the order of the condition.
std::string keyCondition(TaxBook book) {
    // A sale is identified by type and number alone, so its Rut is an ordinary field that an
    // update may change. A purchase needs the Rut as well, because two suppliers can issue the
    // same type and number.
    return sales(book) ? " WHERE TipoDocumento = :tipo AND Documento = :numero"
                       : " WHERE Rut = :rut AND TipoDocumento = :tipo AND Documento = :numero";
}

// Binding goes by position, so this order has to follow keyCondition(): two values for sales,
// where key.rut is ignored, and three for purchases.
std::vector<db::Value> keyValues(TaxBook book, const DocumentKey& key) {
    if (sales(book))
        return {db::Value{key.tipo}, db::Value{key.numero}};
    return {db::Value{key.rut}, db::Value{key.tipo}, db::Value{key.numero}};
}

// One entry of the list from which the header's INSERT, UPDATE and SELECT are all built.
struct HeaderColumn {
    const char* name;
    int size; // characters of a text field; 0 for the others
};

// The header fields this program edits, in the order of headerValues().
std::vector<HeaderColumn> headerColumns(TaxBook book) {
    // The order is a contract with two other places: headerValues() supplies the values in it, and
    // readHeader() reads by fixed index (0 is TipoDocumento, 20 is FechaIngreso). A field added in
    // the middle shifts every later index.
    std::vector<HeaderColumn> columns = {{"TipoDocumento", 10},
                                         {"Documento", 0},
                                         {"Rut", 20},
                                         {"Fecha", 0},
                                         {"FechaVencimiento", 0},
                                         {"Cuenta", 25},
                                         {"Neto", 0},
                                         {"Exento", 0},
                                         {"ValorIva", 0},
                                         {"imp1", 0},
                                         {"Impuestos", 0},
                                         {"Total", 0},
                                         {"Factura", 0},
                                         {"Glosa", 100},
                                         {"Referencia", 0},
                                         {"TipoPago", 20},
                                         {"sw1", 1},
                                         {"Procesado", 0},
                                         {"AnoProceso", 0},
                                         {"MesProceso", 0},
                                         {"FechaIngreso", 0}};
    // The book's own field comes last, at index 21 in both books, so the 21 common columns keep
    // the same positions.
    columns.push_back(sales(book) ? HeaderColumn{"Vendedor", 10} : HeaderColumn{"Correlativo", 0});
    return columns;
}

// Gives one value per entry of headerColumns(), in the same order. enteredOn fills FechaIngreso,
// and since updates use this list too, modifying a document moves that date to the day of the
// change.
std::vector<db::Value> headerValues(const TaxDocument& d, const db::Date& enteredOn) {
    return {db::Value{d.tipo},
            db::Value{d.numero},
            db::Value{d.rut},
            dateValue(d.fecha),
            dateValue(d.vencimiento),
            db::Value{d.cuenta},
            db::Value{d.neto},
            db::Value{d.exento},
            db::Value{d.valorIva},
            db::Value{d.imp1},
            db::Value{d.impuestos},
            db::Value{d.total},
            db::Value{d.factura},
            db::Value{d.glosa},
            db::Value{d.referencia},
            db::Value{d.tipoPago},
            db::Value{d.pagada},
            db::Value{d.procesado},
            db::Value{static_cast<double>(d.anoProceso)},
            db::Value{static_cast<double>(d.mesProceso)},
            db::Value{enteredOn.toIso()},
            sales(d.book) ? db::Value{d.vendedor} : db::Value{d.correlativo}};
}

using db::numberOf;
using db::textOf;

// Text values cut to their field's size, as every assignment to a stored field does.
std::vector<db::Value> cutTexts(std::vector<db::Value> values,
                                const std::vector<HeaderColumn>& columns) {
    // Values and columns are matched by index, so both lists must come from the same book. Numbers
    // and dates have size 0 and pass untouched; a Vendedor of 12 characters keeps its first 10.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].size > 0)
            if (auto* s = std::get_if<std::string>(&values[i]))
                *s = db::cutToCharacters(*s, columns[i].size);
    return values;
}

void insertHeader(db::Connection& c, const BookSql& sql, const TaxDocument& d,
                  const db::Date& enteredOn) {
    // Names and marks grow in the same loop, which keeps one "?" for each column whatever
    // headerColumns() returns.
    const auto columns = headerColumns(d.book);
    std::string names;
    std::string marks;
    for (const HeaderColumn& column : columns) {
        names += (names.empty() ? "" : ", ") + std::string(column.name);
        marks += marks.empty() ? "?" : ", ?";
    }
    c.execute("INSERT INTO " + sql.headers + " (" + names + ") VALUES (" + marks + ")",
              cutTexts(headerValues(d, enteredOn), columns));
}

// Finds the row by the document's own key, so this cannot move a document to another key: the key
// fields are assigned the values that located the row.
void updateHeader(db::Connection& c, const BookSql& sql, const TaxDocument& d,
                  const db::Date& enteredOn) {
    const auto columns = headerColumns(d.book);
    std::string assignments;
    for (const HeaderColumn& column : columns)
        assignments += (assignments.empty() ? "" : ", ") + std::string(column.name) + " = ?";
    std::vector<db::Value> values = cutTexts(headerValues(d, enteredOn), columns);
    // The WHERE clause follows the assignments, so the key values go after the 22 column values:
    // two more for sales, three for purchases.
    for (db::Value& v : keyValues(d.book, d.key()))
        values.push_back(std::move(v));
    c.execute("UPDATE " + sql.headers + " SET " + assignments + keyCondition(d.book), values);
}

// Each item repeats the document's type, number and Rut, which is how readItems() and
// deleteItems() find it again. Monto is written from item.total(), not taken from a field of its
// own.
void insertItems(db::Connection& c, const BookSql& sql, const TaxDocument& d) {
    const std::string insert = "INSERT INTO " + sql.items +
                               " (TipoDocumento, Documento, Rut, Cuenta, Descripcion, CentroCosto, "
                               "ItemGasto, Cantidad, PrecioUnitario, Monto) VALUES (?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?)";
    for (const DocumentItem& item : d.items)
        c.execute(insert,
                  {db::Value{d.tipo}, db::Value{d.numero}, db::Value{d.rut},
                   db::Value{db::cutToCharacters(item.cuenta, 25)},
                   db::Value{db::cutToCharacters(item.descripcion, 50)},
                   db::Value{db::cutToCharacters(item.centroCosto, 10)},
                   db::Value{db::cutToCharacters(item.itemGasto, 20)}, db::Value{item.cantidad},
                   db::Value{item.precioUnitario}, db::Value{item.total()}});
}

// Uses the header's key condition on the items table, so it removes the whole set of items of one
// document; finding none is not an error.
void deleteItems(db::Connection& c, const BookSql& sql, TaxBook book, const DocumentKey& key) {
    c.execute("DELETE FROM " + sql.items + keyCondition(book), keyValues(book, key));
}

// Reads the header only and leaves items empty; no matching row gives nullopt. Callers that change
// data run it inside their transaction, so the state they test is the one they then write over.
std::optional<TaxDocument> readHeader(db::Connection& c, const BookSql& sql, TaxBook book,
                                      const DocumentKey& key) {
    const auto columns = headerColumns(book);
    std::string names;
    for (const HeaderColumn& column : columns)
        names += (names.empty() ? "" : ", ") + std::string(column.name);
    db::Statement st = c.prepare("SELECT " + names + " FROM " + sql.headers + keyCondition(book));
    st.bindAll(keyValues(book, key));
    if (!st.step())
        return std::nullopt;
    TaxDocument d;
    d.book = book;
    d.tipo = textOf(st.column(0));
    d.numero = numberOf(st.column(1));
    d.rut = textOf(st.column(2));
    d.fecha = dateOf(st.column(3));
    d.vencimiento = dateOf(st.column(4));
    d.cuenta = textOf(st.column(5));
    d.neto = numberOf(st.column(6));
    d.exento = numberOf(st.column(7));
    d.valorIva = numberOf(st.column(8));
    d.imp1 = numberOf(st.column(9));
    d.impuestos = numberOf(st.column(10));
    d.total = numberOf(st.column(11));
    d.factura = numberOf(st.column(12));
    d.glosa = textOf(st.column(13));
    d.referencia = numberOf(st.column(14));
    d.tipoPago = textOf(st.column(15));
    d.pagada = textOf(st.column(16));
    d.procesado = numberOf(st.column(17));
    d.anoProceso = static_cast<int>(numberOf(st.column(18)));
    d.mesProceso = static_cast<int>(numberOf(st.column(19)));
    // Index 20, FechaIngreso, is selected but not kept, since every write sets it anew. Index 21
    // holds the field that differs between the books.
    if (sales(book))
        d.vendedor = textOf(st.column(21));
    else
        d.correlativo = numberOf(st.column(21));
    return d;
}

// Items come back in Corr order. Monto is not read, because DocumentItem works out its total
// itself.
std::vector<DocumentItem> readItems(db::Connection& c, const BookSql& sql, TaxBook book,
                                    const DocumentKey& key) {
    db::Statement st = c.prepare("SELECT Cuenta, Descripcion, CentroCosto, ItemGasto, Cantidad, "
                                 "PrecioUnitario FROM " +
                                 sql.items + keyCondition(book) + " ORDER BY Corr");
    st.bindAll(keyValues(book, key));
    std::vector<DocumentItem> items;
    while (st.step())
        items.push_back({textOf(st.column(0)), textOf(st.column(1)), textOf(st.column(2)),
                         textOf(st.column(3)), numberOf(st.column(4)), numberOf(st.column(5))});
    return items;
}

// The register rules of a document's item: its account exists and, as the account asks, its
// cost centre, its expense item and its auxiliary (by the first 12 characters of the
// description).
void checkItem(store::TBD& bd, TaxBook book, const DocumentItem& item,
               const store::AccountFacts* account) {
    // The account must be tested first: the rules below read its flags through this pointer, which
    // is null when the account was not found.
    if (!account)
        common::raiseUserError(sales(book) ? std::string(kAccountUndefined) + " " + item.cuenta
                                           : std::string(kAccountUndefined));
    // A cost centre is looked up only when the account asks for one; for other accounts
    // checkedItems() has already emptied the field.
    if (account->costCentre &&
        !store::rowExists(bd.CCostos(), {"CentroCosto"}, {db::Value{item.centroCosto}}))
        common::raiseUserError("Centro Costo No Definido");
    if (account->expenseItem &&
        !store::rowExists(bd.ItemGastos(), {"Item"}, {db::Value{item.itemGasto}}))
        common::raiseUserError("Item Gasto No Definido");
    // The auxiliary has no field of its own in the item, so the start of the description serves as
    // its Rut, paired with the type the account names.
    if (account->auxiliar &&
        !store::rowExists(bd.Auxiliares(), {"Tipo", "Rut"},
                          {db::Value{account->auxiliaryType},
                           db::Value{db::cutToCharacters(item.descripcion, 12)}}))
        common::raiseUserError("Auxiliar No Definido");
}

} // namespace

// Returns the items ready to store: blank ones are dropped, the rest keep their order. The first
// item that breaks a rule raises UserError, so a caller gets either a fully checked list or
// nothing.
std::vector<DocumentItem> checkedItems(store::TBD& bd, TaxBook book,
                                       std::vector<DocumentItem> items) {
    std::vector<DocumentItem> kept;
    for (DocumentItem& item : items) {
        if (item.blank())
            continue;
        // Trimmed before the lookup, so the account searched for and the account stored are the
        // same text.
        item.cuenta = std::string(text::trimmed(item.cuenta));
        const auto account = store::findAccount(bd.Cuentas(), item.cuenta);
        // Clears the cost centre and expense item that the account does not use, so leftovers from
        // a previously chosen account are not stored. An unknown account skips this and is refused
        // by checkItem().
        if (account && !account->costCentre)
            item.centroCosto.clear();
        if (account && !account->expenseItem)
            item.itemGasto.clear();
        checkItem(bd, book, item, account ? &*account : nullptr);
        kept.push_back(std::move(item));
    }
    return kept;
}

namespace {} // namespace

// Returns the connection for the book's tables after proving that it is also the company
// database's connection. One transaction covers one connection, so with two of them a document and
// its audit entry could be stored apart.
db::Connection& documentsConnection(store::TBD& bd, TaxBook book) {
    db::Connection& documents = bd.session().database(tablesOf(book).database).connection();
    db::Connection& company = bd.session().database(store::databases::kContabilidad).connection();
    // Compares addresses: both names must lead to the very same connection object, not merely to
    // equal settings.
    if (&documents != &company)
        throw db::EngineError(db::EngineError::Kind::State,
                              "Las tablas de documentos deben estar en la carpeta de la empresa");
    return documents;
}

// Returns the document with its items, or nullopt when the key is not stored.
std::optional<TaxDocument> loadDocument(store::TBD& bd, TaxBook book, const DocumentKey& key) {
    db::Connection& c = documentsConnection(bd, book);
    const BookSql sql = bookSql(bd, book);
    // Header and items are read by two statements; the read transaction makes both see the same
    // state, so a change stored in between cannot mix an old header with new items.
    db::ReadTransaction snapshot(c);
    auto document = readHeader(c, sql, book, key);
    if (document)
        document->items = readItems(c, sql, book, key);
    return document;
}

// Answers whether a key is taken and in which process month, without reading the rest of the
// header or the items. It opens no transaction, so storeDocument() tests again inside its own.
std::optional<StoredPeriod> findStoredDocument(store::TBD& bd, TaxBook book,
                                               const DocumentKey& key) {
    db::Connection& c = documentsConnection(bd, book);
    db::Statement st = c.prepare("SELECT AnoProceso, MesProceso FROM " + bookSql(bd, book).headers +
                                 keyCondition(book));
    st.bindAll(keyValues(book, key));
    if (!st.step())
        return std::nullopt;
    return StoredPeriod{static_cast<int>(numberOf(st.column(0))),
                        static_cast<int>(numberOf(st.column(1)))};
}

// Names the process month of the existing document so the user can find it: year 2024 and month 3
// end the text with "2024/" and the name of the third month.
std::string duplicateMessage(TaxBook book, const StoredPeriod& period) {
    return std::string(sales(book) ? " Documento de Ventas YA existe. Mes : "
                                   : " Documento de Compras YA existe. Mes : ") +
           std::to_string(period.year) + "/" + std::string(common::monthName(period.month));
}

std::string centralizedMessage(TaxBook book) {
    return sales(book) ? "Documento de Ventas YA Centralizado"
                       : "Documento de Compra YA Centralizado";
}

// Document numbers are doubles; rounding to a whole number keeps decimals out of the messages, so
// 1234.0 gives "1234" and not "1234.000000". NaN and infinity have no whole value to round to and
// give "0".
std::string numberText(double number) {
    if (!std::isfinite(number))
        return "0";
    return std::to_string(static_cast<long long>(std::llround(number)));
}

// The spacing is part of the text and differs by book. A new sale with Rut 1-9, type FACTURA and
// number 120 gives "Ingresa  VENTAS 1-9 FACTURA 120", with two spaces after the verb.
std::string auditTextOf(TaxBook book, StoreMode mode, const TaxDocument& document) {
    std::string head;
    if (sales(book))
        head = mode == StoreMode::New ? "Ingresa  VENTAS " : "Modifica VENTAS ";
    else
        head = mode == StoreMode::New ? "Ingresa  COMPRAS  " : "Modifica COMPRAS  ";
    return head + document.rut + " " + document.tipo + " " + numberText(document.numero);
}

// The Rut is passed apart from the key because a sale is found without it; deleteDocument() hands
// over the one read from the stored header.
std::string deletionAuditText(TaxBook book, const DocumentKey& key, const std::string& rut) {
    return std::string(sales(book) ? "Elimina VENTAS " : "Elimina COMPRAS ") + rut + " " +
           key.tipo + " " + numberText(key.numero);
}

// Writes header and items and nothing else: it opens no transaction, tests no right or rule and
// adds no audit entry. The caller must run it inside a transaction, or a failing item would leave
// a header with part of its items. A duplicate key surfaces here as the engine's error, not as a
// UserError.
void insertDocument(store::TBD& bd, const TaxDocument& document) {
    db::Connection& c = documentsConnection(bd, document.book);
    const BookSql sql = bookSql(bd, document.book);
    insertHeader(c, sql, document, bd.today());
    insertItems(c, sql, document);
}

// Rights and content are checked first, then one transaction tests the stored state, writes
// header, items and audit entry, and commits. An exception before the commit leaves by way of the
// transaction guard, and the open datasets are refreshed only after success.
StoreOutcome storeDocument(store::TBD& bd, const common::CurrentUser& user, TaxDocument document,
                           const StoreOptions& options) {
    const TaxBook book = document.book;
    user.requireRight(options.mode == StoreMode::New ? common::Right::Insert
                                                     : common::Right::Modify);
    checkAcceptance(document);
    document.items = checkedItems(bd, book, std::move(document.items));
    db::Connection& c = documentsConnection(bd, book);
    const BookSql sql = bookSql(bd, book);
    StoreOutcome outcome;
    {
        db::TransactionGuard transaction(c);
        // Read inside the transaction, because the document may have been stored, changed or
        // centralized since the user opened it.
        const auto stored = readHeader(c, sql, book, document.key());
        if (options.mode == StoreMode::New) {
            if (stored)
                common::raiseUserError(
                    duplicateMessage(book, {stored->anoProceso, stored->mesProceso}));
            // A purchase still carrying the proposed correlative gets a fresh one, since another
            // entry may have used it meanwhile. If 15 was proposed and the document says 15, it is
            // recomputed; if the user typed 20 instead, 20 stays.
            if (!sales(book) && options.proposedCorrelative &&
                document.correlativo == *options.proposedCorrelative)
                document.correlativo = nextCorrelative(c, sql, document.tipo, document.anoProceso,
                                                       document.mesProceso);
            // A new document starts as not processed, whatever value the caller sent.
            document.procesado = 0;
        } else {
            if (!stored)
                common::raiseUserError("Documento NO existe");
            if (stored->centralized())
                common::raiseUserError(centralizedMessage(book));
            // The stored mark wins over the caller's, so an edit cannot change it.
            document.procesado = stored->procesado;
        }
        try {
            if (options.mode == StoreMode::New)
                insertHeader(c, sql, document, bd.today());
            else
                updateHeader(c, sql, document, bd.today());
        } catch (const db::EngineError& error) {
            // A key violation can still arise after the test above and is shown as a duplicate.
            // The period named is that of the document being stored, as no other header is at hand
            // here. Other engine errors pass on unchanged.
            if (error.kind() != db::EngineError::Kind::KeyViolation)
                throw;
            common::raiseUserError(
                duplicateMessage(book, {document.anoProceso, document.mesProceso}));
        }
        // Items are replaced as a set, not compared one by one. For a new document this also
        // clears items stored under the same key without a header, which would otherwise appear as
        // part of it.
        deleteItems(c, sql, book, document.key());
        insertItems(c, sql, document);
        outcome.auditText = auditTextOf(book, options.mode, document);
        // Written before the commit so that the entry and the change stand or fall together.
        bd.audit().grababitacora(outcome.auditText);
        transaction.commit();
    }
    // The caller gets the document with what was settled here: the checked items, the final
    // correlative and the processed mark. The audit text is already built, so the document can be
    // moved from.
    outcome.stored = std::move(document);
    refreshBookDatasets(bd, book);
    return outcome;
}

// Refuses a missing or centralized document, judged by the header read inside the transaction, and
// removes items, then header, with the audit entry in the same commit.
void deleteDocument(store::TBD& bd, const common::CurrentUser& user, TaxBook book,
                    const DocumentKey& key) {
    user.requireRight(common::Right::Delete);
    db::Connection& c = documentsConnection(bd, book);
    const BookSql sql = bookSql(bd, book);
    {
        db::TransactionGuard transaction(c);
        const auto stored = readHeader(c, sql, book, key);
        if (!stored)
            common::raiseUserError("Documento NO existe");
        if (stored->centralized())
            common::raiseUserError(centralizedMessage(book));
        deleteItems(c, sql, book, key);
        // Takes the Rut from the stored header, since for sales the key's Rut played no part in
        // finding the document.
        bd.audit().grababitacora(deletionAuditText(book, key, stored->rut));
        c.execute("DELETE FROM " + sql.headers + keyCondition(book), keyValues(book, key));
        transaction.commit();
    }
    refreshBookDatasets(bd, book);
}

// The changes are made by SQL and not through these datasets, so open ones have to be reread to
// show them. Called after the commit, when the new state is final.
void refreshBookDatasets(store::TBD& bd, TaxBook book) {
    db::Table& headers = sales(book) ? bd.Ventas() : bd.COMPRAS();
    db::Table& items = sales(book) ? bd.ItVentas() : bd.ITCOMPRAS();
    // Bitacora is included because each store or deletion adds an audit entry. Closed datasets are
    // skipped, and so are those in any state but Browse, which leaves a record being edited
    // undisturbed.
    for (db::Table* table : {&headers, &items, &bd.Bitacora()})
        if (table->active() && table->state() == db::DataSetState::Browse)
            table->refresh();
}

} // namespace tesela::taxdocs

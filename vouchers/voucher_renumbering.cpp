// Voucher renumbering. The header key (date, number, type) is unique, and so are the keys of the
// lines and analysis rows that carry it, so the whole-year run goes through distinct negative
// numbers: no new number can meet an old one half-way. The old and new numbers of every voucher
// are read first into a work table that the updates join on; nothing walks the key it changes.
#include "vouchers/voucher_renumbering.h"

#include "common/access/current_user.h"
#include "common/core/date_text.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module.h"
#include "vouchers/voucher_numbering.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace tesela::vouchers {

using store::TableId;
using store::TBD;

namespace {

constexpr const char* kByKey = " WHERE Fecha = :fecha AND Folio = :folio AND Tipo = :tipo";

// The type of the transfer vouchers a centralization makes.
constexpr const char* kCentralizationType = "T";

// The documents a centralization marks with its voucher number in Procesado.
constexpr std::array<TableId, 5> kCentralizedDocuments = {
    TableId::BolVentas, TableId::bolhonorarios, TableId::bolhonventas, TableId::FacVentas,
    TableId::facCompras};

// The old and new number of every voucher of the year during "Todos".
constexpr const char* kNumberMap = "renumera_folios";

db::Connection& companyConnection(TBD& bd) {
    return bd.session().database(store::databases::kContabAnual).connection();
}

// The document tables must share the company folder's file, or the transaction would not
// cover them.
std::string documentTable(TBD& bd, TableId id, db::Connection& company) {
    const store::TableSpec& entry = store::tableSpec(id);
    if (&bd.session().database(entry.databaseName).connection() != &company)
        throw db::EngineError(db::EngineError::Kind::State,
                              "La tabla " + entry.name +
                                  " debe estar en la carpeta de la empresa para renumerar "
                                  "comprobantes");
    return db::quoteIdentifier(store::storedTableName(entry));
}

std::string quoted(db::Table& table) {
    return db::quoteIdentifier(table.tableName());
}

db::Value number(std::int64_t folio) {
    return db::Value{static_cast<double>(folio)};
}

db::Date dateOf(const db::Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    const auto date = text ? db::Date::fromIso(*text) : std::nullopt;
    if (!date)
        throw db::EngineError("Fecha de comprobante no válida en la tabla de comprobantes");
    return *date;
}

std::vector<db::Value> keyValues(const VoucherKey& key) {
    return {db::Value{key.fecha.toIso()}, number(key.folio), db::Value{key.tipo}};
}

// The module's own views of the stored tables read the new numbers once the transaction ends.
void refreshStoredViews(TBD& bd) {
    for (db::Table* table : {&bd.ItContables(), &bd.Analisis(), &bd.CContables(), &bd.Bitacora()})
        if (table->active() && table->state() == db::DataSetState::Browse)
            table->refresh();
}

bool voucherStored(TBD& bd, db::Connection& company, const VoucherKey& key) {
    return !db::isNull(
        company.scalar("SELECT 1 FROM " + quoted(bd.CContables()) + kByKey, keyValues(key)));
}

void requireFreeNumber(TBD& bd, db::Connection& company, const VoucherKey& key,
                       std::int64_t newFolio) {
    if (newFolio < 1 || newFolio > kLargestFolio ||
        numbering::numberTaken(company, bd.CContables().tableName(), bd, key.tipo, newFolio,
                               key.fecha))
        common::raiseUserError("Comprobante YA existe ");
}

// The documents of the voucher's month that a centralization "T" took carry its new number.
void moveCentralizedDocuments(TBD& bd, db::Connection& company, const VoucherKey& key,
                              std::int64_t newFolio) {
    for (TableId id : kCentralizedDocuments)
        company.execute("UPDATE " + documentTable(bd, id, company) +
                            " SET Procesado = :nuevo WHERE Procesado = :folio AND AnoProceso = "
                            ":ano AND MesProceso = :mes",
                        {number(newFolio), number(key.folio),
                         db::Value{static_cast<double>(key.fecha.year)},
                         db::Value{static_cast<double>(key.fecha.month)}});
}

// One row of the work table: a voucher's key and its numbers.
struct NumberedKey {
    db::Value fecha;
    db::Value folio;
    db::Value tipo;
    db::Date date;
};

std::vector<NumberedKey> headerKeysInOrder(TBD& bd, db::Connection& company) {
    db::Statement st = company.prepare("SELECT Fecha, Folio, Tipo FROM " + quoted(bd.CContables()) +
                                       " ORDER BY Fecha, Folio, Tipo");
    std::vector<NumberedKey> keys;
    while (st.step()) {
        db::Value fecha = st.column(0);
        const db::Date date = dateOf(fecha);
        keys.push_back({std::move(fecha), st.column(1), st.column(2), date});
    }
    return keys;
}

// Only the vouchers whose number changes go in. The work table takes the column types of the header
// table, so the joins compare like with like on every engine; it lives in the transaction and goes
// with it.
void fillNumberMap(TBD& bd, db::Connection& company, const std::vector<NumberedKey>& keys,
                   std::int64_t start) {
    const std::string map = db::quoteIdentifier(kNumberMap);
    company.execute("CREATE TEMPORARY TABLE " + map +
                    " AS SELECT Fecha, Folio, Tipo, Folio AS Nuevo, Folio AS Temporal, Folio AS "
                    "Ano, Folio AS Mes FROM " +
                    quoted(bd.CContables()) + " WHERE 1 = 0");
    db::Statement insert =
        company.prepare("INSERT INTO " + map +
                        " (Fecha, Folio, Tipo, Nuevo, Temporal, Ano, Mes) VALUES (:fecha, "
                        ":folio, :tipo, :nuevo, :temporal, :ano, :mes)");
    std::int64_t next = start;
    for (const NumberedKey& key : keys) {
        // A voucher that keeps its number is left alone: after a few gaps most of a year does.
        if (const auto* folio = std::get_if<double>(&key.folio);
            folio && std::llround(*folio) == next) {
            ++next;
            continue;
        }
        insert.bindAll({key.fecha, key.folio, key.tipo, number(next), number(-next),
                        db::Value{static_cast<double>(key.date.year)},
                        db::Value{static_cast<double>(key.date.month)}});
        while (insert.step()) {
        }
        insert.reset();
        ++next;
    }
    company.execute("CREATE INDEX " + db::quoteIdentifier("renumera_folios_viejo") + " ON " + map +
                    " (Fecha, Folio, Tipo)");
    company.execute("CREATE INDEX " + db::quoteIdentifier("renumera_folios_temporal") + " ON " +
                    map + " (Fecha, Temporal, Tipo)");
    company.execute("CREATE INDEX " + db::quoteIdentifier("renumera_folios_mes") + " ON " + map +
                    " (Tipo, Folio, Ano, Mes)");
}

// Every row of the table keyed by a voucher of the map takes the number in column `to`, found by
// its current number in column `from`. UPDATE … FROM joins once per row (SQLite 3.33 and
// PostgreSQL share the form); a correlated subquery would look each row up twice.
void moveNumbers(db::Connection& company, const std::string& table, const std::string& from,
                 const std::string& to) {
    company.execute("UPDATE " + table + " SET Folio = m." + to + " FROM " +
                    db::quoteIdentifier(kNumberMap) + " AS m WHERE m.Fecha = " + table +
                    ".Fecha AND m." + from + " = " + table + ".Folio AND m.Tipo = " + table +
                    ".Tipo");
}

// The documents each "T" voucher took in its month carry its new number. Two transfer vouchers
// of a month with one number cannot be told apart by their documents: the lower new number wins.
void moveAllCentralizedDocuments(db::Connection& company, const std::string& table) {
    const std::string map = db::quoteIdentifier(kNumberMap);
    const std::string match = " FROM " + map + " m WHERE m.Tipo = :tipo AND m.Folio = " + table +
                              ".Procesado AND m.Ano = " + table +
                              ".AnoProceso AND m.Mes = " + table + ".MesProceso";
    company.execute("UPDATE " + table + " SET Procesado = (SELECT min(m.Nuevo)" + match +
                        ") WHERE EXISTS (SELECT 1" + match + ")",
                    {db::Value{std::string(kCentralizationType)}});
}

} // namespace

std::optional<VoucherKey> findVoucherNumbered(TBD& bd, std::int64_t folio) {
    db::Statement st =
        companyConnection(bd).prepare("SELECT Fecha, Tipo FROM " + quoted(bd.CContables()) +
                                      " WHERE Folio = :folio ORDER BY Fecha, Folio, Tipo LIMIT 1");
    st.bindAll({number(folio)});
    if (!st.step())
        return std::nullopt;
    const db::Value tipo = st.column(1);
    const auto* text = std::get_if<std::string>(&tipo);
    return VoucherKey{dateOf(st.column(0)), folio, text ? *text : std::string()};
}

bool renumberVoucher(TBD& bd, const common::CurrentUser& user, const VoucherKey& key,
                     std::int64_t newFolio) {
    user.requireRight(common::Right::Modify);
    if (key.folio == 0 || newFolio == 0)
        common::raiseUserError("Debe ingresar valores ");
    db::Connection& company = companyConnection(bd);
    {
        db::TransactionGuard transaction(company);
        if (!voucherStored(bd, company, key))
            common::raiseUserError("Comprobante NO Existe");
        if (newFolio == key.folio)
            return false;
        requireFreeNumber(bd, company, key, newFolio);
        std::vector<db::Value> values = keyValues(key);
        values.insert(values.begin(), number(newFolio));
        for (db::Table* table : {&bd.ItContables(), &bd.CContables(), &bd.Analisis()})
            company.execute("UPDATE " + quoted(*table) + " SET Folio = :nuevo" + kByKey, values);
        if (key.tipo == kCentralizationType)
            moveCentralizedDocuments(bd, company, key, newFolio);
        bd.audit().grababitacora("Renumera Comprobante " + key.tipo + " " +
                                 std::to_string(key.folio) + " a " + std::to_string(newFolio) +
                                 " " + common::dateToText(key.fecha));
        transaction.commit();
    }
    refreshStoredViews(bd);
    return true;
}

std::int64_t renumberAllVouchers(TBD& bd, const common::CurrentUser& user, std::int64_t start,
                                 const RenumberProgress& progress) {
    user.requireRight(common::Right::Modify);
    if (start < 1)
        common::raiseUserError("Debe ingresar valores ");
    db::Connection& company = companyConnection(bd);
    const std::array<std::string, 3> voucherTables = {
        quoted(bd.CContables()), quoted(bd.ItContables()), quoted(bd.Analisis())};
    std::vector<std::string> documents;
    for (TableId id : kCentralizedDocuments)
        documents.push_back(documentTable(bd, id, company));
    const int total =
        1 + 2 * static_cast<int>(voucherTables.size()) + static_cast<int>(documents.size()) + 1;
    int done = 0;
    auto step = [&] {
        ++done;
        if (progress)
            progress(done, total);
    };
    std::int64_t renumbered = 0;
    {
        db::TransactionGuard transaction(company);
        const std::vector<NumberedKey> keys = headerKeysInOrder(bd, company);
        renumbered = static_cast<std::int64_t>(keys.size());
        if (start - 1 + renumbered > kLargestFolio)
            common::raiseUserError("La numeración desde " + std::to_string(start) +
                                   " pasaría del número " + std::to_string(kLargestFolio));
        fillNumberMap(bd, company, keys, start);
        step();
        for (const std::string& table : documents) {
            moveAllCentralizedDocuments(company, table);
            step();
        }
        for (const std::string& table : voucherTables) {
            moveNumbers(company, table, "Folio", "Temporal");
            step();
        }
        for (const std::string& table : voucherTables) {
            moveNumbers(company, table, "Temporal", "Nuevo");
            step();
        }
        company.execute("DROP TABLE " + db::quoteIdentifier(kNumberMap));
        bd.audit().grababitacora("Renumera Comprobantes desde " + std::to_string(start));
        transaction.commit();
        step();
    }
    refreshStoredViews(bd);
    return renumbered;
}

} // namespace tesela::vouchers

// The store step of posting, on named tables so that a caller can write any year's vouchers
// inside its own transaction (the data module's datasets are never moved for it).
#include "vouchers/voucher_store.h"

#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/row_set.h"

namespace tesela::vouchers {

namespace {

// The placeholders stand in the same order as the list in keyValues: date, folio, type. Change the
// two together.
constexpr const char* kByVoucher = " WHERE Fecha = :fecha AND Folio = :folio AND Tipo = :tipo";

// The date goes as ISO text and the folio as a double, the number type storeVoucher also gives the
// header's Folio.
std::vector<db::Value> keyValues(const VoucherKey& key) {
    return {db::Value{key.fecha.toIso()}, db::Value{static_cast<double>(key.folio)},
            db::Value{key.tipo}};
}

std::int64_t countRows(db::Connection& company, const std::string& table, const VoucherKey& key) {
    // A table name cannot be a bound parameter, so it is quoted into the text; the key values are
    // bound. A count over no rows still gives one row holding 0.
    const db::Value count = company.scalar(
        "SELECT count(*) FROM " + db::quoteIdentifier(table) + kByVoucher, keyValues(key));
    return std::get<std::int64_t>(count);
}

std::int64_t deleteRows(db::Connection& company, const std::string& table, const VoucherKey& key) {
    company.execute("DELETE FROM " + db::quoteIdentifier(table) + kByVoucher, keyValues(key));
    // Read straight after the DELETE, because another statement on the connection would replace
    // the number.
    return company.changesOfLastStatement();
}

StoredTable catalogued(store::TableId id, std::optional<int> year) {
    const store::TableSpec& entry = store::tableSpec(id);
    return {entry.databaseName, store::storedTableName(entry, year)};
}

} // namespace

VoucherTables voucherTablesOfYear(int year) {
    // The analysis table takes no year, so only the date in the key tells one year's rows from
    // another's.
    return {catalogued(store::TableId::comc, year), catalogued(store::TableId::comd, year),
            catalogued(store::TableId::Analisis, std::nullopt)};
}

std::int64_t storedLineCount(db::Connection& company, const VoucherTables& tables,
                             const VoucherKey& key) {
    return countRows(company, tables.lines.table, key);
}

std::int64_t storedAnalysisCount(db::Connection& company, const VoucherTables& tables,
                                 const VoucherKey& key) {
    return countRows(company, tables.analysis.table, key);
}

void deleteStoredVoucher(db::Connection& company, const VoucherTables& tables,
                         const VoucherKey& key, const std::function<void()>& step) {
    // Both deletes are finished before the first step runs. With 4 lines and 3 analysis rows,
    // `step` runs 7 times; the header deleted last is not counted.
    std::int64_t deleted = deleteRows(company, tables.lines.table, key);
    deleted += deleteRows(company, tables.analysis.table, key);
    if (step)
        for (std::int64_t i = 0; i < deleted; ++i)
            step();
    deleteRows(company, tables.headers.table, key);
}

void storeVoucher(db::Session& session, const VoucherTables& tables, const VoucherToStore& voucher,
                  const std::function<void()>& step) {
    db::Table lines(session, tables.lines.database, tables.lines.table);
    lines.open();
    // The rows go in before the header, so a duplicate key shows only after they are written. The
    // caller must roll back on an error, or these rows stay without their header.
    store::appendRows(voucher.lines, lines, step);
    db::Table analysis(session, tables.analysis.database, tables.analysis.table);
    analysis.open();
    store::appendRows(voucher.analysis, analysis, step);

    db::Table header(session, tables.headers.database, tables.headers.table);
    header.open();
    header.append();
    header.field("Tipo").setAsString(voucher.key.tipo);
    header.field("Folio").setAsFloat(static_cast<double>(voucher.key.folio));
    header.field("Fecha").setAsDate(voucher.key.fecha);
    header.field("Glosa").setAsString(voucher.glosa);
    header.field("Centralizacion").setAsBoolean(voucher.centralized);
    header.field("FechaIngreso").setAsDate(voucher.enteredOn);
    try {
        header.post();
    } catch (const db::EngineError& error) {
        // Drops the unposted row before the error leaves. A key violation becomes the user's
        // message; other engine errors go on unchanged.
        header.cancel();
        if (error.kind() == db::EngineError::Kind::KeyViolation)
            common::raiseUserError("Comprobante Duplicado");
        throw;
    }
}

} // namespace tesela::vouchers

// "&Modifica": the stored voucher into the working tables, and the stamp that lets posting
// notice when someone else changed or deleted it in the meantime.
#include "vouchers/voucher_modification.h"

#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/row_set.h"
#include "vouchers/voucher_book.h"

#include <cmath>

namespace tesela::vouchers {

using store::TBD;

namespace {

// Shared by the header, line and analysis queries; its parameters stand in the order in which
// keyValues returns the values.
constexpr const char* kByKey = " WHERE Fecha = :fecha AND Folio = :folio AND Tipo = :tipo";

std::vector<db::Value> keyValues(const VoucherKey& key) {
    return {db::Value{key.fecha.toIso()}, db::Value{static_cast<double>(key.folio)},
            db::Value{key.tipo}};
}

// 64-bit FNV-1a over the rows' values, each value tagged by its kind.
class Digest {
public:
    // The kind byte separates values of different kinds whose text is the same. The closing 0xff
    // marks where a value ends, so "ab", "c" and "a", "bc" give different byte sequences; UTF-8
    // text does not contain that byte.
    void add(const db::Value& value) {
        byte(static_cast<unsigned char>(value.index()));
        const std::string text = db::toDebugString(value);
        for (unsigned char c : text)
            byte(c);
        byte(0xff);
    }
    std::uint64_t value() const { return hash_; }

private:
    // XOR before multiplication is what makes this the 1a variant. The product wraps modulo 2^64,
    // which is well defined for an unsigned type.
    void byte(unsigned char c) {
        hash_ ^= c;
        hash_ *= 1099511628211ULL;
    }
    std::uint64_t hash_ = 14695981039346656037ULL;
};

// Adds every row of the statement; returns the number of rows.
int addRows(Digest& digest, db::Connection& connection, const std::string& sql,
            const std::vector<db::Value>& key) {
    db::Statement st = connection.prepare(sql);
    st.bindAll(key);
    int rows = 0;
    while (st.step()) {
        ++rows;
        for (int col = 0; col < st.columnCount(); ++col)
            digest.add(st.column(col));
    }
    return rows;
}

db::Connection& company(TBD& bd) {
    return bd.session().database(store::databases::kContabAnual).connection();
}

// A null or a value that is not text gives an empty string.
std::string textAt(const db::Statement& st, int col) {
    const db::Value value = st.column(col);
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

std::string quoted(const db::Table& table) {
    return db::quoteIdentifier(table.tableName());
}

} // namespace

// Reads the rows of one voucher in line order, with the columns as the table has them.
store::RowSet readVoucherRows(db::Connection& company, const db::Table& table,
                              const VoucherKey& key) {
    db::Statement st =
        company.prepare("SELECT * FROM " + quoted(table) + kByKey + " ORDER BY Linea");
    st.bindAll(keyValues(key));
    store::RowSet rows;
    // Field names come from the statement before any row is read, so a voucher without rows still
    // yields its columns and can be searched by field name.
    for (int col = 0; col < st.columnCount(); ++col)
        rows.fields.push_back(st.columnName(col));
    while (st.step()) {
        std::vector<db::Value> row;
        row.reserve(rows.fields.size());
        for (int col = 0; col < st.columnCount(); ++col)
            row.push_back(st.column(col));
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

// Feeds header, lines and analysis into one digest. The table order and the ordering by Linea are
// fixed, because the digest depends on sequence and unchanged data must give the same stamp again.
// Stamps are comparable only if both come from this method.
VoucherStamp stampOfStoredVoucher(TBD& bd, const VoucherKey& key) {
    db::Connection& c = company(bd);
    const auto values = keyValues(key);
    Digest digest;
    // Keeps the three reads on one state of the data. openVoucherForModification calls this with
    // its own snapshot still open, so ReadTransaction has to allow nesting on the same connection.
    db::ReadTransaction snapshot(c);
    // Existence is decided by the header alone; lines or analysis rows without a header do not
    // count.
    const bool exists =
        addRows(digest, c, "SELECT * FROM " + quoted(bd.CContables()) + kByKey, values) > 0;
    addRows(digest, c, "SELECT * FROM " + quoted(bd.ItContables()) + kByKey + " ORDER BY Linea",
            values);
    addRows(digest, c, "SELECT * FROM " + quoted(bd.Analisis()) + kByKey + " ORDER BY Linea",
            values);
    return {exists, digest.value()};
}

// Gives nullopt when no header has this key. The centralization flag is true only for a non-zero
// integer.
std::optional<StoredVoucherHeader> storedVoucherHeader(TBD& bd, const VoucherKey& key) {
    db::Statement st = company(bd).prepare("SELECT Glosa, Centralizacion FROM " +
                                           quoted(bd.CContables()) + kByKey);
    st.bindAll(keyValues(key));
    if (!st.step())
        return std::nullopt;
    StoredVoucherHeader header;
    header.key = key;
    header.glosa = textAt(st, 0);
    const db::Value flag = st.column(1);
    header.centralizacion =
        std::holds_alternative<std::int64_t>(flag) && std::get<std::int64_t>(flag) != 0;
    return header;
}

// Reads everything first and only then replaces the working voucher, so a voucher of another month
// or one that does not exist is refused with the current work untouched.
OpenedVoucher openVoucherForModification(TBD& bd, const VoucherKey& key) {
    const auto& period = bd.state().process;
    if (key.fecha < period.firstDay() || key.fecha > period.lastDay())
        common::raiseUserError("Comprobante corresponde a otro mes de proceso " +
                               common::dateToText(key.fecha));
    OpenedVoucher opened;
    store::RowSet storedLines, storedAnalysis;
    {
        // One snapshot: the stamp is of exactly what is copied.
        db::Connection& c = company(bd);
        // Without this outer snapshot, a change saved between the stamp and the reading of the
        // lines would be copied under a stamp that does not describe it.
        db::ReadTransaction snapshot(c);
        auto header = storedVoucherHeader(bd, key);
        if (!header)
            common::raiseUserError("Comprobante no existe");
        opened.header = std::move(*header);
        opened.stamp = stampOfStoredVoucher(bd, key);
        storedLines = readVoucherRows(c, bd.ItContables(), key);
        storedAnalysis = readVoucherRows(c, bd.Analisis(), key);
    }
    // A centralization voucher is still loaded in full; the flag tells the caller to show it
    // without allowing changes.
    opened.viewOnly = opened.header.centralizacion;

    VoucherBook& book = voucherBook(bd);
    book.startVoucher(key.tipo, key.folio, key.fecha, opened.header.glosa);
    bd.recreateWorkingTables();
    db::Table& lines = bd.TRContables();
    db::Table& analysis = bd.TRAnalisis();
    {
        store::BulkMode linesBulk(lines);
        store::BulkMode analysisBulk(analysis);
        // Declared after the bulk modes and so destroyed before them: the transaction is over by
        // the time the tables leave bulk mode.
        db::TransactionGuard transaction(lines.connection());
        store::appendRows(storedLines, lines);
        store::appendRows(storedAnalysis, analysis);
        transaction.commit();
    }
    double lastLine = 0;
    for (std::size_t r = 0; r < storedLines.rows.size(); ++r)
        lastLine = std::max(lastLine, storedLines.number(r, storedLines.column("Linea")));
    book.currentVoucher().lineCounter = static_cast<int>(std::llround(lastLine));
    // Refreshed after the block, once the rows are committed and bulk mode has ended.
    lines.refresh();
    analysis.refresh();
    return opened;
}

} // namespace tesela::vouchers

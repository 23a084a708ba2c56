#pragma once
// The store step of posting: a voucher's lines, analysis rows and header written into the
// tables of one year, inside the caller's transaction on the company folder. Posting the working
// voucher uses it on the process year's datasets; the opening voucher of the year-end closing on
// the next year's tables, without moving the shared datasets.

#include "platform/db/value.h"
#include "vouchers/voucher_key.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tesela::db {
class Connection;
class Session;
} // namespace tesela::db
namespace tesela::store {
struct RowSet;
}

namespace tesela::vouchers {

// A table by the session's database name and its stored name.
struct StoredTable {
    std::string database;
    std::string table;
};

// Where a voucher is stored: the year's headers and lines, and the analysis table of the company.
struct VoucherTables {
    StoredTable headers;
    StoredTable lines;
    StoredTable analysis;
};

// The tables of `year` as the catalogue names them (comc<year>, comd<year>, Analisis).
VoucherTables voucherTablesOfYear(int year);

// What is stored: the header's fields and the rows, which already carry the voucher's key.
struct VoucherToStore {
    VoucherKey key;
    std::string glosa;
    bool centralized = false;
    db::Date enteredOn; // FechaIngreso of the header
    const store::RowSet& lines;
    const store::RowSet& analysis;
};

// The stored voucher with that key: lines and analysis rows counted before they are deleted.
std::int64_t storedLineCount(db::Connection& company, const VoucherTables& tables,
                             const VoucherKey& key);
std::int64_t storedAnalysisCount(db::Connection& company, const VoucherTables& tables,
                                 const VoucherKey& key);

// Deletes the stored voucher with that key (lines, analysis rows, header); `step` runs once per
// line and analysis row deleted. Inside the caller's transaction.
void deleteStoredVoucher(db::Connection& company, const VoucherTables& tables,
                         const VoucherKey& key, const std::function<void()>& step = {});

// Appends the lines, the analysis rows and the header; `step` runs after each line and analysis
// row. A header already stored under the key raises "Comprobante Duplicado". Inside the caller's
// transaction, which the caller commits or rolls back.
void storeVoucher(db::Session& session, const VoucherTables& tables, const VoucherToStore& voucher,
                  const std::function<void()>& step = {});

} // namespace tesela::vouchers

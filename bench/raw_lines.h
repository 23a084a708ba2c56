#pragma once
// The line table through SQLite directly: the statements a hand-written program would
// prepare once, and a reader that touches every column of a result row.

#include "bench/raw_sqlite.h"
#include "bench/voucher_lines.h"

#include <string>
#include <string_view>

namespace tesela::bench {

// INSERT of all the line's fields, parameters in field order.
std::string rawInsertSql();
void bindLine(RawStatement& insert, const VoucherLine& line);

// "SELECT rowid, <every field> FROM <line table> " followed by `tail`.
std::string rawSelectSql(std::string_view tail);

// Reads rowid and every field of the current row with sqlite3_column_*; returns a checksum
// so that the reads cannot be left out by the compiler.
double readAllColumns(const RawStatement& select);

} // namespace tesela::bench

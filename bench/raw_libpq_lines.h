#pragma once
// The line table through libpq directly: the statements a hand-written program would prepare
// once on the server, a reader that parses every column of a result row, and the rows of a
// bulk load.

#include "bench/raw_libpq.h"
#include "bench/voucher_lines.h"

#include <string>
#include <string_view>

namespace tesela::bench {

// INSERT of all the line's fields, parameters $1.. in field order.
std::string rawPgInsertSql();
void bindPgLine(RawPgStatement& insert, const VoucherLine& line);

// "SELECT rowid, <every field> FROM <line table> " followed by `tail`.
std::string rawPgSelectSql(std::string_view tail);

// Reads rowid and every field of the current row, numbers parsed as the engine parses them;
// returns a checksum so that the reads cannot be left out by the compiler.
double readAllPgColumns(const RawPgStatement& select);

// "COPY <line table> (<every field>) FROM STDIN" and the line as one of its rows.
std::string copyLinesSql();
std::string copyRow(const VoucherLine& line);

} // namespace tesela::bench

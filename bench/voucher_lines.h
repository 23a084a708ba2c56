#pragma once
// Voucher lines in the layout of the year's line table, and a repeatable generator of them:
// vouchers of ten lines over one year, accounts spread evenly so that every account of a
// table has the same number of lines, scattered over the whole table.

#include "platform/db/schema.h"
#include "platform/db/value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tesela::bench {

inline constexpr const char* kLinesTable = "comd2024";
inline constexpr int kLinesPerVoucher = 10;

struct VoucherLine {
    db::Date fecha;
    std::string fechaIso;
    double folio = 0;
    std::string tipo;
    double linea = 0;
    std::string cuenta;
    std::string descripcion;
    std::string centroCosto;
    std::string glosa;
    std::string documento;
    double debe = 0;
    double haber = 0;
};

// Fields and indexes of the line table: primary "Numero", secondary "Cuenta".
db::TableDef voucherLinesDef();

// The code of account number `n` ("1.01.05.007"...).
std::string accountCode(int n);

// Line `index` of a table of `totalLines` lines spread over `accounts` accounts.
VoucherLine voucherLine(std::int64_t index, std::int64_t totalLines, int accounts);
std::vector<VoucherLine> voucherLines(std::int64_t count, int accounts);

// The primary key of a line, as Table::findKey takes it.
std::vector<db::Value> primaryKey(const VoucherLine& line);

} // namespace tesela::bench

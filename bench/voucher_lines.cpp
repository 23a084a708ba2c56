/*
 * Builds repeatable voucher lines for benchmark tables. A row depends on nothing but its index,
 * the table's total and the account count, so equal arguments give equal rows. voucherLines calls
 * voucherLine for each index from 0, and primaryKey lists a row's values in the field order of the
 * "Numero" index.
 */
#include "bench/voucher_lines.h"

#include <cstdio>

namespace tesela::bench {

namespace {
constexpr int kDaysInYear = 366; // 2024
const char* const kVoucherTypes[] = {"I", "E", "T"};

// `pattern` must hold exactly one conversion, for a long long; output past 63 bytes is cut.
std::string numbered(const char* pattern, long long n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}
} // namespace

db::TableDef voucherLinesDef() {
    using db::FieldType;
    return db::TableDef{{
                            {"Fecha", FieldType::Date},
                            {"Folio", FieldType::Float},
                            {"Tipo", FieldType::String, 1},
                            {"Linea", FieldType::Float},
                            {"Cuenta", FieldType::String, 25},
                            {"Descripcion", FieldType::String, 50},
                            {"CentroCosto", FieldType::String, 10},
                            {"Glosa", FieldType::String, 20},
                            {"Documento", FieldType::String, 12},
                            {"Debe", FieldType::Float},
                            {"Haber", FieldType::Float},
                        },
                        {
                            {"Numero", "Fecha;Folio;Tipo;Linea", true, true},
                            {"Cuenta", "Cuenta;Fecha;Folio;Tipo", false, false},
                        }};
}

std::string accountCode(int n) {
    char buf[32];
    // The last group prints the whole `n`, so codes stay distinct when the earlier groups repeat:
    // 1234 gives "2.03.04.1234".
    std::snprintf(buf, sizeof buf, "%d.%02d.%02d.%03d", 1 + n / 1000 % 5, 1 + n / 100 % 10,
                  1 + n / 10 % 10, n);
    return buf;
}

VoucherLine voucherLine(std::int64_t index, std::int64_t totalLines, int accounts) {
    std::int64_t voucher = index / kLinesPerVoucher;
    std::int64_t vouchers = (totalLines + kLinesPerVoucher - 1) / kLinesPerVoucher;
    int line = static_cast<int>(index % kLinesPerVoucher) + 1;
    // Spreads the vouchers over the year in order: 1000 lines make 100 vouchers, and voucher 99
    // falls on day 99 * 366 / 100 = 362, which is 28 December. totalLines must be above 0, and an
    // index below it keeps the day at 365 or less.
    std::int64_t day = voucher * kDaysInYear / vouchers;

    VoucherLine v;
    v.fecha = db::Date::fromDays(db::Date{2024, 1, 1}.toDays() + day);
    v.fechaIso = v.fecha.toIso();
    v.folio = static_cast<double>(voucher + 1);
    v.tipo = kVoucherTypes[voucher % 3];
    v.linea = line;
    // 7 is prime to any account count used here, so accounts get equal shares and each
    // account's lines lie `accounts` rows apart.
    v.cuenta = accountCode(static_cast<int>(index * 7 % accounts));
    v.descripcion = numbered("Pago factura proveedor número %010lld", index);
    v.centroCosto = numbered("CC-%03lld", index % 40);
    // The modulo holds the number to six digits, so the text has 18 characters and fits the 20 of
    // "Glosa".
    v.glosa = numbered("Glosa línea %06lld", index % 1000000);
    v.documento = numbered("FAC-%08lld", voucher);
    // Runs from 1000 to 96 * 1013 + 1000 = 98248. Odd lines debit it and even lines credit it; the
    // other side stays 0.
    double amount = static_cast<double>(1000 + index % 97 * 1013);
    (line % 2 ? v.debe : v.haber) = amount;
    return v;
}

std::vector<VoucherLine> voucherLines(std::int64_t count, int accounts) {
    std::vector<VoucherLine> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        lines.push_back(voucherLine(i, count, accounts));
    return lines;
}

std::vector<db::Value> primaryKey(const VoucherLine& line) {
    return {db::Value{line.fechaIso}, db::Value{line.folio}, db::Value{line.tipo},
            db::Value{line.linea}};
}

} // namespace tesela::bench

/*
 * Builds the INSERT, SELECT and COPY texts for the voucher line table, fills their rows and reads
 * results back. The statements share one column list taken from `voucherLinesDef()`, while the
 * values are listed by hand, so both must keep the same order. A row is read by the column types
 * the server reports, not by position.
 */
#include "bench/raw_libpq_lines.h"

#include <charconv>
#include <cstring>
#include <libpq-fe.h>

namespace tesela::bench {

namespace {
// Built-in type numbers of the server's catalogue.
constexpr Oid kInt8 = 20, kFloat8 = 701;

// The server folds unquoted names to lower case, as the engine stores them.
std::string fieldList() {
    std::string out;
    for (const auto& f : voucherLinesDef().fields) {
        if (!out.empty())
            out += ", ";
        // Only ASCII letters are folded, by their distance of 32: 'F' (70) becomes 'f' (102).
        for (char c : f.name)
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return out;
}

std::string number(double value) {
    char text[32];
    // The shortest form may use an exponent: 100000 is written as 1e+05.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}
} // namespace

std::string rawPgInsertSql() {
    std::string params;
    for (std::size_t i = 0; i < voucherLinesDef().fields.size(); ++i)
        params += (i ? ", $" : "$") + std::to_string(i + 1);
    return std::string("INSERT INTO ") + kLinesTable + " (" + fieldList() + ") VALUES (" + params +
           ")";
}

// Positions follow the field order of `voucherLinesDef()`; a field added or moved there needs the
// same change here and in `copyRow`. The texts are bound by pointer, so `line` must live until the
// statement has stepped.
void bindPgLine(RawPgStatement& insert, const VoucherLine& line) {
    insert.bindText(1, line.fechaIso);
    insert.bindDouble(2, line.folio);
    insert.bindText(3, line.tipo);
    insert.bindDouble(4, line.linea);
    insert.bindText(5, line.cuenta);
    insert.bindText(6, line.descripcion);
    insert.bindText(7, line.centroCosto);
    insert.bindText(8, line.glosa);
    insert.bindText(9, line.documento);
    insert.bindDouble(10, line.debe);
    insert.bindDouble(11, line.haber);
}

std::string rawPgSelectSql(std::string_view tail) {
    return "SELECT rowid, " + fieldList() + " FROM " + kLinesTable + " " + std::string(tail);
}

// Call it only after `step()` has returned true, since before that there is no valid row index.
double readAllPgColumns(const RawPgStatement& select) {
    const PGresult* r = select.result();
    const int row = select.row();
    double sum = 0;
    const int columns = PQnfields(r);
    for (int c = 0; c < columns; ++c) {
        if (PQgetisnull(r, row, c))
            continue;
        const char* text = PQgetvalue(r, row, c);
        const int length = PQgetlength(r, row, c);
        switch (PQftype(r, c)) {
        case kInt8: {
            long long value = 0;
            std::from_chars(text, text + length, value);
            sum += static_cast<double>(value);
            break;
        }
        case kFloat8: {
            double value = 0;
            std::from_chars(text, text + length, value);
            sum += value;
            break;
        }
        default:
            // The first byte is added so that the text itself is read: "ABC" adds 3 + 65 = 68.
            sum += length + (length ? static_cast<unsigned char>(text[0]) : 0);
        }
    }
    return sum;
}

std::string copyLinesSql() {
    return std::string("COPY ") + kLinesTable + " (" + fieldList() + ") FROM STDIN";
}

// The generated texts hold no tab, newline or backslash, so they go as they are.
std::string copyRow(const VoucherLine& line) {
    std::string row;
    row.reserve(160);
    for (const std::string& part :
         {line.fechaIso, number(line.folio), line.tipo, number(line.linea), line.cuenta,
          line.descripcion, line.centroCosto, line.glosa, line.documento, number(line.debe),
          number(line.haber)}) {
        // The separator depends on `row` having content, so the first field, the date, must not be
        // empty. Later empty texts leave two adjacent tabs, which COPY reads as an empty string,
        // not as NULL.
        if (!row.empty())
            row += '\t';
        row += part;
    }
    return row + '\n';
}

} // namespace tesela::bench

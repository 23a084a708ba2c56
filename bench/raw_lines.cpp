/*
 * Builds the SQL for the line table from voucherLinesDef() and moves values in and out of the
 * prepared statements. INSERT and SELECT share one quoted field list, so their columns come in the
 * same order.
 */
#include "bench/raw_lines.h"

#include <sqlite3.h>

namespace tesela::bench {

namespace {
std::string quotedFieldList() {
    std::string out;
    for (const auto& f : voucherLinesDef().fields) {
        if (!out.empty())
            out += ", ";
        out += "\"" + f.name + "\"";
    }
    return out;
}
} // namespace

std::string rawInsertSql() {
    std::string params;
    for (std::size_t i = 0; i < voucherLinesDef().fields.size(); ++i)
        params += i ? ", ?" : "?";
    return std::string("INSERT INTO ") + kLinesTable + " (" + quotedFieldList() + ") VALUES (" +
           params + ")";
}

// Positions are fixed by hand and must follow the field order of voucherLinesDef(), from which
// rawInsertSql() takes its columns. The texts are not copied, so the line must live until the
// insert has been stepped.
void bindLine(RawStatement& insert, const VoucherLine& line) {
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

std::string rawSelectSql(std::string_view tail) {
    return "SELECT rowid, " + quotedFieldList() + " FROM " + kLinesTable + " " + std::string(tail);
}

// Needs a current row, that is, a step() that returned true. Text adds its byte length plus its
// first byte, so "ABC" adds 3 + 65 = 68; NULL adds nothing.
double readAllColumns(const RawStatement& select) {
    sqlite3_stmt* st = select.handle();
    double sum = static_cast<double>(sqlite3_column_int64(st, 0));
    int columns = sqlite3_column_count(st);
    for (int c = 1; c < columns; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_FLOAT:
            sum += sqlite3_column_double(st, c);
            break;
        case SQLITE_INTEGER:
            sum += static_cast<double>(sqlite3_column_int64(st, c));
            break;
        case SQLITE_NULL:
            break;
        default: {
            const unsigned char* text = sqlite3_column_text(st, c);
            sum += sqlite3_column_bytes(st, c) + (text ? text[0] : 0);
        }
        }
    }
    return sum;
}

} // namespace tesela::bench

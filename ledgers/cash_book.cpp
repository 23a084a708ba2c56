#include "ledgers/cash_book.h"

#include "common/config/atomic_file.h"
#include "common/core/date_text.h"
#include "ledgers/stored_values.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "platform/text/ascii_case.h"
#include "platform/text/windows1252.h"
#include "store/catalog/table_catalog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace tesela::ledgers {

namespace {

// Records have 18 fields whatever they hold, so the columns line up in the sheet.
constexpr int kFieldCount = 18;

std::optional<db::Date> dateOf(const db::Value& value) {
    return db::Date::fromIso(textOf(value));
}

std::string dateField(const std::optional<db::Date>& date) {
    return date ? common::dateToText(*date) : std::string();
}

std::string joinRecord(const std::vector<std::string>& fields) {
    std::size_t size = fields.size();
    for (const std::string& field : fields)
        size += field.size();
    std::string record;
    record.reserve(size);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            record += ';';
        record += fields[i];
    }
    return record;
}

// Fields 1 to 4: the voucher of the line, as both kinds of record begin.
std::vector<std::string> voucherFields(const CashBookRow& row) {
    std::vector<std::string> fields(kFieldCount);
    fields[0] = dateField(row.fecha);
    fields[1] = cashBookNumberField(row.folio);
    fields[2] = cashBookTextField(row.tipo);
    fields[3] = voucherTypeWord(row.tipo);
    return fields;
}

std::string lineRecord(const CashBookRow& row) {
    std::vector<std::string> fields = voucherFields(row);
    fields[4] = cashBookTextField(row.cuenta);
    fields[5] = cashBookTextField(row.descuenta);
    fields[6] = cashBookTextField(row.descripcion);
    fields[16] = cashBookNumberField(row.debe);
    fields[17] = cashBookNumberField(row.haber);
    return joinRecord(fields);
}

// A payment kind: the words of the gloss, the account it expands on and the label of field 6.
struct PaymentKind {
    const char* word;
    const std::string* account;
    const char* label;
};

class PaymentExpansion {
public:
    explicit PaymentExpansion(db::Connection& connection)
        : statement_(connection.prepare(
              "SELECT Cuenta, Descripcion, Auxiliar, TipoReferencia, Referencia, FechaReferencia, "
              "FechaVencimiento, Debe, Haber FROM " +
              db::quoteIdentifier(
                  store::storedTableName(store::tableSpec(store::TableId::Analisis))) +
              " WHERE Fecha = :fecha AND Folio = :folio AND Tipo = :tipo AND Cuenta = :cuenta"
              " ORDER BY Linea")) {}

    // Appends the records of the row's analysis lines on `kind`'s account; how many.
    int expand(const CashBookRow& row, const PaymentKind& kind, std::vector<std::string>& out) {
        if (kind.account->empty() || !row.fecha)
            return 0;
        statement_.reset();
        bindNamed(statement_, "fecha", db::Value{row.fecha->toIso()});
        bindNamed(statement_, "folio", db::Value{row.folio});
        bindNamed(statement_, "tipo", db::Value{row.tipo});
        bindNamed(statement_, "cuenta", db::Value{*kind.account});
        int written = 0;
        // The voucher's fields once for all its analysis lines.
        const std::vector<std::string> voucher = voucherFields(row);
        std::vector<std::string> fields;
        while (statement_.step()) {
            fields = voucher;
            const std::string description = cashBookTextField(textOf(statement_.column(1)));
            fields[4] = cashBookTextField(textOf(statement_.column(0)));
            fields[5] = kind.label;
            fields[6] = description;
            fields[7] = cashBookTextField(textOf(statement_.column(2)));
            fields[8] = description;
            fields[9] = cashBookTextField(textOf(statement_.column(3)));
            fields[10] = cashBookNumberField(amountOf(statement_.column(4)));
            fields[11] = dateField(dateOf(statement_.column(5)));
            fields[12] = dateField(dateOf(statement_.column(6)));
            // The paid side first, as the bank line it replaces: a supplier payment is a credit.
            fields[16] = cashBookNumberField(amountOf(statement_.column(8)));
            fields[17] = cashBookNumberField(amountOf(statement_.column(7)));
            out.push_back(joinRecord(fields));
            ++written;
        }
        return written;
    }

private:
    db::Statement statement_;
};

} // namespace

std::vector<CashBookRow> readCashBookRows(db::Session& session, int year,
                                          const std::string& account, const db::Date& from,
                                          const db::Date& to) {
    const YearTables tables = yearTables(session, year);
    db::Statement st = tables.connection.prepare(
        "SELECT D.Cuenta, C.Descripcion, D.Fecha, D.Tipo, D.Folio, D.Linea, H.Glosa, D.Debe, "
        "D.Haber FROM " +
        tables.lines + " D LEFT OUTER JOIN " + tables.chart +
        " C ON D.Cuenta = C.Cuenta LEFT OUTER JOIN " + tables.headers +
        " H ON D.Tipo = H.Tipo AND D.Fecha = H.Fecha AND D.Folio = H.Folio"
        " WHERE D.Cuenta = :cta AND D.Fecha >= :ini AND D.Fecha <= :has"
        " ORDER BY D.Fecha, D.Folio, D.Tipo, D.Linea");
    bindNamed(st, "cta", db::Value{account});
    bindNamed(st, "ini", db::Value{from.toIso()});
    bindNamed(st, "has", db::Value{to.toIso()});
    std::vector<CashBookRow> rows;
    while (st.step()) {
        CashBookRow row;
        row.cuenta = textOf(st.column(0));
        row.descuenta = textOf(st.column(1));
        row.fecha = dateOf(st.column(2));
        row.tipo = textOf(st.column(3));
        row.folio = amountOf(st.column(4));
        row.linea = amountOf(st.column(5));
        row.descripcion = textOf(st.column(6));
        row.debe = amountOf(st.column(7));
        row.haber = amountOf(st.column(8));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string voucherTypeWord(const std::string& tipo) {
    if (tipo == "I")
        return "INGRESO";
    if (tipo == "E")
        return "EGRESO";
    if (tipo == "T")
        return "TRASPASO";
    return {};
}

std::string cashBookTextField(const std::string& text) {
    std::string field = text;
    if (!field.empty() &&
        (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@'))
        field.insert(field.begin(), '\'');
    if (field.find_first_of(";\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string cashBookNumberField(double value) {
    const double whole = std::round(value);
    if (whole == 0)
        return "0";
    char text[32];
    // Pesos fit a 64-bit integer many times over; beyond it the digits of the double.
    if (std::fabs(whole) < 9e18) {
        const auto end = std::to_chars(text, text + sizeof text, static_cast<std::int64_t>(whole));
        return std::string(text, end.ptr);
    }
    std::snprintf(text, sizeof text, "%.0f", whole);
    return text;
}

std::vector<std::string> cashBookRecords(db::Session& session, const std::vector<CashBookRow>& rows,
                                         const CashBookAccounts& accounts,
                                         bool includePaymentLine) {
    std::vector<std::string> records;
    if (rows.empty())
        return records;
    PaymentExpansion expansion(
        session.database(store::tableSpec(store::TableId::Analisis).databaseName).connection());
    const PaymentKind kinds[] = {
        {"PROVEEDOR", &accounts.suppliers, "Proveedores por pagar"},
        {"CLIENTE", &accounts.customers, "Clientes por cobrar"},
        {"HONORARIO", &accounts.fees, "Honorarios por pagar"},
    };
    for (const CashBookRow& row : rows) {
        const std::string gloss = text::toAsciiUpper(row.descripcion);
        int replaced = 0;
        if (gloss.find("PAGO") != std::string::npos)
            for (const PaymentKind& kind : kinds)
                if (gloss.find(kind.word) != std::string::npos)
                    replaced += expansion.expand(row, kind, records);
        // The line stays unless its documents took its place.
        if (replaced == 0 || includePaymentLine)
            records.push_back(lineRecord(row));
    }
    return records;
}

std::string cashBookFileBytes(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& record : records) {
        // Most records are plain ASCII, the same bytes in both encodings.
        const bool ascii = std::all_of(record.begin(), record.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        bytes += ascii ? record : text::utf8ToWindows1252(record);
        bytes += "\r\n";
    }
    return bytes;
}

void writeCashBookFile(const std::filesystem::path& file, const std::vector<std::string>& records) {
    common::writeFileAtomically(file, cashBookFileBytes(records));
}

} // namespace tesela::ledgers

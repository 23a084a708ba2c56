#include "ledgers/cash_book.h"

#include "common/config/atomic_file.h"
#include "ledgers/date_texts.h"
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
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace tesela::ledgers {

namespace {

// Records have 18 fields whatever they hold, so the columns line up in the sheet: between the
// voucher's fields and the amounts of a line record stand fields 8 to 16, empty; an analysis
// record leaves fields 14 to 16 empty.
constexpr std::string_view kLineGap = ";;;;;;;;;;";
constexpr std::string_view kAnalysisGap = ";;;;";

bool formulaStart(std::string_view text) {
    return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@');
}

// A text as the file holds it, appended: "'" before what a spreadsheet would take for a
// formula, between quotes with inner quotes doubled when it holds a separator or a line end.
void appendTextField(std::string& out, std::string_view text) {
    const std::string_view prefix = formulaStart(text) ? "'" : "";
    if (text.find_first_of(";\"\r\n") == std::string_view::npos) {
        out += prefix;
        out += text;
        return;
    }
    out += '"';
    out += prefix;
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendField(std::string& record, std::string_view field) {
    record += ';';
    record += field;
}

void appendNumber(std::string& record, double value) {
    appendField(record, cashBookNumberField(value));
}

void appendText(std::string& record, std::string_view text) {
    record += ';';
    appendTextField(record, text);
}

// A stored text, read in place; a number stored there is written as textOf() reads it.
void appendStoredTextField(std::string& out, const db::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        appendTextField(out, *text);
    else
        appendTextField(out, textOf(value));
}

void appendStoredText(std::string& record, const db::Value& value) {
    record += ';';
    appendStoredTextField(record, value);
}

// Fields 1 to 4: the voucher of the line, as both kinds of record begin.
std::string voucherFields(const CashBookRow& row, DateTexts& dates) {
    std::string fields = dates.of(row.fecha);
    appendNumber(fields, row.folio);
    appendText(fields, row.tipo);
    appendField(fields, voucherTypeWord(row.tipo));
    return fields;
}

std::string lineRecord(const CashBookRow& row, const std::string& voucher) {
    std::string record = voucher;
    appendText(record, row.cuenta);
    appendText(record, row.descuenta);
    appendText(record, row.descripcion);
    record += kLineGap;
    record += cashBookNumberField(row.debe);
    appendNumber(record, row.haber);
    return record;
}

// A payment kind: the words of the gloss, the account it expands on and the label of field 6.
struct PaymentKind {
    const char* word;
    const std::string* account;
    const char* label;
};

class PaymentExpansion {
public:
    PaymentExpansion(db::Connection& connection, DateTexts& dates)
        : statement_(connection.prepare(
              "SELECT Cuenta, Descripcion, Auxiliar, TipoReferencia, Referencia, FechaReferencia, "
              "FechaVencimiento, Debe, Haber FROM " +
              db::quoteIdentifier(
                  store::storedTableName(store::tableSpec(store::TableId::Analisis))) +
              " WHERE Fecha = :fecha AND Folio = :folio AND Tipo = :tipo AND Cuenta = :cuenta"
              " ORDER BY Linea")),
          fecha_(statement_.bindParameterIndex("fecha")),
          folio_(statement_.bindParameterIndex("folio")),
          tipo_(statement_.bindParameterIndex("tipo")),
          cuenta_(statement_.bindParameterIndex("cuenta")), dates_(dates) {}

    // Appends the records of the row's analysis lines on `kind`'s account; how many.
    int expand(const CashBookRow& row, const std::string& voucher, const PaymentKind& kind,
               std::vector<std::string>& out) {
        if (kind.account->empty() || !row.fecha)
            return 0;
        statement_.reset();
        statement_.bind(fecha_, db::Value{row.fecha->toIso()});
        statement_.bind(folio_, db::Value{row.folio});
        statement_.bind(tipo_, db::Value{row.tipo});
        statement_.bind(cuenta_, db::Value{*kind.account});
        int written = 0;
        while (statement_.step()) {
            for (int i = 0; i < kColumns; ++i)
                statement_.readColumn(i, cells_[static_cast<std::size_t>(i)]);
            std::string description;
            appendStoredTextField(description, cells_[1]);
            std::string record = voucher;
            appendStoredText(record, cells_[0]);
            appendField(record, kind.label);
            appendField(record, description);
            appendStoredText(record, cells_[2]);
            appendField(record, description);
            appendStoredText(record, cells_[3]);
            appendNumber(record, amountOf(cells_[4]));
            appendField(record, dateOf(cells_[5]));
            appendField(record, dateOf(cells_[6]));
            // The paid side first, as the bank line it replaces: a supplier payment is a credit.
            record += kAnalysisGap;
            record += cashBookNumberField(amountOf(cells_[8]));
            appendNumber(record, amountOf(cells_[7]));
            out.push_back(std::move(record));
            ++written;
        }
        return written;
    }

private:
    static constexpr int kColumns = 9;

    // A stored date as the file writes it; empty for null or what is not a date.
    const std::string& dateOf(const db::Value& value) { return dates_.of(db::dateOf(value)); }

    db::Statement statement_;
    int fecha_;
    int folio_;
    int tipo_;
    int cuenta_;
    DateTexts& dates_;
    std::array<db::Value, kColumns> cells_;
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
    std::array<db::Value, 9> cells;
    while (st.step()) {
        for (int i = 0; i < static_cast<int>(cells.size()); ++i)
            st.readColumn(i, cells[static_cast<std::size_t>(i)]);
        CashBookRow row;
        row.cuenta = takeText(cells[0]);
        row.descuenta = takeText(cells[1]);
        row.fecha = db::dateOf(cells[2]);
        row.tipo = takeText(cells[3]);
        row.folio = amountOf(cells[4]);
        row.linea = amountOf(cells[5]);
        row.descripcion = takeText(cells[6]);
        row.debe = amountOf(cells[7]);
        row.haber = amountOf(cells[8]);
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
    std::string field;
    appendTextField(field, text);
    return field;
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
    records.reserve(rows.size());
    db::Connection& connection =
        session.database(store::tableSpec(store::TableId::Analisis).databaseName).connection();
    // One read lock for all the payments' lookups, instead of one a lookup.
    db::ReadTransaction snapshot(connection);
    DateTexts dates;
    PaymentExpansion expansion(connection, dates);
    const PaymentKind kinds[] = {
        {"PROVEEDOR", &accounts.suppliers, "Proveedores por pagar"},
        {"CLIENTE", &accounts.customers, "Clientes por cobrar"},
        {"HONORARIO", &accounts.fees, "Honorarios por pagar"},
    };
    for (const CashBookRow& row : rows) {
        const std::string gloss = text::toAsciiUpper(row.descripcion);
        const std::string voucher = voucherFields(row, dates);
        int replaced = 0;
        if (gloss.find("PAGO") != std::string::npos)
            for (const PaymentKind& kind : kinds)
                if (gloss.find(kind.word) != std::string::npos)
                    replaced += expansion.expand(row, voucher, kind, records);
        // The line stays unless its documents took its place.
        if (replaced == 0 || includePaymentLine)
            records.push_back(lineRecord(row, voucher));
    }
    return records;
}

std::string cashBookFileBytes(const std::vector<std::string>& records) {
    // Windows-1252 takes at most the bytes of the UTF-8 it comes from.
    std::size_t size = 0;
    for (const std::string& record : records)
        size += record.size() + 2;
    std::string bytes;
    bytes.reserve(size);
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

/*
 * Reads the voucher lines of a date range within one year's tables and hands them one at a time to
 * a callback, so that no full list is needed. journalGrid is one such caller and collects the
 * lines as text rows. The glosa of a voucher's header is fetched separately, by key.
 */
#include "ledgers/journal.h"

#include "common/core/date_text.h"
#include "ledgers/stored_values.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"

#include <cmath>

namespace tesela::ledgers {

namespace {

// Counted in characters, not bytes.
constexpr std::size_t kGlosaLength = 100;

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut never
        // splits one. "Año" cut to 2 passes both bytes of "ñ" and stops at "o", giving "Añ".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (characters == count)
                return text.substr(0, i);
            ++characters;
        }
    }
    return text;
}

} // namespace

JournalReader::JournalReader(db::Session& session, int year, const db::Date& from,
                             const db::Date& to)
    : session_(session), year_(year), from_(from), to_(to) {}

void JournalReader::forEachLine(const std::function<void(const JournalLine&)>& visit) const {
    const YearTables tables = yearTables(session_, year_);
    // Stays open while the callback runs, so all lines come from one state of the data.
    db::ReadTransaction snapshot(tables.connection);
    // The LEFT JOIN keeps lines whose account is not in the chart. Ordering by Linea last keeps
    // each voucher's lines in their own order.
    db::Statement st = tables.connection.prepare(
        "SELECT l.Fecha, l.Tipo, l.Folio, l.Cuenta, c.Descripcion, l.Descripcion, l.Documento, "
        "l.CentroCosto, l.Debe, l.Haber FROM " +
        tables.lines + " l LEFT JOIN " + tables.chart +
        " c ON c.Cuenta = l.Cuenta WHERE l.Fecha >= :desde AND l.Fecha <= :hasta"
        " ORDER BY l.Fecha, l.Folio, l.Tipo, l.Linea");
    bindNamed(st, "desde", db::Value{from_.toIso()});
    bindNamed(st, "hasta", db::Value{to_.toIso()});
    // One object is refilled for each row; a callback that keeps a line must copy it.
    JournalLine line;
    while (st.step()) {
        // A date that cannot be read becomes a default Date and the line is still delivered.
        line.date = db::Date::fromIso(textOf(st.column(0))).value_or(db::Date{});
        line.tipo = textOf(st.column(1));
        line.folio = wholeOf(st.column(2));
        line.account = textOf(st.column(3));
        line.accountName = textOf(st.column(4));
        line.description = textOf(st.column(5));
        line.document = textOf(st.column(6));
        line.costCentre = textOf(st.column(7));
        line.debe = amountOf(st.column(8));
        line.haber = amountOf(st.column(9));
        visit(line);
    }
}

// Looks in the tables of the reader's year, whatever the key's date; a voucher without header
// gives an empty text.
std::string JournalReader::glosaOf(const VoucherKey& key) const {
    const YearTables tables = yearTables(session_, year_);
    db::Statement st = tables.connection.prepare("select glosa from " + tables.headers +
                                                 " where fecha = :fec and tipo = :tip and folio "
                                                 "= :fol");
    bindNamed(st, "fec", db::Value{key.date.toIso()});
    bindNamed(st, "tip", db::Value{key.tipo});
    bindNamed(st, "fol", db::Value{static_cast<double>(key.folio)});
    if (!st.step())
        return {};
    return firstCharacters(textOf(st.column(0)), kGlosaLength);
}

common::StringGrid journalGrid(const JournalReader& reader) {
    common::StringGrid grid{{"Fecha", "Tipo", "Folio", "Cuenta", "Nombre Cuenta", "Glosa",
                             "Documento", "Centro Costo", "Debe", "Haber"}};
    reader.forEachLine([&](const JournalLine& line) {
        grid.push_back({common::dateToText(line.date), line.tipo, std::to_string(line.folio),
                        line.account, line.accountName, line.description, line.document,
                        line.costCentre, std::to_string(std::llround(line.debe)),
                        std::to_string(std::llround(line.haber))});
    });
    return grid;
}

// One kind per title of journalGrid, in the same order; a column added there needs its kind here.
std::vector<std::string> journalKinds() {
    return {"ftDate",   "ftString", "ftInteger", "ftString", "ftString",
            "ftString", "ftString", "ftString",  "ftFloat",  "ftFloat"};
}

} // namespace tesela::ledgers

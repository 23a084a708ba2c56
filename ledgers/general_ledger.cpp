/*
 * Builds one account's ledger from the year's voucher lines by two queries, one for the lines of
 * the period and one for the sums before it. The opening balance from the second seeds the running
 * balance that each line then carries. The reader keeps only the session, year and dates between
 * calls, so accounts can be read in any order.
 */
#include "ledgers/general_ledger.h"

#include "ledgers/stored_values.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"

#include <array>

namespace tesela::ledgers {

GeneralLedgerReader::GeneralLedgerReader(db::Session& session, int year, const db::Date& from,
                                         const db::Date& to)
    : session_(session), year_(year), from_(from), to_(to) {}

std::optional<LedgerAccount> GeneralLedgerReader::read(const std::string& code,
                                                       const std::string& description) {
    const YearTables tables = yearTables(session_, year_);
    // Both queries run inside one read transaction, so a voucher saved between them cannot make
    // the opening balance and the lines disagree. The statements are declared later and so are
    // released before it ends.
    db::ReadTransaction snapshot(tables.connection);
    db::Statement st = tables.connection.prepare(
        "SELECT Fecha, Tipo, Folio, Descripcion, Documento, Debe, Haber FROM " + tables.lines +
        " WHERE Cuenta = :cuenta AND Fecha >= :desde AND Fecha <= :hasta"
        // The row id settles a voucher's lines in the order they were written, as the index
        // gives them on SQLite; the server needs to be told.
        " ORDER BY Cuenta, Fecha, Folio, Tipo, rowid");
    bindNamed(st, "cuenta", db::Value{code});
    bindNamed(st, "desde", db::Value{from_.toIso()});
    bindNamed(st, "hasta", db::Value{to_.toIso()});
    if (!st.step())
        return std::nullopt;

    LedgerAccount account;
    account.code = code;
    account.description = description;
    // The from date is excluded here and included in the lines, so no day counts twice. With a
    // from date of January 1 the range is empty.
    db::Statement opening =
        tables.connection.prepare("SELECT sum(Debe), sum(Haber) FROM " + tables.lines +
                                  " WHERE Cuenta = :cuenta AND Fecha >= :enero AND Fecha < :desde");
    bindNamed(opening, "cuenta", db::Value{code});
    bindNamed(opening, "enero", db::Value{db::Date{year_, 1, 1}.toIso()});
    bindNamed(opening, "desde", db::Value{from_.toIso()});
    if (opening.step()) {
        account.openingDebits = amountOf(opening.column(0));
        account.openingCredits = amountOf(opening.column(1));
    }
    double balance = account.openingBalance();
    std::array<db::Value, 7> cells;
    // The first row was already fetched by the check above, hence the test at the end. An opening
    // balance of 70 and a line with 20 in Haber leave 50 on that line.
    do {
        for (std::size_t c = 0; c < cells.size(); ++c)
            st.readColumn(static_cast<int>(c), cells[c]);
        LedgerLine line;
        if (const auto* iso = std::get_if<std::string>(&cells[0]))
            line.date = db::Date::fromIso(*iso).value_or(db::Date{});
        line.tipo = takeText(cells[1]);
        line.folio = wholeOf(cells[2]);
        line.description = takeText(cells[3]);
        line.document = takeText(cells[4]);
        line.debe = amountOf(cells[5]);
        line.haber = amountOf(cells[6]);
        account.periodDebits += line.debe;
        account.periodCredits += line.haber;
        balance += line.debe - line.haber;
        line.balance = balance;
        account.lines.push_back(std::move(line));
    } while (st.step());
    return account;
}

bool yearHasLines(db::Session& session, int year) {
    const YearTables tables = yearTables(session, year);
    db::Statement st = tables.connection.prepare("SELECT 1 FROM " + tables.lines + " LIMIT 1");
    return st.step();
}

} // namespace tesela::ledgers

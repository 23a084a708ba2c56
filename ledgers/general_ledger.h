#pragma once
// The general ledger ("Libro Mayor"): for each chosen account the opening balance from the
// first of January to the day before the from date, its lines between the two dates in account
// order (date, number, type) with the running balance, and the period totals. Accounts are
// read one at a time, so a whole year never sits in memory.

#include "platform/db/value.h"

#include <optional>
#include <string>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::ledgers {

struct LedgerLine {
    db::Date date;
    std::string tipo;
    long long folio = 0;
    std::string description;
    std::string document;
    double debe = 0;
    double haber = 0;
    double balance = 0; // running: opening + debits so far - credits so far
};

struct LedgerAccount {
    std::string code;
    std::string description;
    double openingDebits = 0;
    double openingCredits = 0;
    std::vector<LedgerLine> lines;
    double periodDebits = 0;
    double periodCredits = 0;

    double openingBalance() const { return openingDebits - openingCredits; }
    double finalBalance() const { return openingBalance() + periodDebits - periodCredits; }
};

class GeneralLedgerReader {
public:
    // Lines of comd<year> from `from` to `to`, both included; the opening balance from the
    // first of January of `year`.
    GeneralLedgerReader(db::Session& session, int year, const db::Date& from, const db::Date& to);

    // The account's ledger; nullopt when it has no line between the two dates (even with an
    // opening balance).
    std::optional<LedgerAccount> read(const std::string& code, const std::string& description);

    int year() const { return year_; }
    const db::Date& from() const { return from_; }
    const db::Date& to() const { return to_; }

private:
    db::Session& session_;
    int year_;
    db::Date from_;
    db::Date to_;
};

// Whether the year has any voucher line ("Libro Mayor" refuses to open without).
bool yearHasLines(db::Session& session, int year);

} // namespace tesela::ledgers

#pragma once
// The journal's lines ("Libro Diario"): every voucher line of comd<year> between two dates in
// date, number, type and line order, with the account's name, read as a stream so a year's
// lines never sit in memory at once; and the glosa of a voucher from its header.

#include "common/export/string_grid_export.h"
#include "platform/db/value.h"

#include <functional>
#include <string>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::ledgers {

struct JournalLine {
    db::Date date;
    std::string tipo;
    long long folio = 0;
    std::string account;
    std::string accountName;
    std::string description;
    std::string document;
    std::string costCentre;
    double debe = 0;
    double haber = 0;
};

// A voucher is its date, type and number: two vouchers of one type and number on different
// dates are two.
struct VoucherKey {
    db::Date date;
    std::string tipo;
    long long folio = 0;
    bool operator==(const VoucherKey&) const = default;
};

inline VoucherKey keyOf(const JournalLine& line) {
    return {line.date, line.tipo, line.folio};
}

class JournalReader {
public:
    JournalReader(db::Session& session, int year, const db::Date& from, const db::Date& to);

    // Calls `visit` for each line of the range, in order.
    void forEachLine(const std::function<void(const JournalLine&)>& visit) const;
    // The header's glosa (first 100 characters), read by bound values; "" when none.
    std::string glosaOf(const VoucherKey& key) const;

    const db::Date& from() const { return from_; }
    const db::Date& to() const { return to_; }

private:
    db::Session& session_;
    int year_;
    db::Date from_;
    db::Date to_;
};

inline constexpr const char* kJournalSheet = "Libro Diario";

// The lines of the range as the window's grid shows and exports them ("griddiario"): titles
// first, then date, type, number, account, name, description, document, cost centre, debit,
// credit.
common::StringGrid journalGrid(const JournalReader& reader);
std::vector<std::string> journalKinds();

} // namespace tesela::ledgers

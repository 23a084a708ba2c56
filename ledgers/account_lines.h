#pragma once
// The voucher lines of one account between two dates, shown on the data module's shared
// datasets: the chart filtered to its imputable accounts and the voucher lines in account
// order, limited to the account and the dates. The datasets are handed back as they were
// (chart filter, line order, no range) when the object goes.

#include "platform/db/table.h"

#include <string>

namespace tesela::ledgers {

class AccountLines {
public:
    // Chart filtered with "Imputable = true"; lines by index "Cuenta", limited to an empty
    // account (no line shows until an account is chosen).
    AccountLines(db::Table& chart, db::Table& lines);
    ~AccountLines();
    AccountLines(const AccountLines&) = delete;
    AccountLines& operator=(const AccountLines&) = delete;

    // The account's lines from `from` to `to`, both included; none when `to` is before `from`.
    void select(const std::string& account, const db::Date& from, const db::Date& to);

    db::Table& chart() const { return chart_; }
    db::Table& lines() const { return lines_; }

private:
    db::Table& chart_;
    db::Table& lines_;
    std::string chartFilter_;
    bool chartFiltered_;
    std::string linesIndex_;
};

} // namespace tesela::ledgers

#pragma once
// What every check shares: the company connection (year, company and audit tables all live in
// the company's file), the table names of the process year, the transaction with its audit
// entry and the question about deletions, and the texts of numbers and dates in messages.

#include "maintenance/verification.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::maintenance::detail {

struct YearTables {
    int year = 0;
    std::string chart, headers, lines; // quoted
    std::string analysis, auxiliaries;
    db::Value first, last; // 1 January and 31 December of the year, as stored
};

YearTables yearTablesOf(store::TBD& bd);
db::Connection& companyConnection(store::TBD& bd);

// One check's run: the transaction, the gauge, the findings and the counts.
class CheckRun {
public:
    CheckRun(store::TBD& bd, store::ProgressPanel* panel, const ChangePolicy& confirm,
             std::string_view caption, int steps, std::string auditName);
    ~CheckRun();
    CheckRun(const CheckRun&) = delete;
    CheckRun& operator=(const CheckRun&) = delete;

    db::Connection& connection() { return connection_; }
    void step();
    void say(std::string line) { result_.lines.push_back(std::move(line)); }
    void repaired(int count = 1) { result_.repairs += count; }
    void deleted(int count = 1) { result_.deletions += count; }
    // A deletion the user did not tick: counted, and asked about before the commit.
    void deletedUnasked(const std::string& line) {
        say(line);
        unasked_.push_back(line);
        deleted();
    }
    // Asks about the unasked deletions, writes the audit entry and commits; a refusal rolls
    // the whole check back, and so does a report-only run, which asks nothing.
    CheckResult finish(bool endWithFin = true);

private:
    store::TBD& bd_;
    store::ProgressPanel* panel_;
    const ChangePolicy& confirm_;
    db::Connection& connection_;
    db::TransactionGuard transaction_;
    std::string auditName_;
    CheckResult result_;
    std::vector<std::string> unasked_;
};

// A statement's column values.
double number(const db::Statement& st, int column);
std::string text(const db::Statement& st, int column);
std::optional<db::Date> date(const db::Statement& st, int column);
// "12/03/2024"; a missing date gives an empty text.
std::string dateText(const db::Statement& st, int column);
// Amounts as messages show them: whole pesos without decimals, a fraction with its decimals.
std::string amountText(double value);
// Whole pesos, halves to the even neighbour (100.5 -> 100, 101.5 -> 102).
double wholePesos(double value);

// Runs `sql` with `params` and calls `row` for every row.
template <class Row>
void forEachRow(db::Connection& c, const std::string& sql, const std::vector<db::Value>& params,
                Row&& row) {
    db::Statement st = c.prepare(sql);
    st.bindAll(params);
    while (st.step())
        row(st);
}

} // namespace tesela::maintenance::detail

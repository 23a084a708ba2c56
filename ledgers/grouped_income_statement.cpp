/*
 * Turns a configured list of accounts and the chart's monthly totals into a statement of grouped
 * rows, then into a text grid. Account rows are first laid out under their group headings, then
 * summed upwards, and only then are the margin and profit rows worked in from the group sums. The
 * account list has to arrive sorted by group, because a heading is opened whenever the group
 * number changes.
 */
#include "ledgers/grouped_income_statement.h"

#include "common/core/month.h"
#include "common/core/number_format.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/text/utf8.h"
#include "store/catalog/table_catalog.h"

#include <map>
#include <unordered_map>

namespace tesela::ledgers {

namespace {

constexpr std::array<std::string_view, 6> kHeadings = {
    "INGRESO OPERACIONALES", "EGRESOS OPERACIONALES",     "GASTOS DE ADMINISTRACION",
    "DEPRECIACIONES",        "INGRESOS NO OPERACIONALES", "EGRESOS NO OPERACIONALES"};

// At most `length` characters, never splitting one.
std::string cutToCharacters(const std::string& text, std::size_t length) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!text::isUtf8Continuation(text[i]) && characters++ == length)
            return text.substr(0, i);
    return text;
}

GroupedRow emptyRow() {
    return GroupedRow{};
}

// Credits minus debits, so income comes out positive and expenses negative: 500 in Haber against
// 120 in Debe gives 380, while 200 in Debe alone gives -200. The later totals rely on this sign
// and simply add the groups.
GroupedRow accountRow(const ChartAccountTotals& account) {
    GroupedRow row;
    row.level = account.level;
    row.concepto = cutToCharacters(account.code + "  " + account.description, kConceptLength);
    for (int m = 1; m <= kMonths; ++m) {
        const double result = account.columns.haberOf(m) - account.columns.debeOf(m);
        row.months[static_cast<std::size_t>(m - 1)] = result;
        row.total += result;
    }
    return row;
}

struct Figures {
    std::array<double, kMonths> months{};
    double total = 0;

    void add(const GroupedRow& row) {
        for (std::size_t m = 0; m < months.size(); ++m)
            months[m] += row.months[m];
        total += row.total;
    }
    void add(const Figures& other) {
        for (std::size_t m = 0; m < months.size(); ++m)
            months[m] += other.months[m];
        total += other.total;
    }
    void giveTo(GroupedRow& row) const {
        row.months = months;
        row.total = total;
    }
};

// Backwards from the last row: a row shallower than the rows after it takes their sum (a
// heading the whole group's), so each heading shows its group's total. Returns the figures of
// every group by its heading.
std::map<std::string, Figures> rollUp(std::vector<GroupedRow>& rows) {
    // With levels 0, 3, 4, 4 and amounts of 10 and 20 in the last two rows, the level 3 row takes
    // 30 from the section and the heading takes 30 from the group. The two sums are kept apart
    // because a section is cleared at each subtotal while the group runs on to its heading.
    std::map<std::string, Figures> groups;
    if (rows.empty())
        return groups;
    auto levelOf = [&rows](std::size_t i) {
        return rows[i].level.value_or(0);
    };
    int mark = levelOf(rows.size() - 1);
    Figures section;
    Figures group;
    for (std::size_t i = rows.size(); i-- > 0;) {
        GroupedRow& row = rows[i];
        const int level = levelOf(i);
        if (level >= mark) {
            section.add(row);
            group.add(row);
        } else {
            if (level != 0) {
                section.giveTo(row);
            } else {
                group.giveTo(row);
                groups[row.concepto] = group;
                // Cleared so that the group above starts from zero; the blank row over the heading
                // also reads as level 0 and would otherwise take the same total again.
                group = Figures{};
            }
            section = Figures{};
        }
        if (level > mark && i > 0)
            mark = levelOf(i - 1);
    }
    return groups;
}

GroupedRow derivedRow(const char* concepto, const Figures& figures) {
    GroupedRow row;
    row.concepto = concepto;
    figures.giveTo(row);
    return row;
}

// Positions count from 0, one less than the group numbers. A group without a heading in the
// statement adds nothing, so with 1000 for position 0 and no position 1 the sum is 1000.
Figures sumOfGroups(const std::map<std::string, Figures>& groups,
                    std::initializer_list<std::size_t> which) {
    Figures sum;
    for (std::size_t group : which)
        if (const auto found = groups.find(std::string(kHeadings[group])); found != groups.end())
            sum.add(found->second);
    return sum;
}

} // namespace

// Group numbers count from 1; a number outside the table gives an empty text instead of reading
// past its end.
std::string_view groupHeading(int group) {
    if (group < 1 || group > static_cast<int>(kHeadings.size()))
        return {};
    return kHeadings[static_cast<std::size_t>(group - 1)];
}

std::vector<GroupedAccountEntry> readGroupedAccounts(db::Session& session) {
    const store::TableSpec& grouping = store::tableSpec(store::TableId::cuentasagrupadas);
    std::vector<GroupedAccountEntry> entries;
    // Checked before the query is prepared: a database without the table yields an empty list, the
    // same as a table without matching rows.
    if (!db::Table(session, grouping.databaseName, grouping.name).exists())
        return entries;
    db::Statement query = session.database(grouping.databaseName)
                              .connection()
                              .prepare("SELECT grupo, Cuenta FROM cuentasagrupadas WHERE orden = "
                                       ":orden ORDER BY orden, grupo, corr");
    bindNamed(query, "orden", db::Value{std::int64_t{1}});
    while (query.step()) {
        GroupedAccountEntry entry;
        const db::Value group = query.column(0);
        if (const auto* i = std::get_if<std::int64_t>(&group))
            entry.group = static_cast<int>(*i);
        else if (const auto* d = std::get_if<double>(&group))
            entry.group = static_cast<int>(*d);
        const db::Value account = query.column(1);
        if (const auto* s = std::get_if<std::string>(&account))
            entry.account = *s;
        entries.push_back(std::move(entry));
    }
    return entries;
}

GroupedStatement groupedIncomeStatement(const std::vector<GroupedAccountEntry>& grouped,
                                        const std::vector<ChartAccountTotals>& chart) {
    // Holds pointers into the chart, which must stay unchanged while the rows are built. If a code
    // occurs twice, emplace keeps the first.
    std::unordered_map<std::string, const ChartAccountTotals*> byCode;
    for (const ChartAccountTotals& account : chart)
        byCode.emplace(account.code, &account);

    GroupedStatement s;
    std::vector<GroupedRow> rows;
    int current = 0;
    for (const GroupedAccountEntry& entry : grouped) {
        if (entry.group != current) {
            rows.push_back(emptyRow());
            GroupedRow heading;
            heading.level = 0;
            heading.concepto = std::string(groupHeading(entry.group));
            rows.push_back(std::move(heading));
            current = entry.group;
        }
        // The heading is already in place by now, so an unknown account is reported and leaves no
        // row, but its group still shows.
        const auto found = byCode.find(entry.account);
        if (found == byCode.end()) {
            s.missingAccounts.push_back(entry.account);
            continue;
        }
        rows.push_back(accountRow(*found->second));
    }

    // Must come before the derived rows are added, or they would be summed along with the
    // accounts. The sums are also needed ahead of their place, as each derived row goes above a
    // heading.
    const std::map<std::string, Figures> groups = rollUp(rows);
    for (GroupedRow& row : rows) {
        // These rows appear only when the heading they precede is present. With group sums of
        // 1000, -600 and -150, the margin is 400 and the row above the next heading shows 250.
        if (row.level == 0 && row.concepto == kHeadings[2]) {
            s.rows.push_back(derivedRow(kContributionMargin, sumOfGroups(groups, {0, 1})));
            s.rows.push_back(emptyRow());
        } else if (row.level == 0 && row.concepto == kHeadings[3]) {
            s.rows.push_back(derivedRow(kEbitda, sumOfGroups(groups, {0, 1, 2})));
            s.rows.push_back(emptyRow());
        }
        s.rows.push_back(std::move(row));
    }
    // Added in every case, even for an empty account list.
    s.rows.push_back(emptyRow());
    s.rows.push_back(derivedRow(kProfitBeforeTax, sumOfGroups(groups, {0, 1, 2, 3, 4, 5})));
    return s;
}

common::StringGrid groupedStatementGrid(const GroupedStatement& statement) {
    std::vector<std::string> headings = {"nivel", "Concepto"};
    for (int m = 1; m <= kMonths; ++m)
        headings.emplace_back(common::monthName(m));
    headings.emplace_back("Total");
    common::StringGrid grid{std::move(headings)};
    for (const GroupedRow& row : statement.rows) {
        std::vector<std::string> cells = {row.level ? std::to_string(*row.level) : "",
                                          row.concepto};
        for (double month : row.months)
            cells.push_back(common::formatNumber(month, common::kListingFormat));
        cells.push_back(common::formatNumber(row.total, common::kListingFormat));
        grid.push_back(std::move(cells));
    }
    return grid;
}

// One kind for each grid column, in the same order: level, concept, then the months and the total.
// A column added to the grid needs its kind here too.
std::vector<std::string> groupedStatementKinds() {
    std::vector<std::string> kinds = {"ftInteger", "ftString"};
    kinds.insert(kinds.end(), kMonths + 1, "ftFloat");
    return kinds;
}

} // namespace tesela::ledgers

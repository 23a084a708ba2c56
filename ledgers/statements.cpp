/*
 * Turns chart accounts with their month totals into finished statements: headings, rows tagged
 * with a role, and final totals. Builders walk the chart in its given order, take each account's
 * debits and credits, and pick the columns they go to. The two classified sheets share
 * classifiedSheet and the two income statements share buildIncomeRows, each passing a function
 * that yields the amounts per account. Both shared paths lean on chart order, because a parent
 * opens a group for the accounts after it. statementGrid then flattens a finished statement to
 * strings.
 */
#include "common/core/number_format.h"
#include "ledgers/statement.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace tesela::ledgers {

namespace {

StatementCell text(std::string value) {
    return StatementCell{std::move(value), std::nullopt};
}

StatementCell amount(double value) {
    return StatementCell{{}, value};
}

// Zero as an amount, not an empty text, so the cell stays numeric and goes through the listing
// format like its neighbours.
StatementCell blankAmount() {
    return StatementCell{{}, 0.0};
}

bool isOneOf(const std::string& value, std::initializer_list<const char*> options) {
    for (const char* option : options)
        if (value == option)
            return true;
    return false;
}

// Leading and trailing blanks off: classifications are stored padded to 8 characters.
std::string trimmed(const std::string& value) {
    const auto first = value.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

std::vector<StatementCell> accountCells(const ChartAccountTotals& account, bool showCodes) {
    if (showCodes)
        return {text(account.code), text(account.description)};
    return {text(account.description)};
}

// When codes are shown, an empty code cell comes first so that the label falls under the
// description column and the amounts stay aligned with the headings.
std::vector<StatementCell> labelCells(std::string label, bool showCodes) {
    if (showCodes)
        return {text({}), text(std::move(label))};
    return {text(std::move(label))};
}

void addAmounts(StatementRow& row, const std::array<double, 8>& figures,
                const std::array<bool, 8>& shown) {
    for (std::size_t i = 0; i < figures.size(); ++i)
        row.cells.push_back(shown[i] ? amount(figures[i]) : blankAmount());
}

// The account's nine figures for the statement: its own source when it has one, else the
// month-range balance of its columns.
BalanceFigures figuresOf(const ChartAccountTotals& account, const StatementOptions& options) {
    // A source of its own replaces the month range entirely: fromMonth and toMonth are not looked
    // at on this path.
    if (options.figures)
        return options.figures(account);
    return monthRangeBalance(account.columns, options.fromMonth, options.toMonth);
}

} // namespace

std::vector<ChartAccountTotals> withColumns(std::vector<ChartAccountTotals> chart,
                                            const RolledUpTotals& totals) {
    for (ChartAccountTotals& account : chart) {
        const MonthColumns* columns = totals.find(account.code);
        // Accounts with no entry in the totals are reset to empty columns, so whatever the chart
        // held before does not survive into a statement.
        account.columns = columns != nullptr ? *columns : MonthColumns{};
    }
    return chart;
}

// Places each account by the sign of debits less credits, once in the Deudor/Acreedor pair and
// once in the pair its classification selects, then evens the last two pairs with the result.
// Accounts of other levels or classifications are left out.
Statement eightColumnBalance(const std::vector<ChartAccountTotals>& chart,
                             const StatementOptions& options) {
    Statement s;
    s.kind = StatementKind::EightColumn;
    s.title = kEightColumnTitle;
    s.showCodes = options.showCodes;
    if (options.showCodes) {
        s.headings = {"Cuenta", "Descripción"};
        s.kinds = {"ftString", "ftString"};
    } else {
        s.headings = {"Cuenta"};
        s.kinds = {"ftString"};
    }
    for (const char* heading :
         {"Débitos", "Créditos", "Deudor", "Acreedor", "Activo", "Pasivo", "Pérdida", "Ganancia"}) {
        s.headings.push_back(heading);
        s.kinds.push_back("ftFloat");
    }
    // Positions in `figures`, `shown` and `sums`; the order must stay that of the eight headings
    // pushed above, since nothing else ties an amount to its column.
    enum { kDebits, kCredits, kDebtor, kCreditor, kAssets, kLiabilities, kLosses, kGains };
    std::array<double, 8> sums{};
    for (const ChartAccountTotals& account : chart) {
        const std::string equivalence = trimmed(account.equivalence);
        // Taking a single level keeps rolled-up parents and their children from being counted
        // together. "RESULTAD" has eight characters, the stored width of a classification.
        if (account.level != options.level ||
            !isOneOf(equivalence, {"ACTIVO", "PASIVO", "PERDIDA", "RESULTAD", "GANANCIA"}))
            continue;
        const BalanceFigures f = figuresOf(account, options);
        // Tests both sides, not the balance: an account with debits 500 and credits 500 is still
        // listed, while one with zero on both sides is dropped.
        if (f.accumulatedDebits == 0 && f.accumulatedCredits == 0)
            continue;
        const double b = f.accumulatedDebits - f.accumulatedCredits;
        std::array<double, 8> figures{};
        std::array<bool, 8> shown{};
        figures[kDebits] = f.accumulatedDebits;
        figures[kCredits] = f.accumulatedCredits;
        shown[kDebits] = shown[kCredits] = true;
        // Debits 900 and credits 400 give b = 500, shown as Deudor 500; the reverse gives -500,
        // shown as Acreedor 500. A zero balance falls on the creditor side.
        const std::size_t balanceSide = b > 0 ? kDebtor : kCreditor;
        figures[balanceSide] = std::fabs(b);
        shown[balanceSide] = true;
        if (isOneOf(equivalence, {"ACTIVO", "PASIVO"})) {
            // The sign decides the column, not the classification: an ACTIVO account with a credit
            // balance of 50 goes to Pasivo as 50, so this pair never needs a negative figure.
            const std::size_t side = b > 0 ? kAssets : kLiabilities;
            figures[side] = std::fabs(b);
            shown[side] = true;
        } else {
            const std::size_t side = b > 0 ? kLosses : kGains;
            figures[side] = std::fabs(b);
            shown[side] = true;
        }
        for (std::size_t i = 0; i < 8; ++i)
            sums[i] += figures[i];
        StatementRow row{accountCells(account, options.showCodes), RowRole::Account};
        addAmounts(row, figures, shown);
        s.rows.push_back(std::move(row));
    }
    // Built before the result is worked out, because the steps below raise `sums` in place and
    // this row must keep the plain column totals.
    StatementRow sumsRow{labelCells("   S U M A S ", options.showCodes), RowRole::Sums};
    addAmounts(sumsRow, sums, {true, true, true, true, true, true, true, true});
    s.rows.push_back(std::move(sumsRow));

    // The result balances each pair: a loss goes to the gains column and the excess of
    // liabilities over assets to the assets column, so the pairs add up equal.
    std::array<double, 8> result{};
    std::array<bool, 8> resultShown{};
    std::string label;
    // With losses 300 and gains 500 the profit of 200 goes to the losses column and both sums
    // become 500. If the two are equal the label stays empty, yet the result row is still added.
    if (sums[kLosses] > sums[kGains]) {
        label = "   PÉRDIDA DEL EJERCICIO";
        result[kGains] = sums[kLosses] - sums[kGains];
        resultShown[kGains] = true;
        sums[kGains] = sums[kLosses];
    } else if (sums[kGains] > sums[kLosses]) {
        label = "   UTILIDAD DEL EJERCICIO";
        result[kLosses] = sums[kGains] - sums[kLosses];
        resultShown[kLosses] = true;
        sums[kLosses] = sums[kGains];
    }
    // Balanced books give the same difference here as in the pair above: assets 700 against
    // liabilities 500 put 200 under liabilities, matching a profit of 200. The amount comes from
    // this pair's own sums and is not copied from the other.
    if (sums[kAssets] > sums[kLiabilities]) {
        result[kLiabilities] = sums[kAssets] - sums[kLiabilities];
        resultShown[kLiabilities] = true;
        sums[kLiabilities] = sums[kAssets];
    } else if (sums[kLiabilities] > sums[kAssets]) {
        result[kAssets] = sums[kLiabilities] - sums[kAssets];
        resultShown[kAssets] = true;
        sums[kAssets] = sums[kLiabilities];
    }
    StatementRow resultRow{labelCells(label, options.showCodes), RowRole::Result};
    addAmounts(resultRow, result, resultShown);
    s.rows.push_back(std::move(resultRow));
    StatementRow equal{labelCells("   SUMAS IGUALES", options.showCodes), RowRole::EqualSums};
    addAmounts(equal, sums, {true, true, true, true, true, true, true, true});
    s.rows.push_back(std::move(equal));
    s.finalTotals.assign(sums.begin(), sums.end());
    return s;
}

// Lists the accounts of the chosen level that have debits or credits, whatever their
// classification, and ignores the option for hiding codes. The four sums follow the order debits,
// credits, debtor, creditor.
Statement sumsAndBalances(const std::vector<ChartAccountTotals>& chart,
                          const StatementOptions& options) {
    Statement s;
    s.kind = StatementKind::SumsAndBalances;
    s.title = kSumsAndBalancesTitle;
    s.showCodes = true;
    s.headings = {"Cuenta", "Nombre Cuenta", "Débitos", "Créditos", "Deudor", "Acreedor"};
    s.kinds = {"ftString", "ftString", "ftFloat", "ftFloat", "ftFloat", "ftFloat"};
    std::array<double, 4> sums{};
    for (const ChartAccountTotals& account : chart) {
        if (account.level != options.level)
            continue;
        const BalanceFigures f = figuresOf(account, options);
        if (f.accumulatedDebits == 0 && f.accumulatedCredits == 0)
            continue;
        const double b = f.accumulatedDebits - f.accumulatedCredits;
        StatementRow row{{text(account.code), text(account.description),
                          amount(f.accumulatedDebits), amount(f.accumulatedCredits),
                          b > 0 ? amount(b) : blankAmount(), b > 0 ? blankAmount() : amount(-b)},
                         RowRole::Account};
        sums[0] += f.accumulatedDebits;
        sums[1] += f.accumulatedCredits;
        sums[b > 0 ? 2 : 3] += std::fabs(b);
        s.rows.push_back(std::move(row));
    }
    s.rows.push_back({{text({}), text("   S U M A S "), amount(sums[0]), amount(sums[1]),
                       amount(sums[2]), amount(sums[3])},
                      RowRole::Sums});
    s.finalTotals.assign(sums.begin(), sums.end());
    return s;
}

namespace {

// One figure per year shown, the oldest first.
using YearFigures = std::vector<double>;
// The balance (debits - credits) of an account for each year shown.
using YearBalances = std::function<YearFigures(const ChartAccountTotals&)>;

struct ClassifiedLine {
    std::string text;
    std::optional<YearFigures> amounts; // none for a group's heading
};

struct ClassifiedSide {
    std::vector<ClassifiedLine> rows;
    YearFigures total;
};

bool allZero(const YearFigures& figures) {
    return std::all_of(figures.begin(), figures.end(), [](double f) { return f == 0; });
}

void addTo(YearFigures& sum, const YearFigures& figures) {
    for (std::size_t i = 0; i < sum.size(); ++i)
        sum[i] += figures[i];
}

// One pass over the accounts of one classification, from `next`, stopping at the first
// account of another one; `next` is left there.
ClassifiedSide classifiedPass(const std::vector<ChartAccountTotals>& chart, std::size_t& next,
                              const char* classification, bool assets, int level, std::size_t years,
                              const YearBalances& balancesOf) {
    ClassifiedSide side;
    side.total.assign(years, 0);
    // No value means no heading is open. Accounts met in that state still count in the side's
    // total but get no group total line.
    std::optional<std::string> group;
    YearFigures groupTotal(years, 0);
    // Runs before each new heading and once at the end. The total is zeroed even when no group was
    // open, so earlier amounts do not leak into the next one.
    auto closeGroup = [&] {
        if (group)
            side.rows.push_back({"      TOTAL " + *group, groupTotal});
        group.reset();
        groupTotal.assign(years, 0);
    };
    for (; next < chart.size() && trimmed(chart[next].equivalence) == classification; ++next) {
        const ChartAccountTotals& account = chart[next];
        // The level just above the requested one opens a group. Its own balance is not read: the
        // group total is the sum of the lines under it, and a heading whose accounts are all zero
        // still gets its total line.
        if (account.level == level - 1) {
            closeGroup();
            side.rows.push_back({account.code + "   " + account.description, std::nullopt});
            group = account.description;
        } else if (account.level == level) {
            YearFigures figures = balancesOf(account);
            if (allZero(figures))
                continue;
            // Liabilities normally carry credit balances, so debits 100 and credits 400 give -300
            // and print as 300. The turn comes before the sums, which therefore carry the printed
            // sign.
            if (!assets)
                for (double& f : figures)
                    f = -f;
            side.rows.push_back({"   " + account.code + "   " + account.description, figures});
            addTo(groupTotal, figures);
            addTo(side.total, figures);
        }
    }
    // The last group gets its total line too, as every group before it did.
    closeGroup();
    return side;
}

void addSideCells(StatementRow& row, std::string label, const YearFigures* figures,
                  std::size_t years) {
    row.cells.push_back(text(std::move(label)));
    for (std::size_t i = 0; i < years; ++i)
        row.cells.push_back(figures != nullptr ? amount((*figures)[i]) : StatementCell{});
}

// Assets on the left, liabilities on the right, both from the top row; then the sides' totals,
// the result on the liabilities side and the sums.
Statement classifiedSheet(Statement s, const std::vector<ChartAccountTotals>& chart, int level,
                          std::size_t years, const YearBalances& balancesOf) {
    // Each side has a text column and one amount per year; the caller's headings must follow the
    // same layout, 4 columns for one year and 6 for two.
    for (std::size_t side = 0; side < 2; ++side) {
        s.kinds.push_back("ftString");
        for (std::size_t i = 0; i < years; ++i)
            s.kinds.push_back("ftFloat");
    }
    // The chart lists every asset first, then every liability: each pass stops at the first
    // account of another classification.
    std::size_t next = 0;
    const ClassifiedSide assets =
        classifiedPass(chart, next, "ACTIVO", true, level, years, balancesOf);
    const ClassifiedSide liabilities =
        classifiedPass(chart, next, "PASIVO", false, level, years, balancesOf);
    auto lineCells = [years](StatementRow& row, const std::vector<ClassifiedLine>& lines,
                             std::size_t i) {
        // Once a side runs out of lines its cells are still added, empty; without them the columns
        // of the two sides would no longer line up.
        if (i < lines.size())
            addSideCells(row, lines[i].text, lines[i].amounts ? &*lines[i].amounts : nullptr,
                         years);
        else
            addSideCells(row, {}, nullptr, years);
    };
    const std::size_t longer = std::max(assets.rows.size(), liabilities.rows.size());
    for (std::size_t i = 0; i < longer; ++i) {
        StatementRow row{{}, RowRole::Account};
        lineCells(row, assets.rows, i);
        lineCells(row, liabilities.rows, i);
        s.rows.push_back(std::move(row));
    }
    auto blank = [&] {
        StatementRow row{{}, RowRole::Blank};
        row.cells.assign(2 * (years + 1), text({}));
        return row;
    };
    YearFigures result(years);
    for (std::size_t i = 0; i < years; ++i)
        result[i] = assets.total[i] - liabilities.total[i];
    s.rows.push_back(blank());
    StatementRow totals{{}, RowRole::Subtotal};
    addSideCells(totals, "      TOTAL ACTIVOS", &assets.total, years);
    addSideCells(totals, "      TOTAL PASIVOS", &liabilities.total, years);
    s.rows.push_back(std::move(totals));
    StatementRow resultRow{{}, RowRole::Result};
    addSideCells(resultRow, {}, nullptr, years);
    addSideCells(resultRow, "      UTILIDAD (PÉRDIDA)", &result, years);
    s.rows.push_back(std::move(resultRow));
    s.rows.push_back(blank());
    StatementRow sums{{}, RowRole::EqualSums};
    // The right side's sum is liabilities plus result, which equals the assets because the result
    // is their difference: 700 + 300 = 1000. That is why one total serves both sides.
    addSideCells(sums, "   S U M A S ", &assets.total, years);
    addSideCells(sums, "   S U M A S ", &assets.total, years);
    s.rows.push_back(std::move(sums));
    // Assets for each year come first, then liabilities for each year; the result is not included.
    s.finalTotals = assets.total;
    s.finalTotals.insert(s.finalTotals.end(), liabilities.total.begin(), liabilities.total.end());
    return s;
}

// The previous year's balance of an account over the same months; zero when the previous chart
// lacks it.
std::optional<BalanceFigures> previousYearFigures(const ChartAccountTotals& account,
                                                  const PreviousYearColumns& previous,
                                                  const StatementOptions& options) {
    const auto found = previous.find(account.code);
    // Absence is reported as no value, not as zero figures: both callers put zero in its place,
    // but the income statement also needs to know so that it can mark the row.
    if (found == previous.end())
        return std::nullopt;
    return monthRangeBalance(found->second, options.fromMonth, options.toMonth);
}

std::string yearText(int year) {
    return std::to_string(year);
}

} // namespace

Statement classifiedBalance(const std::vector<ChartAccountTotals>& chart,
                            const StatementOptions& options) {
    Statement s;
    s.kind = StatementKind::Classified;
    s.title = kClassifiedTitle;
    s.headings = {"ACTIVOS", "Totales", "PASIVOS", "Totales"};
    return classifiedSheet(std::move(s), chart, options.level, 1,
                           [&options](const ChartAccountTotals& account) {
                               const BalanceFigures f = figuresOf(account, options);
                               return YearFigures{f.accumulatedDebits - f.accumulatedCredits};
                           });
}

Statement comparativeClassifiedBalance(const std::vector<ChartAccountTotals>& chart,
                                       const PreviousYearColumns& previous, int year,
                                       const StatementOptions& options) {
    Statement s;
    s.kind = StatementKind::ComparativeClassified;
    s.title = kComparativeClassifiedTitle;
    s.year = year;
    s.headings = {"ACTIVOS", yearText(year - 1), yearText(year),
                  "PASIVOS", yearText(year - 1), yearText(year)};
    return classifiedSheet(
        std::move(s), chart, options.level, 2, [&](const ChartAccountTotals& account) {
            // Rows come from this year's chart, so an account found only in the previous one does
            // not appear. Last year's figure must come first to match the headings.
            const std::optional<BalanceFigures> last =
                previousYearFigures(account, previous, options);
            const BalanceFigures f = figuresOf(account, options);
            return YearFigures{last ? last->accumulatedBalance : 0, f.accumulatedBalance};
        });
}

namespace {

// The two amounts of an account row: "Saldo Mes" and "Saldo Acumulado", or the previous year
// and this one side by side.
struct IncomeAmounts {
    double first = 0;
    double second = 0;
    bool firstMissing = false; // the previous chart lacks the account
};

using IncomeAmountsOf = std::function<IncomeAmounts(const ChartAccountTotals&)>;

// An account above the printed level, kept until its children have been listed so that its own
// amounts can serve as their subtotal.
struct Held {
    std::string description;
    double month = 0;
    double accumulated = 0;
    bool set = false;
};

// Writes the income rows as a stream. For each account call account() and then close() with the
// level of the one that follows, and call finish() last; subtotals then land before the class
// total that the next level 1 account triggers.
class IncomeBuilder {
public:
    IncomeBuilder(Statement& s, const StatementOptions& options) : s_(s), options_(options) {}

    void account(const ChartAccountTotals& account, const IncomeAmounts& amounts) {
        const double month = amounts.first;
        const double accumulated = amounts.second;
        if (account.level == 1) {
            // The open class is totalled before the new amounts are added. These totals are never
            // reset, so each class line is a running result: 1000 from the first class and -600
            // from the second print as 1000 and then 400.
            if (groupCode_)
                classTotal();
            totalMonth_ += month;
            totalAccumulated_ += accumulated;
            groupCode_ = account.code;
            levelTwoMonth_ = 0;
            levelTwoAccumulated_ = 0;
            row({account.code, account.description}, std::nullopt, std::nullopt, RowRole::Heading);
        }
        if (account.level >= 1 && account.level < options_.level && account.level <= 4) {
            held_[static_cast<std::size_t>(account.level)] = {account.description, month,
                                                              accumulated, true};
            if (account.level == 2) {
                levelTwoMonth_ += month;
                levelTwoAccumulated_ += accumulated;
            }
        }
        if (account.level == options_.level && (month != 0 || accumulated != 0)) {
            row({account.code, account.description}, month, accumulated, RowRole::Account);
            // Cell 2 is the first amount, after code and description; the text replaces the zero
            // there. An account missing last year and zero this year has no row to mark, which is
            // why this sits inside the test.
            if (amounts.firstMissing)
                s_.rows.back().cells[2] = text(kAccountMissingLastYear);
        }
    }

    // The subtotals of the levels that close before an account of `nextLevel` (0: the end).
    void close(int currentLevel, int nextLevel) {
        if (nextLevel >= currentLevel)
            return;
        // Goes from the deepest held level upwards, so inner subtotals come first. When printing
        // level 4, an account of level 4 followed by one of level 2 closes 3 and then 2; followed
        // by the end (0), it closes 3, 2 and 1.
        const int deepest = std::min(currentLevel, options_.level - 1);
        for (int level = deepest; level >= std::max(nextLevel, 1); --level) {
            Held& held = held_[static_cast<std::size_t>(level)];
            if (held.set && (held.month != 0 || held.accumulated != 0)) {
                row({{}, "TOTAL " + held.description}, held.month, held.accumulated,
                    RowRole::Subtotal);
                // Adds a second line with the same label, holding the sum of the level 2 accounts
                // met so far under the current level 1 account: 300 and then 200 show 300 on the
                // first and 500 on the second.
                if (level == 2 && options_.levelTwoTotals)
                    row({{}, "TOTAL " + held.description}, levelTwoMonth_, levelTwoAccumulated_,
                        RowRole::Subtotal);
            }
            held.set = false;
        }
    }

    // Class totals are triggered by the next level 1 account, and the last class has none. A chart
    // with no level 1 account writes no class total.
    void finish() {
        if (groupCode_)
            classTotal();
    }

private:
    void row(std::pair<std::string, std::string> labels, std::optional<double> month,
             std::optional<double> accumulated, RowRole role) {
        s_.rows.push_back(
            {{text(std::move(labels.first)), text(std::move(labels.second)),
              month ? amount(*month) : text({}), accumulated ? amount(*accumulated) : text({})},
             role});
    }

    void classTotal() {
        const std::string& code = *groupCode_;
        // The first digit of the code is the class, so "41" is class 4, and any other first
        // character gives -1. Titles are asked for only from class 3 upwards; otherwise, or when
        // the answer is empty, the plain "TOTAL " line is used.
        const int accountClass =
            std::isdigit(static_cast<unsigned char>(code[0])) ? code[0] - '0' : -1;
        std::string title =
            accountClass >= 3 && options_.classTitle ? options_.classTitle(accountClass) : "";
        if (title.empty())
            title = "TOTAL " + code.substr(0, 1);
        row({"TOTAL", title}, totalMonth_, totalAccumulated_, RowRole::Sums);
        s_.rows.push_back({{text({}), text({}), text({}), text({})}, RowRole::Blank});
    }

    Statement& s_;
    const StatementOptions& options_;
    std::array<Held, 6> held_{};
    std::optional<std::string> groupCode_;
    double totalMonth_ = 0;
    double totalAccumulated_ = 0;
    double levelTwoMonth_ = 0;
    double levelTwoAccumulated_ = 0;
};

// The result accounts (neither "ACTIVO" nor "PASIVO") in chart order, with their subtotals
// and class totals.
void buildIncomeRows(Statement& s, const std::vector<ChartAccountTotals>& chart,
                     const StatementOptions& options, const IncomeAmountsOf& amountsOf) {
    s.showCodes = true;
    s.kinds = {"ftString", "ftString", "ftFloat", "ftFloat"};
    // Filtered first, so that the level used to close subtotals is that of the next result account
    // and not of a skipped one. The pointers refer into `chart`, which stays unchanged meanwhile.
    std::vector<const ChartAccountTotals*> accounts;
    for (const ChartAccountTotals& account : chart)
        if (!isOneOf(trimmed(account.equivalence), {"ACTIVO", "PASIVO"}))
            accounts.push_back(&account);
    IncomeBuilder builder(s, options);
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        const ChartAccountTotals& account = *accounts[i];
        builder.account(account, amountsOf(account));
        // Zero after the last account makes close() release all that is held, before finish()
        // writes the final class total.
        const int nextLevel = i + 1 < accounts.size() ? accounts[i + 1]->level : 0;
        builder.close(account.level, nextLevel);
    }
    builder.finish();
}

} // namespace

Statement incomeStatement(const std::vector<ChartAccountTotals>& chart,
                          const StatementOptions& options) {
    Statement s;
    s.kind = StatementKind::Income;
    s.title = kIncomeTitle;
    if (!options.costCentre.empty())
        s.title += std::string("  ") + " Centro de Costo " + options.costCentre;
    s.headings = {"Cuenta", "Descripción", "Saldo Mes", "Saldo Acumulado"};
    buildIncomeRows(s, chart, options, [&options](const ChartAccountTotals& account) {
        const BalanceFigures f = figuresOf(account, options);
        // Shown with the sign turned, so that income is positive.
        return IncomeAmounts{-f.periodBalance, -f.accumulatedBalance, false};
    });
    return s;
}

Statement comparativeIncomeStatement(const std::vector<ChartAccountTotals>& chart,
                                     const PreviousYearColumns& previous, int year,
                                     const StatementOptions& options) {
    Statement s;
    s.kind = StatementKind::ComparativeIncome;
    s.title = kComparativeIncomeTitle;
    s.year = year;
    s.headings = {"Cuenta", "Descripción", "Año " + yearText(year - 1), "Año " + yearText(year)};
    buildIncomeRows(s, chart, options, [&](const ChartAccountTotals& account) {
        const std::optional<BalanceFigures> last = previousYearFigures(account, previous, options);
        const BalanceFigures f = figuresOf(account, options);
        return IncomeAmounts{last ? -last->accumulatedBalance : 0, -f.accumulatedBalance,
                             !last.has_value()};
    });
    return s;
}

// The headings form the first row. Whether `amount` is set, not the column kind, decides between
// number formatting and plain text, so a text placed in an amount column comes out as written;
// roles and final totals are not carried over.
common::StringGrid statementGrid(const Statement& statement) {
    common::StringGrid grid{statement.headings};
    for (const StatementRow& row : statement.rows) {
        std::vector<std::string> cells;
        for (const StatementCell& cell : row.cells)
            cells.push_back(cell.amount ? common::formatNumber(*cell.amount, common::kListingFormat)
                                        : cell.text);
        grid.push_back(std::move(cells));
    }
    return grid;
}

} // namespace tesela::ledgers

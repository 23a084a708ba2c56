/*
 * Builds four accounting statements from a chart of accounts. withColumns first copies the
 * rolled-up totals into the accounts; a builder then picks the accounts of the wanted level, turns
 * their balances into rows and adds the totals; statementGrid finally renders the rows as text.
 * Group headings and subtotals rely on the order of the chart, so a parent has to come before its
 * children. No state is kept between calls. The income statement carries its totals in its rows
 * alone, while the other three also leave closing figures in finalTotals.
 */
#include "common/core/number_format.h"
#include "ledgers/statement.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace tesela::ledgers {

namespace {

// With no amount set, statementGrid prints the text as it stands.
StatementCell text(std::string value) {
    return StatementCell{std::move(value), std::nullopt};
}

StatementCell amount(double value) {
    return StatementCell{{}, value};
}

// An amount of zero, not a missing one: the cell still counts as a figure and goes through the
// number format in statementGrid.
StatementCell blankAmount() {
    return StatementCell{{}, 0.0};
}

// The match is exact and case-sensitive, so a padded classification has to go through trimmed
// first.
bool isOneOf(const std::string& value, std::initializer_list<const char*> options) {
    for (const char* option : options)
        if (value == option)
            return true;
    return false;
}

// Leading and trailing blanks off: classifications are stored padded to 8 characters.
std::string trimmed(const std::string& value) {
    // A value of blanks alone has no first character to keep and comes back empty. Otherwise
    // "PASIVO  " gives first = 0 and a last position of 5, so 6 characters are kept.
    const auto first = value.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

// Yields two cells with codes and one without, the same count as the text headings of the
// statement; a different count would shift the figures under the wrong headings.
std::vector<StatementCell> accountCells(const ChartAccountTotals& account, bool showCodes) {
    if (showCodes)
        return {text(account.code), text(account.description)};
    return {text(account.description)};
}

// A total line has no code, so an empty cell takes its place and keeps the label under the
// description.
std::vector<StatementCell> labelCells(std::string label, bool showCodes) {
    if (showCodes)
        return {text({}), text(std::move(label))};
    return {text(std::move(label))};
}

// Appends eight cells whatever `shown` says, so the columns stay aligned; a figure not shown
// becomes a zero amount.
void addAmounts(StatementRow& row, const std::array<double, 8>& figures,
                const std::array<bool, 8>& shown) {
    for (std::size_t i = 0; i < figures.size(); ++i)
        row.cells.push_back(shown[i] ? amount(figures[i]) : blankAmount());
}

} // namespace

// The chart is taken by value, so the caller's own copy keeps its columns unless it is moved in.
std::vector<ChartAccountTotals> withColumns(std::vector<ChartAccountTotals> chart,
                                            const RolledUpTotals& totals) {
    for (ChartAccountTotals& account : chart) {
        const MonthColumns* columns = totals.find(account.code);
        // An account without totals gets fresh columns, so figures left from an earlier load can't
        // survive in it.
        account.columns = columns != nullptr ? *columns : MonthColumns{};
    }
    return chart;
}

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
    // These are indexes into the arrays of eight figures and follow the order of the headings
    // above; change one and the other has to change with it.
    enum { kDebits, kCredits, kDebtor, kCreditor, kAssets, kLiabilities, kLosses, kGains };
    std::array<double, 8> sums{};
    for (const ChartAccountTotals& account : chart) {
        const std::string equivalence = trimmed(account.equivalence);
        // Accounts of exactly one level are taken. The totals are rolled up, so adding a parent as
        // well as its children would count the same amounts twice.
        if (account.level != options.level ||
            !isOneOf(equivalence, {"ACTIVO", "PASIVO", "PERDIDA", "RESULTAD", "GANANCIA"}))
            continue;
        const BalanceFigures f =
            monthRangeBalance(account.columns, options.fromMonth, options.toMonth);
        // An account without movement is left out, but one with debits 100 and credits 100 stays,
        // with a balance of zero.
        if (f.accumulatedDebits == 0 && f.accumulatedCredits == 0)
            continue;
        const double b = f.accumulatedDebits - f.accumulatedCredits;
        std::array<double, 8> figures{};
        std::array<bool, 8> shown{};
        figures[kDebits] = f.accumulatedDebits;
        figures[kCredits] = f.accumulatedCredits;
        shown[kDebits] = shown[kCredits] = true;
        // Debits 500 and credits 200 give b = 300 under Deudor; the reverse gives -300, written as
        // 300 under Acreedor. A zero balance falls on the creditor side.
        const std::size_t balanceSide = b > 0 ? kDebtor : kCreditor;
        figures[balanceSide] = std::fabs(b);
        shown[balanceSide] = true;
        if (isOneOf(equivalence, {"ACTIVO", "PASIVO"})) {
            // The sign of the balance picks the column, not the classification: an ACTIVO account
            // with a credit balance of 300 is listed under Pasivo. The classification only decides
            // between this pair and the losses and gains pair.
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
    // Pushed before the result is worked out, because the steps below overwrite entries of `sums`
    // and this row has to show the plain column sums.
    StatementRow sumsRow{labelCells("   S U M A S ", options.showCodes), RowRole::Sums};
    addAmounts(sumsRow, sums, {true, true, true, true, true, true, true, true});
    s.rows.push_back(std::move(sumsRow));

    // The result balances each pair: a loss goes to the gains column and the excess of
    // liabilities over assets to the assets column, so the pairs add up equal.
    std::array<double, 8> result{};
    std::array<bool, 8> resultShown{};
    std::string label;
    // With losses 700, gains 1000, assets 900 and liabilities 600, the profit of 300 is written
    // under Pérdida and again under Pasivo. The pairs then close at 1000 and 900. When losses and
    // gains are equal, the label stays empty.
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
    // Worked out from the balance sheet columns on their own, not copied from the losses and gains
    // difference. Each smaller sum is raised to the larger one for the row of equal sums.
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
    // These are the levelled sums, after the result has been added, in the order of the headings.
    s.finalTotals.assign(sums.begin(), sums.end());
    return s;
}

// Unlike the eight-column balance, it takes accounts of any classification and shows the codes
// whatever the options say.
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
        const BalanceFigures f =
            monthRangeBalance(account.columns, options.fromMonth, options.toMonth);
        if (f.accumulatedDebits == 0 && f.accumulatedCredits == 0)
            continue;
        const double b = f.accumulatedDebits - f.accumulatedCredits;
        // Both balance cells are filled in every row: the side that doesn't apply gets a zero
        // amount, so the row keeps its six cells.
        StatementRow row{{text(account.code), text(account.description),
                          amount(f.accumulatedDebits), amount(f.accumulatedCredits),
                          b > 0 ? amount(b) : blankAmount(), b > 0 ? blankAmount() : amount(-b)},
                         RowRole::Account};
        sums[0] += f.accumulatedDebits;
        sums[1] += f.accumulatedCredits;
        // Index 2 is the debtor sum and 3 the creditor sum. The test on b has to match the one
        // used for the row, or the sums would not agree with the lines above them.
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

// One half of the classified balance: label and figure pairs, where a heading has no figure, and
// the sum of its account lines.
struct ClassifiedSide {
    std::vector<std::pair<std::string, std::optional<double>>> rows;
    double total = 0;
};

// One pass over the accounts of one classification, from `next`, stopping at the first
// account of another one; `next` is left there.
ClassifiedSide classifiedPass(const std::vector<ChartAccountTotals>& chart, std::size_t& next,
                              const char* classification, bool assets,
                              const StatementOptions& options) {
    const int level = options.level;
    ClassifiedSide side;
    std::optional<std::string> group;
    double groupTotal = 0;
    // Writes the total of the open group, if there is one, and starts the sum again from zero. It
    // runs before a new heading and once after the loop.
    auto closeGroup = [&] {
        if (group)
            side.rows.push_back({"      TOTAL " + *group, groupTotal});
        group.reset();
        groupTotal = 0;
    };
    for (; next < chart.size() && trimmed(chart[next].equivalence) == classification; ++next) {
        const ChartAccountTotals& account = chart[next];
        // With options.level 3, accounts of level 2 open a group and those of level 3 are its
        // lines. Other levels are passed over, yet `next` still moves beyond them.
        if (account.level == level - 1) {
            closeGroup();
            side.rows.push_back({account.code + "   " + account.description, std::nullopt});
            group = account.description;
        } else if (account.level == level) {
            const BalanceFigures f =
                monthRangeBalance(account.columns, options.fromMonth, options.toMonth);
            const double balance = f.accumulatedDebits - f.accumulatedCredits;
            // Tests the balance, not the movement: an account with debits and credits of 100 each
            // gets no line here, though sumsAndBalances would list it.
            if (balance == 0)
                continue;
            // Liabilities normally have credit balances, so their sign is turned: debits 200 and
            // credits 500 give -300, shown as 300.
            const double figure = assets ? balance : -balance;
            side.rows.push_back({"   " + account.code + "   " + account.description, figure});
            groupTotal += figure;
            side.total += figure;
        }
    }
    // The last group gets its total line too, as every group before it did.
    closeGroup();
    return side;
}

} // namespace

Statement classifiedBalance(const std::vector<ChartAccountTotals>& chart,
                            const StatementOptions& options) {
    Statement s;
    s.kind = StatementKind::Classified;
    s.title = kClassifiedTitle;
    s.headings = {"ACTIVOS", "Totales", "PASIVOS", "Totales"};
    s.kinds = {"ftString", "ftFloat", "ftString", "ftFloat"};
    // The chart lists every asset first, then every liability: each pass stops at the first
    // account of another classification.
    std::size_t next = 0;
    // The order of these two calls matters, since they share `next`: the second starts at the
    // account where the first stopped.
    const ClassifiedSide assets = classifiedPass(chart, next, "ACTIVO", true, options);
    const ClassifiedSide liabilities = classifiedPass(chart, next, "PASIVO", false, options);
    // The two halves are printed side by side, so the shorter one is filled up with empty cells; 5
    // asset rows against 3 liability rows make 5 rows.
    const std::size_t longer = std::max(assets.rows.size(), liabilities.rows.size());
    for (std::size_t i = 0; i < longer; ++i) {
        StatementRow row{{text({}), StatementCell{}, text({}), StatementCell{}}, RowRole::Account};
        if (i < assets.rows.size())
            row.cells[0] = text(assets.rows[i].first), row.cells[1].amount = assets.rows[i].second;
        if (i < liabilities.rows.size())
            row.cells[2] = text(liabilities.rows[i].first),
            row.cells[3].amount = liabilities.rows[i].second;
        s.rows.push_back(std::move(row));
    }
    auto blank = [] {
        return StatementRow{{text({}), text({}), text({}), text({})}, RowRole::Blank};
    };
    s.rows.push_back(blank());
    s.rows.push_back({{text("      TOTAL ACTIVOS"), amount(assets.total),
                       text("      TOTAL PASIVOS"), amount(liabilities.total)},
                      RowRole::Subtotal});
    // Assets 900 and liabilities 600 leave 300 on the liabilities side; a negative figure is a
    // loss.
    s.rows.push_back({{text({}), text({}), text("      UTILIDAD (PÉRDIDA)"),
                       amount(assets.total - liabilities.total)},
                      RowRole::Result});
    s.rows.push_back(blank());
    // The liabilities side also shows the assets total, because liabilities plus the result always
    // come to it: 600 + 300 = 900.
    s.rows.push_back(
        {{text("   S U M A S "), amount(assets.total), text("   S U M A S "), amount(assets.total)},
         RowRole::EqualSums});
    s.finalTotals = {assets.total, liabilities.total};
    return s;
}

namespace {

// The figures of a parent account, kept until its children are listed and its total line can be
// written under them. `set` tells a waiting parent from a used slot.
struct Held {
    std::string description;
    double month = 0;
    double accumulated = 0;
    bool set = false;
};

// Turns a run of accounts into income rows. Call account and then close for each one in chart
// order, and finish once at the end. It keeps references to the statement and the options, so both
// must outlive it.
class IncomeBuilder {
public:
    IncomeBuilder(Statement& s, const StatementOptions& options) : s_(s), options_(options) {}

    void account(const ChartAccountTotals& account, double month, double accumulated) {
        if (account.level == 1) {
            // The total of the previous group has to be written before the new figures are added,
            // or it would include them.
            if (groupCode_)
                classTotal();
            // These sums are not reset between groups, so each class total is a running result:
            // groups of 1000 and -400 give total lines of 1000 and 600.
            totalMonth_ += month;
            totalAccumulated_ += accumulated;
            groupCode_ = account.code;
            levelTwoMonth_ = 0;
            levelTwoAccumulated_ = 0;
            row({account.code, account.description}, std::nullopt, std::nullopt, RowRole::Heading);
        }
        // Only parents above the printed level are held, since an account of the printed level
        // gets its own line. Their figures already include the children, so nothing is summed for
        // the subtotal.
        if (account.level >= 1 && account.level < options_.level && account.level <= 4) {
            held_[static_cast<std::size_t>(account.level)] = {account.description, month,
                                                              accumulated, true};
            // Adds up the level 2 accounts seen since the last level 1 account; close can print it
            // as a running total.
            if (account.level == 2) {
                levelTwoMonth_ += month;
                levelTwoAccumulated_ += accumulated;
            }
        }
        // One figure other than zero is enough: an account with no movement in the month still
        // shows its accumulated balance.
        if (account.level == options_.level && (month != 0 || accumulated != 0))
            row({account.code, account.description}, month, accumulated, RowRole::Account);
    }

    // The subtotals of the levels that close before an account of `nextLevel` (0: the end).
    void close(int currentLevel, int nextLevel) {
        // A sibling or a child follows, so no parent ends here.
        if (nextLevel >= currentLevel)
            return;
        const int deepest = std::min(currentLevel, options_.level - 1);
        // Goes from the deepest level upwards, so inner totals come before outer ones. With a
        // printed level of 4, going from level 4 to level 2 closes 3 and then 2; level 1 stays
        // open.
        for (int level = deepest; level >= std::max(nextLevel, 1); --level) {
            Held& held = held_[static_cast<std::size_t>(level)];
            if (held.set && (held.month != 0 || held.accumulated != 0)) {
                row({{}, "TOTAL " + held.description}, held.month, held.accumulated,
                    RowRole::Subtotal);
                // The second line has the same label but the running sum: after level 2 accounts
                // of 100 and 50 in one group, it shows 150.
                if (level == 2 && options_.levelTwoTotals)
                    row({{}, "TOTAL " + held.description}, levelTwoMonth_, levelTwoAccumulated_,
                        RowRole::Subtotal);
            }
            // Cleared even when no line was written, so a finished parent can't be totalled again
            // later.
            held.set = false;
        }
    }

    // The last group has no following level 1 account to trigger its total. Without any group this
    // does nothing.
    void finish() {
        if (groupCode_)
            classTotal();
    }

private:
    // A missing figure becomes an empty text cell, so headings show no number, not even a zero.
    void row(std::pair<std::string, std::string> labels, std::optional<double> month,
             std::optional<double> accumulated, RowRole role) {
        s_.rows.push_back(
            {{text(std::move(labels.first)), text(std::move(labels.second)),
              month ? amount(*month) : text({}), accumulated ? amount(*accumulated) : text({})},
             role});
    }

    // Needs groupCode_ to be set; both callers test it first.
    void classTotal() {
        const std::string& code = *groupCode_;
        // The class is the first digit of the code, so a code starting with 4 gives 4; anything
        // but a digit gives -1 and falls back to the plain title. The cast is needed because
        // isdigit is undefined for negative char values.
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

} // namespace

Statement incomeStatement(const std::vector<ChartAccountTotals>& chart,
                          const StatementOptions& options) {
    Statement s;
    s.kind = StatementKind::Income;
    s.title = kIncomeTitle;
    // The cost centre only changes the title here; the figures are those of the chart handed in.
    if (!options.costCentre.empty())
        s.title += std::string("  ") + " Centro de Costo " + options.costCentre;
    s.showCodes = true;
    s.headings = {"Cuenta", "Descripción", "Saldo Mes", "Saldo Acumulado"};
    s.kinds = {"ftString", "ftString", "ftFloat", "ftFloat"};
    // Filtered into a list first, because close needs the level of the next account that is really
    // listed. The pointers refer to `chart`, which doesn't change during the call.
    std::vector<const ChartAccountTotals*> accounts;
    for (const ChartAccountTotals& account : chart)
        if (!isOneOf(trimmed(account.equivalence), {"ACTIVO", "PASIVO"}))
            accounts.push_back(&account);
    IncomeBuilder builder(s, options);
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        const ChartAccountTotals& account = *accounts[i];
        const BalanceFigures f =
            monthRangeBalance(account.columns, options.fromMonth, options.toMonth);
        // Shown with the sign turned, so that income is positive.
        builder.account(account, -f.periodBalance, -f.accumulatedBalance);
        // Level 0 after the last account makes close write every subtotal still waiting.
        const int nextLevel = i + 1 < accounts.size() ? accounts[i + 1]->level : 0;
        builder.close(account.level, nextLevel);
    }
    builder.finish();
    return s;
}

// The headings become row 0. A cell with an amount prints the formatted number, even if it also
// holds text.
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

// The walk of the cost-centre listings: the lines of the marked outer rows along the order's
// index (outer, inner, Fecha), grouped by inner row with their running balances.
//
// Marked outer rows that follow each other in their table's order, with codes rising and no
// other row's code between them, are walked by one statement over the index range from the
// first code to the last: a year listed with every row marked is one pass along the index,
// and the index gives the order, so the database sorts nothing (only a day's few lines of a
// group are put in voucher order as they arrive). The lines arrive by outer code, then inner
// code, in byte order (the storage's order of texts), which is the order the run's rows are
// matched in.
#include "ledgers/cost_movements.h"
#include "ledgers/stored_values.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace tesela::ledgers {

namespace {

// The voucher-line field that holds a dimension.
const char* fieldOf(CostDimension dimension) {
    switch (dimension) {
    case CostDimension::CostCentre:
        return "CentroCosto";
    case CostDimension::Account:
        return "Cuenta";
    case CostDimension::ExpenseItem:
        return "Glosa";
    }
    return "";
}

// A dimension's rows as the listing takes them: code, description, mark.
std::vector<CostRow> rowsOf(const CostSelection& selection, CostDimension dimension) {
    switch (dimension) {
    case CostDimension::CostCentre:
        return selection.centres;
    case CostDimension::ExpenseItem:
        return selection.items;
    case CostDimension::Account:
        break;
    }
    std::vector<CostRow> rows;
    rows.reserve(selection.accounts.accounts().size());
    for (const MarkedAccount& account : selection.accounts.accounts())
        rows.push_back({account.code, account.description, account.marked});
    return rows;
}

std::string headingOf(CostDimension dimension, const CostRow& row, bool outer) {
    switch (dimension) {
    case CostDimension::CostCentre:
        return "Centro de Costo : " + row.code + "   " + row.description;
    case CostDimension::Account:
        return "Cuenta Contable : " + row.code + "   " + row.description;
    case CostDimension::ExpenseItem:
        return (outer ? "Item de Gasto : " : "Item de Gastos  : ") + row.code;
    }
    return {};
}

std::string totalLabelOf(CostDimension dimension, const CostRow& row, bool outer) {
    switch (dimension) {
    case CostDimension::CostCentre:
        return "Total CC. " + (outer ? row.description : row.code);
    case CostDimension::Account:
        return "Total Cuenta " + row.code;
    case CostDimension::ExpenseItem:
        return (outer ? "Total Item Gasto " : "Total Item Gastos ") + row.code;
    }
    return {};
}

// The text of a cell without a copy when it holds text, as the walk's text fields always do;
// `scratch` holds the text of any other value.
std::string_view textIn(const db::Value& cell, std::string& scratch) {
    if (const auto* text = std::get_if<std::string>(&cell))
        return *text;
    scratch = textOf(cell);
    return scratch;
}

// Positions [first, last] of outer rows walked by one statement.
struct OuterRun {
    std::size_t first;
    std::size_t last;
};

// The marked rows in runs: a row joins the run of the row before it in the table when both
// are marked and its code is the table's next code after that row's, so that the run's index
// range holds no line of a row left out (unmarked, or listed in another place).
std::vector<OuterRun> outerRuns(const std::vector<CostRow>& rows) {
    std::vector<std::string_view> codes;
    codes.reserve(rows.size());
    for (const CostRow& row : rows)
        codes.emplace_back(row.code);
    std::sort(codes.begin(), codes.end());
    auto followsDirectly = [&](const std::string& before, const std::string& code) {
        const auto next = std::upper_bound(codes.begin(), codes.end(), std::string_view(before));
        return before < code && next != codes.end() && *next == code;
    };
    std::vector<OuterRun> runs;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].marked)
            continue;
        if (!runs.empty() && runs.back().last + 1 == i &&
            followsDirectly(rows[i - 1].code, rows[i].code))
            runs.back().last = i;
        else
            runs.push_back({i, i});
    }
    return runs;
}

struct CodeHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view code) const {
        return std::hash<std::string_view>{}(code);
    }
};
using PositionOfCode = std::unordered_map<std::string, std::size_t, CodeHash, std::equal_to<>>;

// Columns of the walk's statement.
enum Column : int { kOuter, kInner, kDate, kTipo, kFolio, kDescription, kItem, kDebe, kHaber };
constexpr int kColumns = kHaber + 1;

class CostWalk {
public:
    CostWalk(const CostOrder& order, const CostSelection& selection,
             const std::function<void(const CostOuterGroup&)>& take)
        : order_(order), outerRows_(rowsOf(selection, order.outer)),
          innerRows_(rowsOf(selection, order.inner)), take_(take) {
        // Marked inner rows only; a code held by two rows is listed under the first. Their
        // headings are the same under every outer row: made once.
        innerHeadings_.resize(innerRows_.size());
        innerTotalLabels_.resize(innerRows_.size());
        for (std::size_t i = 0; i < innerRows_.size(); ++i) {
            if (!innerRows_[i].marked || !innerPosition_.emplace(innerRows_[i].code, i).second)
                continue;
            innerHeadings_[i] = headingOf(order.inner, innerRows_[i], false);
            innerTotalLabels_[i] = totalLabelOf(order.inner, innerRows_[i], false);
        }
    }

    void run(db::Connection& connection, const YearTables& tables,
             const CostListingRequest& request) {
        if (innerPosition_.empty())
            return;
        const std::vector<OuterRun> runs = outerRuns(outerRows_);
        if (runs.empty())
            return;
        const std::string outer = fieldOf(order_.outer);
        const std::string inner = fieldOf(order_.inner);
        from_ = request.from.toIso();
        to_ = request.to.toIso();
        // Every line's date is checked as it is read. The database leaves out the lines of the
        // other dates only for a range shorter than the year: it compares each stored date
        // with both bounds as numbers first (the dates are texts in a date field), which a
        // walk of the whole year would pay on every line for nothing.
        const bool wholeYear = request.from <= db::Date{request.year, 1, 1} &&
                               request.to >= db::Date{request.year, 12, 31};
        db::ReadTransaction snapshot(connection);
        // The order's index (outer, inner, Fecha) serves both the range and the order; the row
        // id, last in every SQLite index, settles a voucher's lines as they were written on
        // the server too.
        db::Statement st = connection.prepare(
            "SELECT " + outer + ", " + inner +
            ", Fecha, Tipo, Folio, Descripcion, Glosa, Debe, Haber FROM " + tables.lines +
            " WHERE " + outer + " >= :primera AND " + outer + " <= :ultima" +
            (wholeYear ? "" : " AND Fecha >= :desde AND Fecha <= :hasta") + " ORDER BY " + outer +
            ", " + inner + ", Fecha, rowid");
        for (const OuterRun& run : runs) {
            st.reset();
            bindNamed(st, "primera", db::Value{outerRows_[run.first].code});
            bindNamed(st, "ultima", db::Value{outerRows_[run.last].code});
            if (!wholeYear) {
                bindNamed(st, "desde", db::Value{from_});
                bindNamed(st, "hasta", db::Value{to_});
            }
            walkRun(st, run);
        }
    }

private:
    void walkRun(db::Statement& st, const OuterRun& run) {
        std::size_t at = run.first;
        startOuter();
        while (st.step()) {
            st.readColumn(kOuter, cells_[kOuter]);
            const std::string_view outerCode = textIn(cells_[kOuter], scratch_);
            while (at <= run.last && outerRows_[at].code < outerCode) {
                finishOuter(at);
                startOuter();
                ++at;
            }
            if (at > run.last)
                break;
            if (outerRows_[at].code != outerCode)
                continue; // a code no row of the table holds
            st.readColumn(kDate, cells_[kDate]);
            if (!withinDates(cells_[kDate]))
                continue;
            st.readColumn(kInner, cells_[kInner]);
            if (CostGroup* group = groupOf(textIn(cells_[kInner], scratch_)))
                addLine(st, *group);
        }
        if (at <= run.last)
            finishOuter(at);
    }

    // The groups handed over with the last outer row are kept, with their lines and the
    // lines' texts, for the next row's: once the first rows are listed, a line read is written
    // over one already there and allocates nothing.
    void startOuter() {
        for (CostGroup& group : outer_.inner)
            spare_.push_back(std::move(group));
        outer_.inner.clear();
        positions_.clear();
        filled_.clear();
        currentInner_.reset();
        currentGroup_ = nullptr;
    }

    // The group of the lines of inner code `code`, null when that row is not listed. Lines of
    // one inner row arrive together, so the row is looked up once for all of them.
    CostGroup* groupOf(std::string_view code) {
        if (currentInner_ && *currentInner_ == code)
            return currentGroup_;
        currentInner_.emplace(code);
        currentGroup_ = nullptr;
        const auto position = innerPosition_.find(code);
        if (position == innerPosition_.end())
            return nullptr;
        if (spare_.empty()) {
            outer_.inner.emplace_back();
        } else {
            outer_.inner.push_back(std::move(spare_.back()));
            spare_.pop_back();
        }
        CostGroup& group = outer_.inner.back();
        positions_.push_back(position->second);
        filled_.push_back(0);
        currentGroup_ = &group;
        return currentGroup_;
    }

    // As the database compares them: a stored date (ISO text) against the bounds' texts. A
    // number sorts before every text and a null compares false: neither is within the range.
    bool withinDates(const db::Value& date) const {
        const auto* iso = std::get_if<std::string>(&date);
        return iso != nullptr && *iso >= from_ && *iso <= to_;
    }

    // A line of the group read last, its date read already.
    void addLine(db::Statement& st, CostGroup& group) {
        for (int c = kTipo; c < kColumns; ++c)
            st.readColumn(c, cells_[c]);
        std::size_t& filled = filled_.back();
        CostLine& line =
            filled < group.lines.size() ? group.lines[filled] : group.lines.emplace_back();
        ++filled;
        const auto* iso = std::get_if<std::string>(&cells_[kDate]);
        line.date = iso != nullptr ? db::Date::fromIso(*iso).value_or(db::Date{}) : db::Date{};
        line.tipo.assign(textIn(cells_[kTipo], scratch_));
        line.folio = wholeOf(cells_[kFolio]);
        line.description.assign(textIn(cells_[kDescription], scratch_));
        line.item.assign(textIn(cells_[kItem], scratch_));
        line.debe = amountOf(cells_[kDebe]);
        line.haber = amountOf(cells_[kHaber]);
        placeAmongSameDay(group.lines, filled - 1);
    }

    // The index gives a day's lines of a group in the order they were written; they are
    // listed by voucher (number, then type), as the lines' key orders them. A day of a group
    // holds few lines: the new one moves back past those of a later voucher.
    static void placeAmongSameDay(std::vector<CostLine>& lines, std::size_t at) {
        auto later = [](const CostLine& a, const CostLine& b) {
            return a.folio != b.folio ? a.folio > b.folio : a.tipo > b.tipo;
        };
        while (at > 0 && lines[at - 1].date == lines[at].date && later(lines[at - 1], lines[at])) {
            std::swap(lines[at - 1], lines[at]);
            --at;
        }
    }

    // The group's totals and each line's running balance, in the lines' final order.
    static void addUpGroup(CostGroup& group) {
        group.debits = 0;
        group.credits = 0;
        for (CostLine& line : group.lines) {
            group.debits += line.debe;
            group.credits += line.haber;
            line.balance = group.debits - group.credits;
        }
    }

    // Hands the outer row at `position` over when it has lines, its groups in the inner rows'
    // table order (the index gives them in code order, the items' table is by number).
    void finishOuter(std::size_t position) {
        if (outer_.inner.empty())
            return;
        for (std::size_t g = 0; g < outer_.inner.size(); ++g) {
            outer_.inner[g].lines.resize(filled_[g]); // lines a reused group held beyond its own
            addUpGroup(outer_.inner[g]);
        }
        if (!std::is_sorted(positions_.begin(), positions_.end()))
            sortGroupsByPosition();
        const CostRow& row = outerRows_[position];
        outer_.heading = headingOf(order_.outer, row, true);
        outer_.totalLabel = totalLabelOf(order_.outer, row, true);
        outer_.debits = 0;
        outer_.credits = 0;
        for (std::size_t g = 0; g < outer_.inner.size(); ++g) {
            CostGroup& group = outer_.inner[g];
            group.heading = innerHeadings_[positions_[g]];
            group.totalLabel = innerTotalLabels_[positions_[g]];
            outer_.debits += group.debits;
            outer_.credits += group.credits;
        }
        take_(outer_);
    }

    void sortGroupsByPosition() {
        std::vector<std::size_t> order(positions_.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return positions_[a] < positions_[b]; });
        std::vector<CostGroup> groups;
        std::vector<std::size_t> positions;
        groups.reserve(order.size());
        positions.reserve(order.size());
        for (std::size_t g : order) {
            groups.push_back(std::move(outer_.inner[g]));
            positions.push_back(positions_[g]);
        }
        outer_.inner = std::move(groups);
        positions_ = std::move(positions);
    }

    const CostOrder& order_;
    const std::vector<CostRow> outerRows_;
    const std::vector<CostRow> innerRows_;
    const std::function<void(const CostOuterGroup&)>& take_;
    PositionOfCode innerPosition_;
    std::vector<std::string> innerHeadings_;
    std::vector<std::string> innerTotalLabels_;

    std::string from_; // the listing's dates, ISO
    std::string to_;
    std::array<db::Value, kColumns> cells_;
    std::string scratch_;
    CostOuterGroup outer_;
    std::vector<CostGroup> spare_;
    std::vector<std::size_t> filled_;    // lines of each group so far
    std::vector<std::size_t> positions_; // of each group's inner row
    std::optional<std::string> currentInner_;
    CostGroup* currentGroup_ = nullptr;
};

} // namespace

void walkCostMovements(db::Session& session, const CostListingRequest& request,
                       const CostSelection& selection,
                       const std::function<void(const CostOuterGroup&)>& take) {
    const YearTables tables = yearTables(session, request.year);
    CostWalk(costOrders().at(request.order), selection, take)
        .run(tables.connection, tables, request);
}

} // namespace tesela::ledgers

#pragma once
// The voucher lines of a date range by two of the three cost dimensions a line carries (its
// cost centre, its account and its expense item, kept in `Glosa`), in one of six orders: a
// page per outer row, a group per inner row with the lines and their running balance, and
// totals for both. Only rows marked on the window's three pages take part; the marks are the
// window's own (the tables' `Considerar` only gives the starting marks and is never written).
//
// The lines are walked along the order's index, marked outer rows next to each other in one
// range; no year is held in memory, only one outer row at a time.

#include "common/export/string_grid_export.h"
#include "ledgers/account_marks.h"
#include "platform/db/value.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tesela::common {
class LinePrinter;
}
namespace tesela::db {
class Session;
}
namespace tesela::store {
class AuditLog;
}

namespace tesela::ledgers {

enum class CostDimension { CostCentre, Account, ExpenseItem };

struct CostOrder {
    const char* caption; // the choice in "rgrptipolis"
    CostDimension outer;
    CostDimension inner;
    const char* index; // of comd<year>: outer, inner, Fecha
    const char* title;
};

// "Centro Costo - Cuenta", "Centro Costo - Item de Gasto", "Cuenta - Centro Costo",
// "Cuenta - Item de Gasto", "Item de Gasto - Cuenta", "Item de Gasto - Centro Costo".
const std::array<CostOrder, 6>& costOrders();

// A cost centre or an expense item with the window's mark.
struct CostRow {
    std::string code;
    std::string description;
    bool marked = false;
};

// The rows of the three pages, in their tables' order: cost centres by code, expense items by
// their number, the chart by code.
struct CostSelection {
    std::vector<CostRow> centres;
    std::vector<CostRow> items;
    AccountMarks accounts{{}};
};

// cenc<year>, Itemgasto and ctas<year>, each row marked as its `Considerar` says ("S").
CostSelection readCostSelection(db::Session& session, int year);

struct CostLine {
    db::Date date;
    std::string tipo;
    long long folio = 0;
    std::string description;
    std::string item;
    double debe = 0;
    double haber = 0;
    double balance = 0; // running within its group: debits less credits so far
};

struct CostGroup {
    std::string heading;
    std::string totalLabel;
    std::vector<CostLine> lines;
    double debits = 0;
    double credits = 0;
};

struct CostOuterGroup {
    std::string heading;
    std::string totalLabel;
    std::vector<CostGroup> inner;
    double debits = 0;
    double credits = 0;
};

struct CostListingRequest {
    int year = 0;
    std::size_t order = 0; // into costOrders()
    db::Date from;
    db::Date to;
};

// Hands each marked outer row that has lines between the two dates, with its marked inner rows
// that have lines, to `take`, outer rows in their table's order and inner rows in theirs.
void walkCostMovements(db::Session& session, const CostListingRequest& request,
                       const CostSelection& selection,
                       const std::function<void(const CostOuterGroup&)>& take);

// "Desde  " + from + "  al  " + to.
std::string costSubtitle(const db::Date& from, const db::Date& to);

// "&Imprime ": audit entry "Imprime  " + title + two blanks + subtitle when `audit` is given.
// A listing without any line prints "Sin movimientos". The printer's listing must be free.
void printCostMovements(common::LinePrinter& printer, db::Session& session,
                        const CostListingRequest& request, const CostSelection& selection,
                        store::AuditLog* audit);

// "A Excel": the titles, then per outer row its heading, per inner row its heading, the lines
// and its total, and the outer total; amounts as plain figures.
common::StringGrid costMovementsGrid(db::Session& session, const CostListingRequest& request,
                                     const CostSelection& selection);
// Text for the first three columns, number for the three amounts.
std::vector<std::string> costMovementsKinds();

} // namespace tesela::ledgers

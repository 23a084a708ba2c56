/*
 * Loads the cost centres, expense items and accounts with their starting marks, and turns the
 * outer groups handed over by walkCostMovements into a printed listing or a spreadsheet grid. Both
 * outputs take the selection from the caller, so they follow its marks rather than the stored
 * ones. Each outer group is used up inside the callback, since the walk reuses its storage for the
 * next one. The voucher text and the rule for leaving out empty totals are shared, which keeps
 * paper and grid alike.
 */
#include "ledgers/cost_movements.h"

#include "common/core/date_text.h"
#include "common/printing/line_printer.h"
#include "ledgers/ledger_dates.h"
#include "ledgers/ledger_messages.h"
#include "ledgers/stored_values.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_catalog.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tesela::ledgers {

// A request's `order` is a position in this array, so moving an entry changes what callers list: 2
// is account by cost centre.
const std::array<CostOrder, 6>& costOrders() {
    using D = CostDimension;
    static const std::array<CostOrder, 6> orders{{
        {"Centro Costo - Cuenta", D::CostCentre, D::Account, "CentroCosto",
         "MOVIMIENTOS POR CENTRO DE COSTO - CUENTA "},
        {"Centro Costo - Item de Gasto", D::CostCentre, D::ExpenseItem, "CentroCostoItemGasto",
         "MOVIMIENTOS POR CENTRO DE COSTO - ITEM DE GASTO "},
        {"Cuenta - Centro Costo", D::Account, D::CostCentre, "CuentaCentroCosto",
         "MOVIMIENTOS POR CUENTA - CENTRO DE COSTO "},
        {"Cuenta - Item de Gasto", D::Account, D::ExpenseItem, "CuentaItemGasto",
         "MOVIMIENTOS POR CUENTA - ITEM DE GASTO"},
        {"Item de Gasto - Cuenta", D::ExpenseItem, D::Account, "ItemGasto",
         "MOVIMIENTOS POR ITEM DE GASTO - CUENTA"},
        {"Item de Gasto - Centro Costo", D::ExpenseItem, D::CostCentre, "ItemGastoCentroCosto",
         "MOVIMIENTOS POR ITEM DE GASTO - CENTRO COSTO"},
    }};
    return orders;
}

namespace {

// Only an exact "S" marks a row; any other text, a lower-case "s" included, leaves it unmarked.
bool markOf(const db::Value& value) {
    return textOf(value) == "S";
}

// The catalogue names the database of each table, so the three queries of a selection need not
// share a connection.
db::Connection& connectionOf(db::Session& session, store::TableId id) {
    return session.database(store::tableSpec(id).databaseName).connection();
}

std::string quotedName(store::TableId id, int year) {
    std::string name = "\"";
    name += store::storedTableName(store::tableSpec(id), year); // appended: GCC 12 misreads a +
    name += '"';
    return name;
}

std::vector<CostRow> readRows(db::Connection& connection, const std::string& sql) {
    db::Statement st = connection.prepare(sql);
    std::vector<CostRow> rows;
    while (st.step())
        rows.push_back({textOf(st.column(0)), textOf(st.column(1)), markOf(st.column(2))});
    return rows;
}

} // namespace

CostSelection readCostSelection(db::Session& session, int year) {
    CostSelection selection;
    selection.centres =
        readRows(connectionOf(session, store::TableId::cenc),
                 "SELECT CentroCosto, Descripcion, Considerar FROM " +
                     quotedName(store::TableId::cenc, year) + " ORDER BY CentroCosto");
    // The walk lists rows by their position in these vectors, so this order reaches the listing:
    // an item "B" numbered 1 comes before an item "A" numbered 2.
    selection.items = readRows(connectionOf(session, store::TableId::Itemgasto),
                               "SELECT Item, Descripcion, Considerar FROM Itemgasto"
                               " ORDER BY Numero, Item");
    const YearTables tables = yearTables(session, year);
    db::Statement st = tables.connection.prepare(
        "SELECT Cuenta, Descripcion, Nivel, Imputable, Habilitada, Considerar FROM " +
        tables.chart + " ORDER BY Cuenta");
    std::vector<MarkedAccount> accounts;
    while (st.step())
        accounts.push_back({textOf(st.column(0)), textOf(st.column(1)),
                            static_cast<int>(wholeOf(st.column(2))), flagOf(st.column(3)),
                            flagOf(st.column(4)), markOf(st.column(5))});
    selection.accounts = AccountMarks(std::move(accounts));
    return selection;
}

std::string costSubtitle(const db::Date& from, const db::Date& to) {
    return "Desde  " + common::dateToText(from) + "  al  " + common::dateToText(to);
}

namespace {

using common::ColumnAlignment;
using common::LinePrinter;

// CostPages writes by these column numbers, 1 to 3 for texts and 4 to 6 for amounts; both must
// change together.
void defineCostColumns(LinePrinter& printer) {
    printer.defineColumn(1, 2.5, "Comprobante");
    printer.defineColumn(2, 6.5, " Glosa Movimiento");
    printer.defineColumn(3, 2, "ItemGasto");
    printer.defineColumn(4, 3.25, "Debe");
    printer.defineColumn(5, 3.25, "Haber");
    printer.defineColumn(6, 3.25, "Saldo");
    for (int i : {4, 5, 6})
        printer.setColumnAlignment(i, ColumnAlignment::Right);
}

// The "Comprobante" column of a line: "05/mar  E 1". The day texts of the year are made once,
// the text of each line in one reused buffer.
class VoucherTexts {
public:
    // The view points into the reused buffer and holds only until the next call; a caller that
    // keeps the text must copy it, as the grid does.
    std::string_view of(const CostLine& line) {
        text_ = dayText(line.date);
        text_ += "  ";
        text_ += line.tipo;
        text_ += ' ';
        // A 64-bit folio takes at most 19 digits and a sign, so the conversion cannot run out of
        // room and its error code is not looked at.
        std::array<char, 24> digits{};
        const auto end =
            std::to_chars(digits.data(), digits.data() + digits.size(), line.folio).ptr;
        text_.append(digits.data(), end);
        return text_;
    }

private:
    const std::string& dayText(const db::Date& date) {
        // A month or day out of range would index outside `days_`, so its text is made afresh each
        // time.
        if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) {
            other_ = dayAndMonth(date);
            return other_;
        }
        // Each month has 31 places, whatever its length: 5 March is at 2 * 31 + 5 - 1 = 66 and 31
        // December at 371, the last. The year plays no part.
        std::string& text = days_[static_cast<std::size_t>((date.month - 1) * 31 + date.day - 1)];
        if (text.empty())
            text = dayAndMonth(date);
        return text;
    }

    std::array<std::string, 12 * 31> days_;
    std::string other_;
    std::string text_;
};

// Amounts count as whole figures: 0.4 rounds to nothing, 0.5 rounds to 1 and counts. Debits and
// credits of 300 each still count, so a balanced group keeps its total line with a balance of 0.
bool hasAmounts(double debits, double credits) {
    return std::llround(debits) != 0 || std::llround(credits) != 0;
}

// Call outer() once per outer row and finish() after the last one, while the document is still
// open.
class CostPages {
public:
    explicit CostPages(LinePrinter& printer) : printer_(printer) {}

    void outer(const CostOuterGroup& outer) {
        // Set before the page block prints it, and kept because every page this row runs on to
        // repeats it.
        heading_ = outer.heading;
        pageBlock();
        for (const CostGroup& group : outer.inner) {
            // Room is checked before a line is written, not after, so a page is opened only when
            // something follows on it.
            breakIfFull();
            printer_.boldOn();
            printer_.leftInColumn(1, group.heading);
            printer_.boldOff();
            printer_.nextLine();
            for (const CostLine& line : group.lines) {
                breakIfFull();
                printer_.leftInColumn(1, vouchers_.of(line));
                printer_.fittedInColumn(2, line.description);
                printer_.fittedInColumn(3, line.item);
                amount(4, line.debe);
                amount(5, line.haber);
                amount(6, line.balance);
                printer_.nextLine();
            }
            total(group.totalLabel, group.debits, group.credits);
        }
        total(outer.totalLabel, outer.debits, outer.credits);
        ++outers_;
    }

    // Pages are opened by outer(), so when no row came there is none yet and this opens one for
    // the message.
    void finish() {
        if (outers_ > 0)
            return;
        printer_.newPage();
        printer_.pageHeading();
        printer_.nextLine();
        printer_.leftInColumn(2, msg::kNoMovements);
        printer_.nextLine();
    }

private:
    void pageBlock() {
        printer_.newPage();
        printer_.pageHeading();
        printer_.boldOn();
        printer_.centred(heading_);
        printer_.boldOff();
        printer_.nextLine();
        printer_.nextLine();
        printer_.columnHeadings();
    }

    // A line's debit or credit is zero half the time, and the books' format leaves a zero
    // blank: nothing to place.
    void amount(int column, double value) {
        if (value != 0)
            printer_.amountInColumn(column, value);
    }

    void breakIfFull() {
        // With a page height of 27 and a reserve of 2, a line starting at 25 is still printed and
        // one at 25.1 goes to a new page.
        if (printer_.y() > printer_.pageHeight() - printer_.bottomReserve())
            pageBlock();
    }

    void total(const std::string& label, double debits, double credits) {
        if (!hasAmounts(debits, credits))
            return;
        breakIfFull();
        printer_.boldOn();
        printer_.rightInColumn(2, label);
        printer_.amountInColumn(4, debits);
        printer_.amountInColumn(5, credits);
        // For an inner group this equals the running balance of its last line, which the walk
        // works out from the same sums.
        printer_.amountInColumn(6, debits - credits);
        printer_.boldOff();
        printer_.nextLine();
    }

    LinePrinter& printer_;
    VoucherTexts vouchers_;
    std::string heading_;
    int outers_ = 0;
};

// Rounds halves away from zero and adds no separators: 1234.5 gives "1235", and -0.4 gives "0"
// without a sign.
std::string plainFigure(double amount) {
    return std::to_string(std::llround(amount));
}

} // namespace

void printCostMovements(common::LinePrinter& printer, db::Session& session,
                        const CostListingRequest& request, const CostSelection& selection,
                        store::AuditLog* audit) {
    // A position past the last order throws here, before anything is audited or printed.
    const CostOrder& order = costOrders().at(request.order);
    const std::string subtitle = costSubtitle(request.from, request.to);
    // Written before the walk, so a listing that turns out to have no movements is recorded too.
    if (audit != nullptr)
        audit->grababitacora(std::string("Imprime  ") + order.title + "  " + subtitle);
    common::ListingGuard guard(printer);
    printer.beginListing(order.title);
    printer.setSubtitles(subtitle);
    defineCostColumns(printer);
    printer.openDocument();
    CostPages pages(printer);
    // Each outer row is printed as the walk hands it over, so the document must be open by now and
    // only one row's lines are held at a time.
    walkCostMovements(session, request, selection,
                      [&](const CostOuterGroup& outer) { pages.outer(outer); });
    pages.finish();
    printer.closeDocument();
}

// Unlike the printed listing, the grid holds every listed line in memory. Every row has six cells,
// blank where a heading or total has nothing to show, to match the kinds of costMovementsKinds.
common::StringGrid costMovementsGrid(db::Session& session, const CostListingRequest& request,
                                     const CostSelection& selection) {
    common::StringGrid grid{
        {"Comprobante", "Glosa Movimiento", "ItemGasto", "Debe", "Haber", "Saldo"}};
    auto total = [&](const std::string& label, double debits, double credits) {
        if (hasAmounts(debits, credits))
            grid.push_back({"", label, "", plainFigure(debits), plainFigure(credits),
                            plainFigure(debits - credits)});
    };
    VoucherTexts vouchers;
    walkCostMovements(session, request, selection, [&](const CostOuterGroup& outer) {
        grid.push_back({outer.heading, "", "", "", "", ""});
        for (const CostGroup& group : outer.inner) {
            grid.push_back({group.heading, "", "", "", "", ""});
            // A zero debit or credit is written as "0" here, where the printed listing leaves the
            // column blank.
            for (const CostLine& line : group.lines)
                grid.push_back({std::string(vouchers.of(line)), line.description, line.item,
                                plainFigure(line.debe), plainFigure(line.haber),
                                plainFigure(line.balance)});
            total(group.totalLabel, group.debits, group.credits);
        }
        total(outer.totalLabel, outer.debits, outer.credits);
    });
    return grid;
}

// One kind per grid column, in the order of the title row; a column added to one must be added to
// the other.
std::vector<std::string> costMovementsKinds() {
    return {"ftString", "ftString", "ftString", "ftFloat", "ftFloat", "ftFloat"};
}

} // namespace tesela::ledgers

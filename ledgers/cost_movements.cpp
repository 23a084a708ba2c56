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

#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>

namespace tesela::ledgers {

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

bool markOf(const db::Value& value) {
    return textOf(value) == "S";
}

db::Connection& connectionOf(db::Session& session, store::TableId id) {
    return session.database(store::tableSpec(id).databaseName).connection();
}

std::string quotedName(store::TableId id, int year) {
    return "\"" + store::storedTableName(store::tableSpec(id), year) + "\"";
}

std::vector<CostRow> readRows(db::Connection& connection, const std::string& sql) {
    db::Statement st = connection.prepare(sql);
    std::vector<CostRow> rows;
    while (st.step())
        rows.push_back({textOf(st.column(0)), textOf(st.column(1)), markOf(st.column(2))});
    return rows;
}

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

} // namespace

CostSelection readCostSelection(db::Session& session, int year) {
    CostSelection selection;
    selection.centres =
        readRows(connectionOf(session, store::TableId::cenc),
                 "SELECT CentroCosto, Descripcion, Considerar FROM " +
                     quotedName(store::TableId::cenc, year) + " ORDER BY CentroCosto");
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

void walkCostMovements(db::Session& session, const CostListingRequest& request,
                       const CostSelection& selection,
                       const std::function<void(const CostOuterGroup&)>& take) {
    const CostOrder& order = costOrders().at(request.order);
    const std::string outerField = fieldOf(order.outer);
    const std::string innerField = fieldOf(order.inner);
    const std::vector<CostRow> outerRows = rowsOf(selection, order.outer);
    const std::vector<CostRow> innerRows = rowsOf(selection, order.inner);
    // Marked inner rows only; looked up with the line's code as it was read, without a copy.
    struct CodeHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view code) const {
            return std::hash<std::string_view>{}(code);
        }
    };
    std::unordered_map<std::string, std::size_t, CodeHash, std::equal_to<>> innerPosition;
    for (std::size_t i = 0; i < innerRows.size(); ++i)
        if (innerRows[i].marked)
            innerPosition.emplace(innerRows[i].code, i);
    if (innerPosition.empty())
        return;

    const YearTables tables = yearTables(session, request.year);
    db::ReadTransaction snapshot(tables.connection);
    // The order's index (outer, inner, Fecha) serves both the range and the order.
    db::Statement st = tables.connection.prepare(
        "SELECT " + innerField + ", Fecha, Tipo, Folio, Descripcion, Glosa, Debe, Haber FROM " +
        tables.lines + " WHERE " + outerField + " = :fila AND Fecha >= :desde AND Fecha <= :hasta" +
        " ORDER BY " + outerField + ", " + innerField + ", Fecha");
    std::array<db::Value, 8> cells;
    for (const CostRow& outerRow : outerRows) {
        if (!outerRow.marked)
            continue;
        st.reset();
        bindNamed(st, "fila", db::Value{outerRow.code});
        bindNamed(st, "desde", db::Value{request.from.toIso()});
        bindNamed(st, "hasta", db::Value{request.to.toIso()});
        std::map<std::size_t, CostGroup> groups;
        while (st.step()) {
            for (std::size_t c = 0; c < cells.size(); ++c)
                st.readColumn(static_cast<int>(c), cells[c]);
            const auto* code = std::get_if<std::string>(&cells[0]);
            const auto position = code != nullptr
                                      ? innerPosition.find(std::string_view(*code))
                                      : innerPosition.find(std::string_view(textOf(cells[0])));
            if (position == innerPosition.end())
                continue;
            CostGroup& group = groups[position->second];
            CostLine line;
            if (const auto* iso = std::get_if<std::string>(&cells[1]))
                line.date = db::Date::fromIso(*iso).value_or(db::Date{});
            line.tipo = takeText(cells[2]);
            line.folio = wholeOf(cells[3]);
            line.description = takeText(cells[4]);
            line.item = takeText(cells[5]);
            line.debe = amountOf(cells[6]);
            line.haber = amountOf(cells[7]);
            group.debits += line.debe;
            group.credits += line.haber;
            line.balance = group.debits - group.credits;
            group.lines.push_back(std::move(line));
        }
        if (groups.empty())
            continue;
        CostOuterGroup outer;
        outer.heading = headingOf(order.outer, outerRow, true);
        outer.totalLabel = totalLabelOf(order.outer, outerRow, true);
        for (auto& [position, group] : groups) {
            group.heading = headingOf(order.inner, innerRows[position], false);
            group.totalLabel = totalLabelOf(order.inner, innerRows[position], false);
            outer.debits += group.debits;
            outer.credits += group.credits;
            outer.inner.push_back(std::move(group));
        }
        take(outer);
    }
}

std::string costSubtitle(const db::Date& from, const db::Date& to) {
    return "Desde  " + common::dateToText(from) + "  al  " + common::dateToText(to);
}

namespace {

using common::ColumnAlignment;
using common::LinePrinter;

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

std::string voucherText(const CostLine& line) {
    std::string text = dayAndMonth(line.date);
    text += "  ";
    text += line.tipo;
    text += ' ';
    text += std::to_string(line.folio);
    return text;
}

bool hasAmounts(double debits, double credits) {
    return std::llround(debits) != 0 || std::llround(credits) != 0;
}

class CostPages {
public:
    explicit CostPages(LinePrinter& printer) : printer_(printer) {}

    void outer(const CostOuterGroup& outer) {
        heading_ = outer.heading;
        pageBlock();
        for (const CostGroup& group : outer.inner) {
            breakIfFull();
            printer_.boldOn();
            printer_.leftInColumn(1, group.heading);
            printer_.boldOff();
            printer_.nextLine();
            for (const CostLine& line : group.lines) {
                breakIfFull();
                printer_.leftInColumn(1, voucherText(line));
                printer_.fittedInColumn(2, line.description);
                printer_.fittedInColumn(3, line.item);
                printer_.amountInColumn(4, line.debe);
                printer_.amountInColumn(5, line.haber);
                printer_.amountInColumn(6, line.balance);
                printer_.nextLine();
            }
            total(group.totalLabel, group.debits, group.credits);
        }
        total(outer.totalLabel, outer.debits, outer.credits);
        ++outers_;
    }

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

    void breakIfFull() {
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
        printer_.amountInColumn(6, debits - credits);
        printer_.boldOff();
        printer_.nextLine();
    }

    LinePrinter& printer_;
    std::string heading_;
    int outers_ = 0;
};

std::string plainFigure(double amount) {
    return std::to_string(std::llround(amount));
}

} // namespace

void printCostMovements(common::LinePrinter& printer, db::Session& session,
                        const CostListingRequest& request, const CostSelection& selection,
                        store::AuditLog* audit) {
    const CostOrder& order = costOrders().at(request.order);
    const std::string subtitle = costSubtitle(request.from, request.to);
    if (audit != nullptr)
        audit->grababitacora(std::string("Imprime  ") + order.title + "  " + subtitle);
    common::ListingGuard guard(printer);
    printer.beginListing(order.title);
    printer.setSubtitles(subtitle);
    defineCostColumns(printer);
    printer.openDocument();
    CostPages pages(printer);
    walkCostMovements(session, request, selection,
                      [&](const CostOuterGroup& outer) { pages.outer(outer); });
    pages.finish();
    printer.closeDocument();
}

common::StringGrid costMovementsGrid(db::Session& session, const CostListingRequest& request,
                                     const CostSelection& selection) {
    common::StringGrid grid{
        {"Comprobante", "Glosa Movimiento", "ItemGasto", "Debe", "Haber", "Saldo"}};
    auto total = [&](const std::string& label, double debits, double credits) {
        if (hasAmounts(debits, credits))
            grid.push_back({"", label, "", plainFigure(debits), plainFigure(credits),
                            plainFigure(debits - credits)});
    };
    walkCostMovements(session, request, selection, [&](const CostOuterGroup& outer) {
        grid.push_back({outer.heading, "", "", "", "", ""});
        for (const CostGroup& group : outer.inner) {
            grid.push_back({group.heading, "", "", "", "", ""});
            for (const CostLine& line : group.lines)
                grid.push_back({voucherText(line), line.description, line.item,
                                plainFigure(line.debe), plainFigure(line.haber),
                                plainFigure(line.balance)});
            total(group.totalLabel, group.debits, group.credits);
        }
        total(outer.totalLabel, outer.debits, outer.credits);
    });
    return grid;
}

std::vector<std::string> costMovementsKinds() {
    return {"ftString", "ftString", "ftString", "ftFloat", "ftFloat", "ftFloat"};
}

} // namespace tesela::ledgers

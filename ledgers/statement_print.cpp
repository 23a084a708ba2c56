/*
 * Puts a finished statement on paper without working out any figures of its own. The statement's
 * kind selects a column layout, each row is converted into texts and amounts tied to column
 * numbers, and a page object draws them, starting a new page when the bottom reserve is reached.
 * Orientation and subtitles are set before the document opens, and columns are defined before the
 * first heading is drawn. The signatures follow the last rule, and then the document closes.
 */
#include "ledgers/statement_print.h"

#include "common/printing/line_printer.h"
#include "common/printing/portrait_afterwards.h"
#include "store/audit/audit_log.h"

namespace tesela::ledgers {

namespace {

using common::ColumnAlignment;
using common::LinePrinter;

// Widths and titles run in parallel, one entry per column. Column numbers count from 1, so entry 0
// describes column 1.
struct Layout {
    std::vector<double> widths;
    std::vector<std::string> titles;
    // Group titles centred over column pairs: (first column, text).
    std::vector<std::pair<int, std::string>> groups;
    // Columns from this one on are right-aligned, except in the two classified sheets, where
    // start() names the amount columns itself.
    int firstAmountColumn = 2;
    // Taken off the font size for the rows only; headings keep the full size.
    int rowFontDrop = 0;
};

// The braced returns fill the fields by position: widths, titles, groups, first amount column,
// font drop. Reordering the fields of Layout would break them.
Layout layoutOf(const Statement& s) {
    switch (s.kind) {
    case StatementKind::EightColumn: {
        Layout l;
        // Dropping the codes narrows the first column and widens the eight amounts, which keeps
        // the total nearly the same: 4.9 + 8 x 2 = 20.9 with codes, 2.9 + 8 x 2.2 = 20.5 without.
        l.widths = {s.showCodes ? 4.9 : 2.9};
        for (int i = 0; i < 8; ++i)
            l.widths.push_back(s.showCodes ? 2 : 2.2);
        l.titles = {"Cuenta", "Débitos", "Créditos", "Deudor",  "Acreedor",
                    "Activo", "Pasivo",  "Pérdida",  "Ganancia"};
        // Each number is the left column of a pair, so "SUMAS" is centred over columns 2 and 3.
        l.groups = {{2, "SUMAS"}, {4, "SALDOS"}, {6, "INVENTARIO"}, {8, "RESULTADO"}};
        l.rowFontDrop = 2;
        return l;
    }
    case StatementKind::SumsAndBalances:
        return {{8, 3, 3, 3, 3},
                {"Cuenta Contable", "Débitos", "Créditos", "Deudor", "Acreedor"},
                {{2, "ACUMULADO"}, {4, "SALDOS"}},
                2,
                0};
    case StatementKind::Classified:
        return {{6.8, 3, 1, 6.8, 3}, {"ACTIVOS", "Totales", "", "PASIVOS", "Totales"}, {}, 2, 0};
    case StatementKind::Income:
        // The zero-width second column prints nothing but keeps numbering simple: cell 2 of a row
        // goes to column 3 and cell 3 to column 4.
        return {{12, 0, 4, 4}, {"Cuenta Contable", "", "Saldo Mes", "Saldo Acumulado"}, {}, 3, 0};
    case StatementKind::ComparativeIncome:
        return {{12, 0, 4, 4},
                {"Cuenta Contable", "", "Acumulado " + std::to_string(s.year - 1),
                 "Acumulado " + std::to_string(s.year)},
                {},
                3,
                0};
    case StatementKind::ComparativeClassified: {
        const std::string last = std::to_string(s.year - 1);
        const std::string current = std::to_string(s.year);
        // Column 4 is an empty gap between the sides. The widths add up to 26.6 against 20.6 for
        // the single-year sheet, hence the landscape page.
        return {{6.8, 3, 3, 1, 6.8, 3, 3},
                {"ACTIVOS", last, current, "", "PASIVOS", last, current},
                {},
                2,
                0};
    }
    }
    // Reached only by a value outside the enumeration, as every kind returns above.
    return {};
}

// The printed row: the label cells joined into the first column, then the amounts.
struct PrintedRow {
    // Three lists, because line() places each in its own way: fitted text, right-aligned text and
    // formatted amounts.
    std::vector<std::pair<int, std::string>> texts; // (column, text)
    std::vector<std::pair<int, double>> amounts;    // (column, figure)
    std::vector<std::pair<int, std::string>> rightTexts;
};

// With codes, an account row joins code and name, as in "1101  CAJA", while other rows take their
// text from cell 1. Without codes the text is in cell 0.
std::string label(const StatementRow& row, bool showCodes) {
    if (showCodes && row.role == RowRole::Account)
        return row.cells[0].text + "  " + row.cells[1].text;
    return showCodes ? row.cells[1].text : row.cells[0].text;
}

PrintedRow printedRow(const Statement& s, const StatementRow& row) {
    PrintedRow p;
    switch (s.kind) {
    case StatementKind::EightColumn:
    case StatementKind::SumsAndBalances: {
        // Sums and balances rows are read as having a code cell whatever showCodes says; the
        // eight-column balance follows the flag.
        const bool codes = s.kind == StatementKind::SumsAndBalances || s.showCodes;
        std::string text = label(row, codes);
        // The paper uses the plural of these two labels. The match is exact, including the three
        // leading spaces, so a changed label in the statement would print as it stands.
        if (s.kind == StatementKind::EightColumn && row.role == RowRole::Result)
            text = text == "   PÉRDIDA DEL EJERCICIO"    ? "   PÉRDIDAS DEL EJERCICIO"
                   : text == "   UTILIDAD DEL EJERCICIO" ? "   UTILIDADES DEL EJERCICIO"
                                                         : text;
        if (s.kind == StatementKind::SumsAndBalances && row.role == RowRole::Sums)
            p.rightTexts.push_back({1, text});
        else
            p.texts.push_back({1, text});
        // Amounts start after the label cells and land from column 2 on: with codes cell 2 goes to
        // column 2, without them cell 1 does.
        const std::size_t first = codes ? 2 : 1;
        for (std::size_t i = first; i < row.cells.size(); ++i)
            if (row.cells[i].amount)
                p.amounts.push_back({static_cast<int>(i - first) + 2, *row.cells[i].amount});
        break;
    }
    case StatementKind::Classified:
        // Column 3 is the gap between the sides, so the right side's cells 2 and 3 go to columns 4
        // and 5.
        p.texts = {{1, row.cells[0].text}, {4, row.cells[2].text}};
        if (row.cells[1].amount)
            p.amounts.push_back({2, *row.cells[1].amount});
        if (row.cells[3].amount)
            p.amounts.push_back({5, *row.cells[3].amount});
        break;
    case StatementKind::Income:
    case StatementKind::ComparativeIncome:
        // Cell 0 is not printed: the income statements show only the text of cell 1, even for
        // account rows.
        p.texts = {{1, row.cells[1].text}};
        for (std::size_t i = 2; i < 4; ++i) {
            const int column = static_cast<int>(i) + 1;
            if (row.cells[i].amount)
                p.amounts.push_back({column, *row.cells[i].amount});
            else if (!row.cells[i].text.empty()) // "Cuenta no existe"
                p.rightTexts.push_back({column, row.cells[i].text});
        }
        break;
    case StatementKind::ComparativeClassified:
        p.texts = {{1, row.cells[0].text}, {5, row.cells[3].text}};
        // The gap in column 4 shifts the right side one further: cells 1 and 2 go to columns 2 and
        // 3, cells 4 and 5 to columns 6 and 7.
        for (const auto& [cell, column] :
             {std::pair{1, 2}, std::pair{2, 3}, std::pair{4, 6}, std::pair{5, 7}})
            if (row.cells[static_cast<std::size_t>(cell)].amount)
                p.amounts.push_back({column, *row.cells[static_cast<std::size_t>(cell)].amount});
        break;
    }
    return p;
}

// Holds references to the printer, the statement and the print settings, so all three must outlive
// it. start() has to run before rows().
class StatementPages {
public:
    StatementPages(LinePrinter& printer, const Statement& s, const StatementPrint& print)
        : printer_(printer), s_(s), print_(print), layout_(layoutOf(s)) {}

    void start() {
        for (std::size_t i = 0; i < layout_.widths.size(); ++i) {
            const int column = static_cast<int>(i) + 1;
            printer_.defineColumn(column, layout_.widths[i], layout_.titles[i]);
            bool amounts = column >= layout_.firstAmountColumn;
            // Here a text column stands between the amounts, so a single first amount column
            // cannot describe the sheet.
            if (s_.kind == StatementKind::Classified)
                amounts = column == 2 || column == 5;
            else if (s_.kind == StatementKind::ComparativeClassified)
                amounts = column == 2 || column == 3 || column == 6 || column == 7;
            if (amounts)
                printer_.setColumnAlignment(column, ColumnAlignment::Right);
        }
        printer_.openDocument();
        heading();
    }

    void rows() {
        for (const StatementRow& row : s_.rows) {
            if (isClosingTotal(row))
                break;
            // Totals need half a reserve more room than other rows. On a page 27 high with a
            // reserve of 2, a total moves to a new page below 24, an account row below 25.
            if (isFinalTotal(row) &&
                printer_.y() > printer_.pageHeight() - 1.5 * printer_.bottomReserve())
                heading();
            else if (printer_.y() > printer_.pageHeight() - printer_.bottomReserve())
                heading();
            if (s_.kind == StatementKind::EightColumn && row.role == RowRole::Sums)
                printer_.thickRule();
            // Everything but a plain account row is printed bold.
            line(printedRow(s_, row), row.role != RowRole::Account);
        }
        if (isClassified()) {
            // The loop has already ended, so the sums line needs its own page check, with the same
            // margin as a total.
            if (printer_.y() > printer_.pageHeight() - 1.5 * printer_.bottomReserve())
                heading();
            printer_.nextLine();
            // The assets total on both sides: each year's under its own columns.
            const std::vector<double>& t = s_.finalTotals;
            // The indexes are not checked: finalTotals must hold at least one figure here and two
            // for the comparative sheet, previous year first.
            if (s_.kind == StatementKind::Classified)
                line({{{1, "   S U M A S "}}, {{2, t[0]}, {5, t[0]}}, {}}, true);
            else
                line({{{1, "   S U M A S "}}, {{2, t[0]}, {3, t[1]}, {6, t[0]}, {7, t[1]}}, {}},
                     true);
        }
        printer_.thickRule();
    }

private:
    // In the classified sheets EqualSums never gets this far, because rows() stops at that row
    // first.
    bool isFinalTotal(const StatementRow& row) const {
        return row.role == RowRole::Sums || row.role == RowRole::EqualSums ||
               row.role == RowRole::Result;
    }
    // The classified balance sheet prints down to its result row, then its own sums line.
    bool isClosingTotal(const StatementRow& row) const {
        return isClassified() && row.role == RowRole::EqualSums;
    }
    bool isClassified() const {
        return s_.kind == StatementKind::Classified ||
               s_.kind == StatementKind::ComparativeClassified;
    }

    // Draws the top of the first page as well as of each page started by rows(), so the column
    // titles repeat on all of them.
    void heading() {
        printer_.newPage();
        printer_.pageHeading();
        printer_.centred("A NIVEL " + std::to_string(print_.level));
        printer_.nextLine();
        if (!layout_.groups.empty()) {
            printer_.thickRule();
            printer_.boldOn();
            printer_.halfLine();
            for (const auto& [first, text] : layout_.groups)
                printer_.centredInColumns(first, first + 1, text);
            printer_.boldOff();
            printer_.nextLine();
        }
        printer_.columnHeadings();
        // The first account row would touch the headings' rule.
        printer_.halfLine();
    }

    // Bold and font size are put back before returning, so a heading drawn before the next row is
    // not affected by this one. With a size of 10 and a drop of 2 the row prints at 8.
    void line(const PrintedRow& row, bool bold) {
        const int size = printer_.fontSize();
        if (bold)
            printer_.boldOn();
        if (layout_.rowFontDrop > 0)
            printer_.setFontSize(size - layout_.rowFontDrop);
        for (const auto& [column, text] : row.texts)
            printer_.fittedInColumn(column, text);
        for (const auto& [column, text] : row.rightTexts)
            printer_.rightInColumn(column, text);
        for (const auto& [column, figure] : row.amounts)
            printer_.amountInColumn(column, figure);
        if (layout_.rowFontDrop > 0)
            printer_.setFontSize(size);
        if (bold)
            printer_.boldOff();
        printer_.nextLine();
    }

    LinePrinter& printer_;
    const Statement& s_;
    const StatementPrint& print_;
    Layout layout_;
};

} // namespace

void printStatement(LinePrinter& printer, const Statement& statement, const StatementPrint& print,
                    store::AuditLog* audit) {
    // Logged before the listing begins, so a print that fails later already has its entry.
    if (audit != nullptr)
        audit->grababitacora("Imprime  " + statement.title + "  " + print.subtitle);
    common::ListingGuard guard(printer);
    printer.beginListing(statement.title);
    printer.setSubtitles(print.subtitle, print.secondSubtitle);
    // The comparative sheet needs the width of two years a side; the next listing starts in
    // portrait whatever happens.
    const common::PortraitAfterwards portrait(printer);
    // Must come before start(), which opens the document and draws the first page.
    if (statement.kind == StatementKind::ComparativeClassified)
        printer.setLandscape(true);
    StatementPages pages(printer, statement, print);
    pages.start();
    pages.rows();
    vouchers::printSignatureBlock(printer, print.signatories);
    printer.nextLine();
    printer.closeDocument();
}

} // namespace tesela::ledgers

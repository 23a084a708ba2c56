/*
 * Turns the month columns of one account into a row per month, then gives those rows out as a text
 * grid or a printed listing. Both outputs start from accountMonths(), so they show the same
 * figures.
 */
#include "ledgers/account_months.h"

#include "common/core/month.h"
#include "common/core/number_format.h"
#include "common/printing/line_printer.h"
#include "store/audit/audit_log.h"

namespace tesela::ledgers {

std::array<AccountMonth, kMonths> accountMonths(const MonthColumns& columns) {
    std::array<AccountMonth, kMonths> months;
    for (int m = 1; m <= kMonths; ++m) {
        const BalanceFigures f = monthBalance(columns, m);
        // Months count from 1 and the array from 0, so month 1 fills element 0.
        months[static_cast<std::size_t>(m - 1)] = {std::string(common::monthName(m)),
                                                   f.periodDebits, f.periodCredits, f.periodBalance,
                                                   f.accumulatedBalance};
    }
    return months;
}

common::StringGrid accountMonthsGrid(const MonthColumns& columns) {
    auto amount = [](double figure) {
        return common::formatNumber(figure, common::kListingFormat);
    };
    // The heading is row 0, so the grid has one row more than there are months.
    common::StringGrid grid{{"Mes", "Debe", "Haber", "Saldo Período", "Saldo Acumulado"}};
    for (const AccountMonth& m : accountMonths(columns))
        grid.push_back({m.month, amount(m.debe), amount(m.haber), amount(m.periodBalance),
                        amount(m.accumulatedBalance)});
    return grid;
}

// The audit record is written before printing starts, so it stays even if the printing fails; a
// null audit writes none. processMonthName goes only into that record, not onto the page.
void printAccountMonths(common::LinePrinter& printer, const std::string& code,
                        const std::string& description, const MonthColumns& columns,
                        const std::string& processMonthName, store::AuditLog* audit) {
    if (audit != nullptr)
        audit->grababitacora(std::string("Imprime  ") + kAccountMonthsTitle + "  " +
                             processMonthName);
    common::ListingGuard guard(printer);
    printer.beginListing(kAccountMonthsTitle);
    printer.defineColumn(1, 4, "Mes");
    const char* titles[] = {"Debe", "Haber", "Saldo Período", "Saldo Acumulado"};
    // Column 1 holds the month, so titles 0 to 3 become columns 2 to 5. The amountInColumn() calls
    // below rely on the same numbers, so change both together.
    for (int i = 0; i < 4; ++i) {
        printer.defineColumn(i + 2, 3.5, titles[i]);
        printer.setColumnAlignment(i + 2, common::ColumnAlignment::Right);
    }
    printer.openDocument();
    printer.newPage();
    printer.pageHeading();
    printer.nextLine();
    printer.boldOn();
    printer.leftInColumn(1, "Cuenta " + code + "    " + description);
    printer.boldOff();
    printer.nextLine();
    printer.columnHeadings();
    for (const AccountMonth& m : accountMonths(columns)) {
        printer.leftInColumn(1, m.month);
        printer.amountInColumn(2, m.debe);
        printer.amountInColumn(3, m.haber);
        printer.amountInColumn(4, m.periodBalance);
        printer.amountInColumn(5, m.accumulatedBalance);
        printer.nextLine();
    }
    printer.closeDocument();
}

} // namespace tesela::ledgers

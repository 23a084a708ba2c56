/*
 * Produces the inventory book, the journal or the general ledger of the process year for a range
 * of months. Each branch collects its data and gives deliverBook two ways to present it, one
 * writing to a line printer and one building a grid, together with the target. The printing form
 * also passes on the company's audit log. The company must already be open, since the year and the
 * account levels come from it.
 */
#include "cli/ledger_books.h"

#include "cli/cli_failure.h"
#include "cli/headless_company.h"
#include "common/config/program_state.h"
#include "common/core/month.h"
#include "ledgers/account_marks.h"
#include "ledgers/chart_totals.h"
#include "ledgers/general_ledger.h"
#include "ledgers/inventory_book.h"
#include "ledgers/journal.h"
#include "ledgers/journal_print.h"
#include "ledgers/ledger_print.h"
#include "store/datamodule/data_module.h"

namespace tesela::cli {

namespace {

// Gives the general ledger its accounts as if all had been marked. Each starts unmarked (the final
// `false`), markAll marks them, and the result is narrowed to the level set by the company's
// accountLevels.
std::vector<ledgers::MarkedAccount> everyAccount(store::TBD& bd, int year) {
    std::vector<ledgers::MarkedAccount> accounts;
    for (const ledgers::ChartAccountTotals& account : ledgers::readChartTotals(bd.session(), year))
        accounts.push_back({account.code, account.description, account.level, account.imputable,
                            account.enabled, false});
    ledgers::AccountMarks marks(std::move(accounts));
    marks.markAll();
    return marks.markedAtLevel(bd.settings().accountLevels);
}

} // namespace

void writeLedgerBook(HeadlessCompany& company, LedgerBook book, int fromMonth, int toMonth,
                     const BookTarget& target) {
    // Three comparisons are enough: with the first month at least 1, the last at most 12 and the
    // two in order, both lie in 1 to 12. The monthBounds results below are dereferenced without a
    // test and rely on this.
    if (fromMonth < 1 || toMonth > 12 || fromMonth > toMonth)
        failUsage("Rango de meses inválido: --desde y --hasta van de 1 a 12, en orden");
    store::TBD& bd = company.bd();
    const int year = company.state().process.year();
    // From the first day of the first month to the last day of the last: months 2 to 4 of 2024 run
    // from 1 February to 30 April.
    const db::Date from = common::monthBounds(year, fromMonth)->first;
    const db::Date to = common::monthBounds(year, toMonth)->last;
    // Built from the year alone; the months are checked above but do not narrow this book.
    if (book == LedgerBook::Inventory) {
        const ledgers::InventoryBook inventory = ledgers::buildInventoryBook(bd.session(), year);
        // The lambdas hold references to locals of this branch, so they may be used only while
        // deliverBook runs and must not be kept.
        deliverBook(company.state(), target,
                    {[&](common::LinePrinter& printer) {
                         ledgers::printInventoryBook(printer, inventory, &bd.audit());
                     },
                     [&] {
                         return ledgers::inventoryBookGrid(inventory);
                     }});
        return;
    }
    if (book == LedgerBook::Journal) {
        const ledgers::JournalReader reader(bd.session(), year, from, to);
        deliverBook(company.state(), target,
                    {[&](common::LinePrinter& printer) {
                         ledgers::printJournal(printer, reader, &bd.audit());
                     },
                     [&] {
                         return ledgers::journalGrid(reader);
                     }});
        return;
    }
    // Looks at the whole year, not at the chosen months, so a range without movements in a year
    // that has some still goes on to give a book.
    if (!ledgers::yearHasLines(bd.session(), year))
        failData("No existen movimientos en el año " + std::to_string(year));
    const std::vector<ledgers::MarkedAccount> accounts = everyAccount(bd, year);
    ledgers::GeneralLedgerReader reader(bd.session(), year, from, to);
    deliverBook(company.state(), target,
                {[&](common::LinePrinter& printer) {
                     ledgers::printGeneralLedger(printer, reader, accounts, &bd.audit());
                 },
                 [&] {
                     return ledgers::generalLedgerGrid(reader, accounts);
                 }});
}

} // namespace tesela::cli

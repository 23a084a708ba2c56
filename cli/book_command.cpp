/*
 * Writes one accounting book of a company to a single output file, both chosen by the command's
 * options. Three fixed tables translate the book's name into a statement, a ledger book or a month
 * book, and the table that knows the name decides which writer runs and which menu entry the user
 * must hold. Name and output are checked before the company is opened, so a mistyped command fails
 * before credentials are needed. The code counts on failUsage not returning, since what follows
 * each call assumes the check passed.
 */
#include "cli/cli_commands.h"
#include "cli/cli_failure.h"
#include "cli/command_gate.h"
#include "cli/headless_company.h"
#include "cli/ledger_books.h"
#include "cli/statement_books.h"
#include "cli/tax_books.h"
#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/export/gen_export.h"
#include "store/datamodule/data_module.h"

#include <map>
#include <ostream>

namespace tesela::cli {

namespace {

// The map is built at the first call and the same object is returned afterwards. writeBook relies
// on this when it compares an iterator from one call with the end() of another; the other two
// tables work the same way.
const std::map<std::string, StatementBook>& statementBooks() {
    static const std::map<std::string, StatementBook> books = {
        {"balance-8", StatementBook::EightColumn},
        {"clasificado", StatementBook::Classified},
        {"resultados", StatementBook::Income},
    };
    return books;
}

const std::map<std::string, LedgerBook>& ledgerBooks() {
    static const std::map<std::string, LedgerBook> books = {
        {"journal", LedgerBook::Journal},
        {"mayor", LedgerBook::GeneralLedger},
        {"inventario", LedgerBook::Inventory},
    };
    return books;
}

// Pairs the book with the menu entry that guards it, so a new month book gets its access rule in
// the same table row.
struct MonthBookEntry {
    MonthBook book;
    MenuEntry entry;
};

const std::map<std::string, MonthBookEntry>& monthBooks() {
    using C = common::MenuCommand;
    using G = common::MenuGroup;
    static const std::map<std::string, MonthBookEntry> books = {
        {"ventas", {MonthBook::Sales, {C::SalesBook, G::Sales}}},
        {"compras", {MonthBook::Purchases, {C::PurchaseBook, G::Purchases}}},
        {"honorarios", {MonthBook::Fees, {C::FeeBook, G::Purchases}}},
    };
    return books;
}

// The switch names every book and has no default, so a compiler can warn when a new one is added.
// Inventory leaves the switch for the last return, which also gives the function a value on every
// path.
MenuEntry ledgerEntry(LedgerBook book) {
    switch (book) {
    case LedgerBook::Journal:
        return {common::MenuCommand::Journal, common::MenuGroup::Books};
    case LedgerBook::GeneralLedger:
        return {common::MenuCommand::GeneralLedger, common::MenuGroup::Books};
    case LedgerBook::Inventory:
        break;
    }
    return {common::MenuCommand::InventoryAndBalancesBook, common::MenuGroup::Books};
}

// Exactly one output must be given, and an empty path counts as not given: --pdf with --csv makes
// 2, none makes 0, and both are refused. After that the order of the tests doesn't matter, and CSV
// is what remains when the other three are empty.
BookTarget targetOf(const Options& options) {
    const int given = (options.pdf.empty() ? 0 : 1) + (options.xlsx.empty() ? 0 : 1) +
                      (options.csv.empty() ? 0 : 1) + (options.text.empty() ? 0 : 1);
    if (given != 1)
        failUsage("Indique uno solo de --pdf, --xlsx, --csv o --texto con el archivo de salida");
    if (!options.xlsx.empty()) {
        if (!common::isXlsxFile(options.xlsx))
            failUsage("--xlsx: el archivo debe terminar en .xlsx");
        return {BookFormat::Xlsx, options.xlsx};
    }
    if (!options.pdf.empty())
        return {BookFormat::Pdf, options.pdf};
    if (!options.text.empty())
        return {BookFormat::Text, options.text};
    return {BookFormat::Csv, options.csv};
}

} // namespace

void writeBook(const Options& options, std::istream& in, std::ostream& out) {
    // No name stands in two tables, so at most one of the three iterators points at an entry.
    const auto statement = statementBooks().find(options.book);
    const auto ledger = ledgerBooks().find(options.book);
    const auto month = monthBooks().find(options.book);
    const BookTarget target = targetOf(options);
    if (statement == statementBooks().end() && ledger == ledgerBooks().end() &&
        month == monthBooks().end())
        failUsage("libro " + options.book +
                  ": no existe; los libros son journal, mayor, balance-8, clasificado, "
                  "resultados, inventario, ventas, compras y honorarios");
    HeadlessCompany company(options.dataRoot);
    company.open(options.company, credentialsOf(options, in), true, options.year);
    // The setting belongs to the company, so it can be read only once the company is open; each
    // access check below needs it.
    const bool library = company.bd().settings().libraryBackup;
    if (statement != statementBooks().end()) {
        // The three statements share one menu entry, unlike the ledger and month books, which each
        // have their own. In every branch the check comes before the writer.
        requireEntry(company.user(), library,
                     {common::MenuCommand::Balances, common::MenuGroup::BalanceSheets});
        // The last field tells the writer that the months are defaults and not a range the user
        // asked for.
        writeStatement(company,
                       {statement->second, options.fromMonth, options.toMonth, options.level,
                        !options.monthRangeGiven},
                       target);
    } else if (ledger != ledgerBooks().end()) {
        requireEntry(company.user(), library, ledgerEntry(ledger->second));
        writeLedgerBook(company, ledger->second, options.fromMonth, options.toMonth, target);
    } else {
        requireEntry(company.user(), library, month->second.entry);
        // A month book covers a single month; without --month it is the company's process month,
        // known only after opening.
        writeMonthBook(company, month->second.book,
                       options.month.value_or(company.state().process.month()), target);
    }
    // Reached only when the writer has returned, so a printed path stands for a finished book.
    out << target.file.string() << '\n';
}

} // namespace tesela::cli

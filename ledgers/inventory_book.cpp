/*
 * Turns a year's accounts into one flat list of lines, then draws that list on paper or copies it
 * into a grid. buildInventoryBook reads the chart, and for each account BookBuilder asks
 * InventorySources for its figures, appends lines and returns the balance that goes into the
 * side's total. Printing and the grid work from the finished list alone and never query the
 * database. The list's order carries the layout: assets, their total, then liabilities from
 * liabilitiesStart on.
 */
#include "ledgers/inventory_book.h"

#include "common/printing/line_printer.h"
#include "ledgers/ledger_print.h"
#include "ledgers/month_totals.h"
#include "ledgers/stored_values.h"
#include "ledgers/year_tables.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_catalog.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tesela::ledgers {

namespace {

constexpr const char* kAssets = "ACTIVO";
constexpr const char* kLiabilities = "PASIVO";
// An account carried by this kind of auxiliary is summed from its voucher lines, like one without
// auxiliary.
constexpr const char* kBankAuxiliary = "BANCO";

struct BookAccount {
    std::string code;
    std::string description;
    bool byAuxiliary = false; // made of documents: carried by auxiliary and not a bank
    bool asset = false;
    double monthColumnsBalance = 0;
};

// Each name is preceded by a comma, so the list can follow the last fixed column of the SELECT.
// The debe, haber order per month is what the column indexes in bookAccounts count on.
std::string monthColumnList() {
    std::string columns;
    for (int m = 1; m <= kMonths; ++m)
        columns += ", " + debeColumn(m) + ", " + haberColumn(m);
    return columns;
}

// The imputable balance-sheet accounts, assets first, each side in code order.
std::vector<BookAccount> bookAccounts(const YearTables& tables) {
    db::Statement st = tables.connection.prepare(
        "SELECT Cuenta, Descripcion, Imputable, Auxiliar, TipoAuxiliar, Equivalencia" +
        monthColumnList() + " FROM " + tables.chart + " ORDER BY Cuenta");
    std::vector<BookAccount> assets;
    std::vector<BookAccount> liabilities;
    while (st.step()) {
        const std::string equivalence = textOf(st.column(5));
        // Title accounts and those whose Equivalencia is neither of the two sides stay out of the
        // book.
        if (!flagOf(st.column(2)) || (equivalence != kAssets && equivalence != kLiabilities))
            continue;
        BookAccount account;
        account.code = textOf(st.column(0));
        account.description = textOf(st.column(1));
        account.byAuxiliary = flagOf(st.column(3)) && textOf(st.column(4)) != kBankAuxiliary;
        account.asset = equivalence == kAssets;
        MonthColumns columns;
        // The month pairs follow six fixed columns, 0 to 5: month 1 is read from 6 and 7, month 2
        // from 8 and 9. Another fixed column in the SELECT shifts both formulas.
        for (int m = 1; m <= kMonths; ++m)
            columns.add(m, amountOf(st.column(4 + 2 * m)), amountOf(st.column(5 + 2 * m)));
        // Serves only the check against the computed balance; it never enters a total.
        account.monthColumnsBalance = monthRangeBalance(columns, 1, kMonths).accumulatedBalance;
        (account.asset ? assets : liabilities).push_back(std::move(account));
    }
    // buildInventoryBook closes the assets at the first liability it meets, so no asset may come
    // after one.
    assets.insert(assets.end(), std::make_move_iterator(liabilities.begin()),
                  std::make_move_iterator(liabilities.end()));
    return assets;
}

// Reads the book's sources with one prepared statement each, walked per account on its index.
class InventorySources {
public:
    // The documents' ORDER BY is needed beyond its looks: addDocuments finds an auxiliary's end by
    // the change of type or code, so its rows must be adjacent.
    InventorySources(db::Session& session, const YearTables& tables, int year)
        : lineSums_(tables.connection.prepare("SELECT count(*), sum(Debe), sum(Haber) FROM " +
                                              tables.lines + " WHERE Cuenta = :cuenta")),
          documents_(analysisConnection(session).prepare(
              "SELECT TipoAuxiliar, Auxiliar, TipoReferencia, Referencia, sum(Debe), sum(Haber)"
              " FROM Analisis WHERE Cuenta = :cuenta AND Fecha <= :cierre"
              " GROUP BY Cuenta, TipoAuxiliar, Auxiliar, TipoReferencia, Referencia"
              " ORDER BY Cuenta, TipoAuxiliar, Auxiliar, TipoReferencia, Referencia")),
          names_(analysisConnection(session).prepare(
              "SELECT Nombre FROM TabAuxiliares WHERE Tipo = :tipo AND Rut = :rut")),
          yearEnd_(db::Date{year, 12, 31}.toIso()) {}

    // Whether the account has voucher lines, and their debits less credits.
    std::optional<double> lineBalance(const std::string& account) {
        // One statement serves all accounts, so it is rewound before the next code is bound.
        lineSums_.reset();
        bindNamed(lineSums_, "cuenta", db::Value{account});
        // An aggregate without GROUP BY gives a row even when nothing matches, so the count tells
        // "no lines" from "lines that cancel out". The first leaves the account out; the second
        // gives 0 and is still checked.
        if (!lineSums_.step() || wholeOf(lineSums_.column(0)) == 0)
            return std::nullopt;
        return amountOf(lineSums_.column(1)) - amountOf(lineSums_.column(2));
    }

    // One document of one auxiliary. The balance is debits less credits: 100000 charged and 40000
    // paid leave 60000, and a credit balance is negative.
    struct DocumentBalance {
        std::string auxiliaryType;
        std::string auxiliary;
        std::string documentType;
        std::string number;
        double balance = 0;
    };

    // The account's documents in index order with their balances up to 31 December.
    std::vector<DocumentBalance> documents(const std::string& account) {
        // The date has an upper limit only, so analysis lines of earlier years count too: a
        // document opened last year and settled in this one nets to zero.
        documents_.reset();
        bindNamed(documents_, "cuenta", db::Value{account});
        bindNamed(documents_, "cierre", db::Value{yearEnd_});
        std::vector<DocumentBalance> documents;
        while (documents_.step())
            documents.push_back({textOf(documents_.column(0)), textOf(documents_.column(1)),
                                 textOf(documents_.column(2)), textOf(documents_.column(3)),
                                 amountOf(documents_.column(4)) - amountOf(documents_.column(5))});
        return documents;
    }

    // Gives an empty name when the auxiliary is not in the table; its document line then shows the
    // code alone.
    std::string auxiliaryName(const std::string& type, const std::string& code) {
        names_.reset();
        bindNamed(names_, "tipo", db::Value{type});
        bindNamed(names_, "rut", db::Value{code});
        return names_.step() ? textOf(names_.column(0)) : std::string{};
    }

private:
    // Static because the constructor calls it while the members are still being initialised. Both
    // the documents and the names are read through this connection.
    static db::Connection& analysisConnection(db::Session& session) {
        return session.database(store::tableSpec(store::TableId::Analisis).databaseName)
            .connection();
    }

    db::Statement lineSums_;
    db::Statement documents_;
    db::Statement names_;
    std::string yearEnd_;
};

// Also makes the total and no-movement lines, which have an empty code and their label as name.
// Without a total the amount stays unset, which the grid shows as blank and not as 0.
InventoryLine accountLine(InventoryLineKind kind, const std::string& code, const std::string& name,
                          std::optional<double> accountTotal = {}) {
    InventoryLine line;
    line.kind = kind;
    line.code = code;
    line.name = name;
    line.accountTotal = accountTotal;
    return line;
}

// Callers set one of the two amounts; the one left empty keeps its column blank.
InventoryLine amountLine(InventoryLineKind kind, std::optional<double> auxiliaryTotal,
                         std::optional<double> accountTotal) {
    InventoryLine line;
    line.kind = kind;
    line.auxiliaryTotal = auxiliaryTotal;
    line.accountTotal = accountTotal;
    return line;
}

// Amounts are whole pesos: a difference under half a peso is the doubles' noise.
bool differs(double a, double b) {
    // Both sides are rounded first: 1499.9999 and 1500.0001 both give 1500 and count as equal.
    return std::llround(a) != std::llround(b);
}

// Writes straight into the caller's book but leaves its two totals alone: add returns the balance
// and the caller decides which side it belongs to. Book and sources are held by reference and must
// outlive the builder.
class BookBuilder {
public:
    BookBuilder(InventoryBook& book, InventorySources& sources) : book_(book), sources_(sources) {}

    // Adds the account's lines and gives its balance.
    double add(const BookAccount& account) {
        return account.byAuxiliary ? addDocuments(account) : addLineSum(account);
    }

private:
    double addLineSum(const BookAccount& account) {
        const std::optional<double> balance = sources_.lineBalance(account.code);
        if (!balance)
            return 0;
        // Marks where this account's lines begin, so the check can tell whether it has printed
        // anything.
        const std::size_t first = book_.lines.size();
        if (*balance != 0)
            book_.lines.push_back(accountLine(InventoryLineKind::AccountBalance, account.code,
                                              account.description, *balance));
        checkAgainstMonthColumns(account, *balance, first);
        return *balance;
    }

    // Example: auxiliary A has documents of 500 and -200, B has 300 and -300. The lines are the
    // heading, A's two documents, its total 300, B's two documents without a total, and the
    // account total 300.
    double addDocuments(const BookAccount& account) {
        const auto documents = sources_.documents(account.code);
        if (documents.empty())
            return 0;
        const std::size_t first = book_.lines.size();
        double accountTotal = 0;
        std::size_t i = 0;
        // Each turn handles one auxiliary; the inner loop moves the shared index past its
        // documents, so the next turn starts on the following auxiliary.
        while (i < documents.size()) {
            const auto& auxiliary = documents[i];
            double auxiliaryTotal = 0;
            bool printed = false;
            // The type is compared as well as the code, since the same code under two types is two
            // auxiliaries.
            for (; i < documents.size() && documents[i].auxiliaryType == auxiliary.auxiliaryType &&
                   documents[i].auxiliary == auxiliary.auxiliary;
                 ++i) {
                const auto& document = documents[i];
                // Added before the skip below, so the totals cover settled documents too and match
                // the sum of all rows.
                auxiliaryTotal += document.balance;
                if (std::llround(document.balance) == 0)
                    continue;
                // The heading waits for the first open document; an account with everything
                // settled prints none here.
                if (book_.lines.size() == first)
                    book_.lines.push_back(accountLine(InventoryLineKind::AccountHeading,
                                                      account.code, account.description));
                InventoryLine line;
                line.kind = InventoryLineKind::Document;
                // Code and name go on the first document printed, which need not be the first one
                // read. The name is looked up once per auxiliary, and not at all when nothing of
                // it is open.
                if (!printed) {
                    line.code = auxiliary.auxiliary;
                    line.name =
                        sources_.auxiliaryName(auxiliary.auxiliaryType, auxiliary.auxiliary);
                    printed = true;
                }
                line.documentType = document.documentType;
                line.documentNumber = document.number;
                line.balance = document.balance;
                book_.lines.push_back(std::move(line));
            }
            if (std::llround(auxiliaryTotal) != 0)
                book_.lines.push_back(
                    amountLine(InventoryLineKind::AuxiliaryTotal, auxiliaryTotal, {}));
            accountTotal += auxiliaryTotal;
        }
        if (std::llround(accountTotal) != 0)
            book_.lines.push_back(amountLine(InventoryLineKind::AccountTotal, {}, accountTotal));
        // Comes after the account's own lines, because the check looks at whether any were added
        // and its line must close the account.
        checkAgainstMonthColumns(account, accountTotal, first);
        return accountTotal;
    }

    // A difference with the month columns is always shown, under the account's code even when
    // its own balance is zero and printed nothing.
    void checkAgainstMonthColumns(const BookAccount& account, double balance, std::size_t first) {
        if (!differs(balance, account.monthColumnsBalance))
            return;
        // Nothing printed yet means no code above the warning. With documents netting to 0 and
        // month columns of 1500, the heading is added here and "Descuadrado" follows with 1500.
        if (book_.lines.size() == first)
            book_.lines.push_back(
                accountLine(InventoryLineKind::AccountHeading, account.code, account.description));
        book_.lines.push_back(
            amountLine(InventoryLineKind::Unbalanced, {}, account.monthColumnsBalance));
    }

    InventoryBook& book_;
    InventorySources& sources_;
};

} // namespace

InventoryBook buildInventoryBook(db::Session& session, int year) {
    const YearTables tables = yearTables(session, year);
    // Held until the function returns, so the chart's month columns and the voucher lines come
    // from one state. Otherwise a voucher posted between the two reads could show up as a
    // difference.
    db::ReadTransaction snapshot(tables.connection);
    InventorySources sources(session, tables, year);
    InventoryBook book;
    book.year = year;
    BookBuilder builder(book, sources);
    const std::vector<BookAccount> accounts = bookAccounts(tables);
    bool assetsClosed = false;
    for (const BookAccount& account : accounts) {
        // The first liability closes the assets before its own lines are added. With 40 asset
        // lines the total lands at index 40 and liabilitiesStart is 41.
        if (!account.asset && !assetsClosed) {
            book.lines.push_back(
                accountLine(InventoryLineKind::AssetsTotal, {}, kAssetsTotal, book.assetsTotal));
            book.liabilitiesStart = book.lines.size();
            assetsClosed = true;
        }
        // Both totals keep the sign of debits less credits, so credit balances make the
        // liabilities negative.
        const double balance = builder.add(account);
        (account.asset ? book.assetsTotal : book.liabilitiesTotal) += balance;
    }
    // Without liabilities in the chart the assets are closed here, and the start equals the list's
    // size, an index the print loop never reaches.
    if (!assetsClosed) {
        book.lines.push_back(
            accountLine(InventoryLineKind::AssetsTotal, {}, kAssetsTotal, book.assetsTotal));
        book.liabilitiesStart = book.lines.size();
    }
    if (std::llround(book.liabilitiesTotal) != 0)
        book.lines.push_back(accountLine(InventoryLineKind::LiabilitiesTotal, {}, kLiabilitiesTotal,
                                         book.liabilitiesTotal));
    const bool anyAccount = std::any_of(book.lines.begin(), book.lines.end(),
                                        [](const InventoryLine& l) { return l.startsAccount(); });
    // "TOTAL ACTIVO" is there even in an empty book, so it does not count as an account; the whole
    // list is replaced and the start moved to its new end.
    if (!anyAccount) {
        book.lines = {accountLine(InventoryLineKind::NoMovements, {}, kNoLedgerMovements)};
        book.liabilitiesStart = book.lines.size();
    }
    return book;
}

std::string inventorySubtitle(int year) {
    return "AÑO " + std::to_string(year);
}

namespace {

using common::ColumnAlignment;
using common::LinePrinter;

// These numbers are the ones InventoryPages::line draws into, in the order of the grid's titles.
void defineInventoryColumns(LinePrinter& printer) {
    printer.defineColumn(1, 2.5, "Cuenta");
    printer.defineColumn(2, 5.5, "Nombre Cuenta");
    printer.defineColumn(3, 2.5, "Documento");
    printer.defineColumn(4, 1, "#");
    printer.defineColumn(5, 3, "Saldo");
    printer.defineColumn(6, 3, "Total Auxiliar");
    printer.defineColumn(7, 3, "Total Cuenta");
    for (int i : {4, 5, 6, 7})
        printer.setColumnAlignment(i, ColumnAlignment::Right);
}

class InventoryPages {
public:
    explicit InventoryPages(LinePrinter& printer) : printer_(printer) {}

    void newPage() {
        printer_.newPage();
        printer_.pageHeading();
        printer_.columnHeadings();
        printer_.nextLine();
    }

    void line(const InventoryLine& line) {
        // The gap above an account is taken before the page check, so it counts towards the space
        // used.
        if (line.startsAccount())
            printer_.nextLine();
        if (printer_.y() > printer_.pageHeight() - printer_.bottomReserve())
            newPage();
        // There is no default: a new kind needs its own case, or it prints as an empty line.
        switch (line.kind) {
        case InventoryLineKind::AccountBalance:
            bold([&] {
                printer_.leftInColumn(1, line.code);
                printer_.fittedInColumn(2, line.name);
                printer_.amountInColumn(7, line.accountTotal.value_or(0));
            });
            break;
        case InventoryLineKind::AccountHeading:
            bold([&] {
                printer_.leftInColumn(1, line.code);
                printer_.fittedInColumn(2, line.name);
            });
            break;
        case InventoryLineKind::Document:
            printer_.leftInColumn(1, line.code);
            printer_.fittedInColumn(2, line.name);
            printer_.leftInColumn(3, line.documentType);
            printer_.rightInColumn(4, line.documentNumber);
            printer_.amountInColumn(5, line.balance.value_or(0));
            break;
        case InventoryLineKind::AuxiliaryTotal:
            bold([&] { printer_.amountInColumn(6, line.auxiliaryTotal.value_or(0)); });
            break;
        case InventoryLineKind::AccountTotal:
            bold([&] { printer_.amountInColumn(7, line.accountTotal.value_or(0)); });
            break;
        // The word sits in the "Total Auxiliar" column, right beside the figure it qualifies.
        case InventoryLineKind::Unbalanced:
            bold([&] {
                printer_.leftInColumn(6, kUnbalanced);
                printer_.amountInColumn(7, line.accountTotal.value_or(0));
            });
            break;
        case InventoryLineKind::AssetsTotal:
        case InventoryLineKind::LiabilitiesTotal:
            printer_.nextLine();
            bold([&] {
                printer_.rightInColumn(2, line.name);
                printer_.amountInColumn(7, line.accountTotal.value_or(0));
            });
            break;
        case InventoryLineKind::NoMovements:
            printer_.leftInColumn(2, line.name);
            break;
        }
        printer_.nextLine();
    }

private:
    template <class Draw> void bold(Draw draw) {
        printer_.boldOn();
        draw();
        printer_.boldOff();
    }

    LinePrinter& printer_;
};

// Rounds to whole pesos, 1234.6 giving "1235"; an absent amount gives an empty cell, a zero one
// "0".
std::string plainFigure(const std::optional<double>& amount) {
    return amount ? std::to_string(std::llround(*amount)) : std::string{};
}

} // namespace

void printInventoryBook(common::LinePrinter& printer, const InventoryBook& book,
                        store::AuditLog* audit) {
    const std::string subtitle = inventorySubtitle(book.year);
    if (audit != nullptr)
        audit->grababitacora(std::string("Imprime  ") + kInventoryTitle + " " + subtitle);
    common::ListingGuard guard(printer);
    printer.beginListing(kInventoryTitle);
    printer.setSubtitles(subtitle);
    defineInventoryColumns(printer);
    printer.openDocument();
    InventoryPages pages(printer);
    pages.newPage();
    for (std::size_t i = 0; i < book.lines.size(); ++i) {
        // The first page is already open, so a start of 0 must not open a second one.
        if (i == book.liabilitiesStart && i > 0)
            pages.newPage();
        pages.line(book.lines[i]);
    }
    printer.closeDocument();
}

common::StringGrid inventoryBookGrid(const InventoryBook& book) {
    common::StringGrid grid{
        {"Cuenta", "Nombre Cuenta", "Documento", "#", "Saldo", "Total Auxiliar", "Total Cuenta"}};
    for (const InventoryLine& line : book.lines) {
        const bool unbalanced = line.kind == InventoryLineKind::Unbalanced;
        grid.push_back({line.code, unbalanced ? std::string(kUnbalanced) : line.name,
                        line.documentType, line.documentNumber, plainFigure(line.balance),
                        plainFigure(line.auxiliaryTotal), plainFigure(line.accountTotal)});
    }
    return grid;
}

std::vector<std::string> inventoryBookKinds() {
    return {"ftString", "ftString", "ftString", "ftString", "ftFloat", "ftFloat", "ftFloat"};
}

} // namespace tesela::ledgers

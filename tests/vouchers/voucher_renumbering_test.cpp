// Renumbering stored vouchers: one voucher (free number, rights, centralized documents of its
// month), and "Todos" over the year in one transaction that either renumbers everything or
// nothing.
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/parameters/company_parameters.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"
#include "tests/support/failing_trigger.h"
#include "tests/vouchers/voucher_entry_support.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_renumbering.h"

#include <map>

using namespace tesela;
using namespace tesela::vouchers;
using namespace tesela::vouchers::testing;
using namespace tesela::store;
using namespace tesela::store::testing;

namespace {

// Posts small vouchers into a test book, renumbers them one at a time or all together, and reads
// the company tables back with plain SQL, so the outcome is judged by the stored rows as well as
// by return values. The builders make balanced vouchers, and storeDocuments adds documents whose
// Procesado holds a voucher number. Refusals and the failed run are checked by comparing a full
// snapshot taken before with one taken after. The five tables named here are the ones whose marks
// must follow a renumbered centralization, and the snapshot and the mark counts both walk this
// list.
const char* const kDocumentTables[] = {"BolVentas", "bolhonorarios", "bolhonventas", "FacVentas",
                                       "facCompras"};

// The amount depends on the number, so folio 9 gives a debit and a credit of 1009: the voucher
// balances, and vouchers with different numbers carry different amounts. A month of 0 leaves the
// choice to the book, which the expectations below show to be March 2024.
VoucherSpec cashSale(std::string tipo, std::int64_t folio, int day, int month = 0) {
    VoucherSpec v{std::move(tipo),
                  folio,
                  day,
                  "Venta al contado",
                  {debit("1.01.001", 1000 + folio), credit("4.01.001", 1000 + folio)}};
    v.month = month;
    return v;
}

// Three lines that balance (1190 = 1000 + 190). The receivable line carries an analysis row whose
// reference is the original folio, so these vouchers also put a row in Analisis that has to move
// with them.
VoucherSpec creditSale(std::string tipo, std::int64_t folio, int day, int month = 0) {
    VoucherSpec v{std::move(tipo),
                  folio,
                  day,
                  "Venta a crédito",
                  {withAnalysis(debit("1.01.003", 1190), kCustomer, static_cast<double>(folio)),
                   credit("4.01.001", 1000), credit("2.01.002", 190)}};
    v.month = month;
    return v;
}

// Reals come out with six decimals, so 9.0 reads "9.000000". That suits comparing two readings of
// the same column, but headers() has to round the folio itself to show "T-9". A value that is
// neither text, real nor integer reads "NULL".
std::string textOf(const db::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    if (const auto* d = std::get_if<double>(&value))
        return std::to_string(*d);
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return std::to_string(*i);
    return "NULL";
}

// GoogleTest builds a new fixture for each test, so the document counter starts again and no test
// sees another's vouchers through it. The helpers read through the session's own connection to the
// year's database, next to the data module that the renumbering calls receive.
class VoucherRenumbering : public BookTest {
protected:
    db::Connection& company() {
        return book.session().database(databases::kContabAnual).connection();
    }
    // The condition is pasted into the SQL as it stands, and an empty one counts the whole table.
    // The table argument may carry an alias, as in "Analisis a", which lets a condition refer to
    // the outer row from a subquery.
    std::int64_t count(const std::string& table, const std::string& where = "") {
        return std::get<std::int64_t>(company().scalar("SELECT count(*) FROM " + table +
                                                       (where.empty() ? "" : " WHERE " + where)));
    }
    // Headers as "T-9 2024-02-28", in the order of their numbers.
    std::vector<std::string> headers() {
        // Folio is read as a real and rounded to a whole number for display. Type breaks ties, so
        // two types sharing a number come out in a fixed order: E-2 before I-2.
        std::vector<std::string> out;
        db::Statement st =
            company().prepare("SELECT Tipo, Folio, Fecha FROM comc2024 ORDER BY Folio, Tipo");
        while (st.step())
            out.push_back(textOf(st.column(0)) + "-" +
                          std::to_string(std::llround(std::get<double>(st.column(1)))) + " " +
                          textOf(st.column(2)));
        return out;
    }
    // Every row of the tables a renumbering touches, and the chart, in rowid order.
    std::vector<std::string> everything() {
        // Each row becomes its table name followed by its column values, so two snapshots are
        // equal only if the same rows hold the same values in the same order. The fixed rowid
        // order matters because SQL promises no order without one, and equal data could otherwise
        // compare as different.
        std::vector<std::string> rows;
        std::vector<std::string> tables = {"comc2024", "comd2024", "Analisis", "ctas2024"};
        tables.insert(tables.end(), std::begin(kDocumentTables), std::end(kDocumentTables));
        for (const std::string& table : tables) {
            db::Statement st = company().prepare("SELECT * FROM " + table + " ORDER BY rowid");
            while (st.step()) {
                std::string row = table;
                for (int c = 0; c < st.columnCount(); ++c)
                    row += "|" + textOf(st.column(c));
                rows.push_back(row);
            }
        }
        return rows;
    }
    // A document of each of the five kinds, centralized in the month given by voucher `procesado`.
    void storeDocuments(int year, int month, double procesado) {
        // The vector follows the order in which the placeholders appear in each statement:
        // document, year, month, mark. The counter goes up once per call and the five inserts
        // share its value. One call therefore adds five rows, which is why the expected mark
        // counts in the tests are multiples of five.
        const std::vector<db::Value> v = {
            db::Value{static_cast<double>(++document_)}, db::Value{static_cast<double>(year)},
            db::Value{static_cast<double>(month)}, db::Value{procesado}};
        company().execute("INSERT INTO BolVentas (Fecha, Tipodocumento, Sucursal, Desde, "
                          "AnoProceso, MesProceso, Procesado) VALUES ('2024-03-01', 'BV', 1, "
                          ":doc, :ano, :mes, :proc)",
                          v);
        company().execute("INSERT INTO bolhonorarios (tipodocumento, Rut, Documento, AnoProceso, "
                          "MesProceso, Procesado) VALUES ('BH', '1-9', :doc, :ano, :mes, :proc)",
                          v);
        company().execute("INSERT INTO bolhonventas (TipoDocumento, Documento, AnoProceso, "
                          "MesProceso, Procesado) VALUES ('BHV', :doc, :ano, :mes, :proc)",
                          v);
        company().execute("INSERT INTO FacVentas (TipoDocumento, Documento, AnoProceso, "
                          "MesProceso, Procesado) VALUES ('FACTURA', :doc, :ano, :mes, :proc)",
                          v);
        company().execute("INSERT INTO facCompras (TipoDocumento, Documento, Rut, AnoProceso, "
                          "MesProceso, Procesado) VALUES ('FACTURA', :doc, '1-9', :ano, :mes, "
                          ":proc)",
                          v);
    }
    // Documents of the five tables with this mark (and, when given, of this year and month).
    std::int64_t marked(double procesado, int year = 0, int month = 0) {
        // A year of 0 counts the mark in all periods and ignores the month. Once a year is given
        // the month is compared too, so the two must be passed together: marked(9) counts February
        // 2024 and March 2023 alike, while marked(9, 2024, 2) counts just the former.
        std::string where = "Procesado = " + std::to_string(procesado);
        if (year)
            where += " AND AnoProceso = " + std::to_string(year) +
                     " AND MesProceso = " + std::to_string(month);
        std::int64_t total = 0;
        for (const char* table : kDocumentTables)
            total += count(table, where);
        return total;
    }
    void post(const VoucherSpec& voucher) { (void)book.postVoucher(voucher); }
    // Reads the current settings, changes one field and writes the whole set back, so the other
    // settings keep their values. The mode stays in force until it is set again.
    void useNumbering(VoucherNumbering mode) {
        DataModuleSettings settings = bd.settings();
        settings.voucherNumbering = mode;
        bd.setSettings(settings);
    }
    // Needs at least one audit text, since back() on an empty list is undefined. The tests call it
    // after a renumbering that is expected to have written one.
    std::string lastAudit() { return book.auditTexts().back(); }

    const common::CurrentUser user = userWithRights();
    int document_ = 0;
};

// The key's fields run date, number, type, unlike the builders, which take type, number, day. The
// date is dereferenced unchecked, so the day must exist in that month of 2024.
VoucherKey keyOf(const std::string& tipo, std::int64_t folio, int day, int month = 3) {
    return {*db::Date::make(2024, month, day), folio, tipo};
}

} // namespace

// T-9 comes first because February precedes March, although its number is the highest. On 1 March
// the former numbers decide, 2 before 5, so E-2 goes ahead of I-5 although it was posted later.
// One sequence runs through the three types.
TEST_F(VoucherRenumbering, TodosNumbersByDateThenFormerNumberThenTypeWhateverTheType) {
    post(cashSale("I", 5, 1));
    post(cashSale("E", 2, 1));
    post(cashSale("T", 9, 28, 2));
    EXPECT_EQ(renumberAllVouchers(bd, user, 1), 3);
    EXPECT_EQ(headers(),
              (std::vector<std::string>{"T-1 2024-02-28", "E-2 2024-03-01", "I-3 2024-03-01"}));
    EXPECT_EQ(lastAudit(), "Renumera Comprobantes desde 1");
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(VoucherRenumbering, TodosKeepsEveryAmountLineAndCentralizedDocumentWithItsVoucher) {
    // The new sequence crosses the old numbers: I-7 becomes 8 while I-8, of the same day, still
    // holds it.
    post(cashSale("I", 7, 2));
    // By date, then former number, then type, the eight vouchers run E-1, T-3, T-1, E-7, I-7, I-8,
    // I-12, T-2. Starting at 4 they become 4 to 11. E-7 keeps its number and shares its former one
    // with I-7, so the type has to settle which of the two goes first.
    post(creditSale("I", 8, 2));
    post(cashSale("E", 7, 2));
    post(creditSale("E", 1, 20, 1));
    post(cashSale("T", 3, 31, 1)); // centralization of January
    post(cashSale("T", 1, 28, 2)); // of February
    post(cashSale("T", 2, 31));    // of March
    post(creditSale("I", 12, 15));
    // The marks name the centralizations by their old numbers: 3 for January, 1 for February, 2
    // for March. Following the sequence they must become 5, 6 and 11. March is stored twice, so
    // ten documents carry its mark.
    storeDocuments(2024, 1, 3);
    storeDocuments(2024, 2, 1);
    storeDocuments(2024, 3, 2);
    storeDocuments(2024, 3, 2);
    storeDocuments(2024, 3, 0); // not centralized yet
    storeDocuments(2023, 1, 3); // of another year: keeps its mark
    const auto sums = [&](const std::string& table) {
        return textOf(company().scalar("SELECT sum(Debe) FROM " + table)) + "/" +
               textOf(company().scalar("SELECT sum(Haber) FROM " + table));
    };
    const std::string lineSums = sums("comd2024");
    const std::string chartBefore = textOf(company().scalar(
        "SELECT sum(MarzoDebe) + sum(FebreroHaber) + sum(EneroDebe) FROM ctas2024"));
    std::map<std::string, std::int64_t> linesPerVoucher;
    std::vector<std::string> before;
    {
        // Gives entries such as "E2024-01-20#3": type, date and line count, without the number.
        // They are sorted by date, former number and type, which is the order the new sequence
        // must follow, so this list can be compared directly with the one read by new number
        // afterwards.
        db::Statement st = company().prepare("SELECT Tipo, Fecha, count(*) FROM comd2024 GROUP BY "
                                             "Tipo, Fecha, Folio ORDER BY Fecha, Folio, Tipo");
        while (st.step())
            before.push_back(textOf(st.column(0)) + textOf(st.column(1)) + "#" +
                             textOf(st.column(2)));
    }
    const std::int64_t analysis = count("Analisis");

    std::vector<std::pair<int, int>> steps;
    const std::int64_t done = renumberAllVouchers(
        bd, user, 4, [&](int step, int total) { steps.emplace_back(step, total); });

    EXPECT_EQ(done, 8);
    EXPECT_EQ(headers(),
              (std::vector<std::string>{"E-4 2024-01-20", "T-5 2024-01-31", "T-6 2024-02-28",
                                        "E-7 2024-03-02", "I-8 2024-03-02", "I-9 2024-03-02",
                                        "I-10 2024-03-15", "T-11 2024-03-31"}));
    std::vector<std::string> after;
    {
        db::Statement st = company().prepare("SELECT Tipo, Fecha, count(*) FROM comd2024 GROUP BY "
                                             "Tipo, Fecha, Folio ORDER BY Folio");
        while (st.step())
            after.push_back(textOf(st.column(0)) + textOf(st.column(1)) + "#" +
                            textOf(st.column(2)));
    }
    EXPECT_EQ(after, before) << "each voucher keeps its lines, in the new order";
    EXPECT_EQ(sums("comd2024"), lineSums);
    EXPECT_EQ(textOf(company().scalar(
                  "SELECT sum(MarzoDebe) + sum(FebreroHaber) + sum(EneroDebe) FROM ctas2024")),
              chartBefore);
    EXPECT_EQ(count("Analisis"), analysis);
    // Finds analysis rows whose date, number and type match no header. The total count alone would
    // not notice a row that kept its old number.
    EXPECT_EQ(count("Analisis a", "NOT EXISTS (SELECT 1 FROM comc2024 c WHERE c.Fecha = a.Fecha "
                                  "AND c.Folio = a.Folio AND c.Tipo = a.Tipo)"),
              0);
    EXPECT_EQ(count("comd2024", "Folio < 4 OR Folio > 11"), 0);
    EXPECT_EQ(marked(5, 2024, 1), 5);
    EXPECT_EQ(marked(6, 2024, 2), 5);
    EXPECT_EQ(marked(11, 2024, 3), 10);
    EXPECT_EQ(marked(0), 5);
    EXPECT_EQ(marked(3, 2023, 1), 5);
    // No header, line or analysis row may end the run under a negative number.
    EXPECT_EQ(count("comc2024", "Folio < 0") + count("comd2024", "Folio < 0") +
                  count("Analisis", "Folio < 0"),
              0);
    ASSERT_FALSE(steps.empty());
    // The last progress report must say that all steps are done, so a progress bar driven by it
    // ends full. The number of steps is left open.
    EXPECT_EQ(steps.back().first, steps.back().second);
    EXPECT_EQ(lastAudit(), "Renumera Comprobantes desde 4");
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(VoucherRenumbering, AFailureHalfWayThroughTodosLeavesEveryTableAsItWas) {
    // The first two vouchers exchange numbers: I-2 of 2 March becomes 1 and I-1 of 3 March becomes
    // 2. T-4 becomes 3 and would take its five documents along.
    post(creditSale("I", 2, 2));
    post(creditSale("I", 1, 3));
    post(cashSale("T", 4, 31));
    storeDocuments(2024, 3, 4);
    // The last statement of the run refuses: every table but the analysis rows has moved.
    test_support::installFailingTrigger(company(), "falla", "BEFORE UPDATE", "Analisis",
                                        "NEW.Folio > 0", "falla");
    // The snapshot is taken after the trigger is installed and the documents are stored, so
    // whatever differs later comes from the run itself. The audit texts are counted separately
    // because everything() does not read them.
    const std::vector<std::string> before = everything();
    const std::size_t audits = book.auditTexts().size();
    EXPECT_ANY_THROW((void)renumberAllVouchers(bd, user, 1));
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(book.auditTexts().size(), audits);

    // With the trigger gone the same call must succeed from the same starting state. Had the
    // failed run left an open transaction or half-moved rows, this second run would show it.
    test_support::removeFailingTrigger(company(), "falla", "Analisis");
    EXPECT_EQ(renumberAllVouchers(bd, user, 1), 3) << "nothing of the failed run is left over";
    EXPECT_EQ(headers(),
              (std::vector<std::string>{"I-1 2024-03-02", "I-2 2024-03-03", "T-3 2024-03-31"}));
    EXPECT_EQ(marked(3, 2024, 3), 5);
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(VoucherRenumbering, OneVoucherMovesWithItsLinesAnalysisAndAudit) {
    post(creditSale("I", 1, 6));
    post(cashSale("E", 2, 6));
    EXPECT_TRUE(renumberVoucher(bd, user, keyOf("I", 1, 6), 2)) << "E-2 is of another type";
    EXPECT_EQ(headers(), (std::vector<std::string>{"E-2 2024-03-06", "I-2 2024-03-06"}));
    // The credit sale has three lines and one analysis row, and all of them must be found under
    // I-2. Type is part of the condition because E-2 has lines under the same number.
    EXPECT_EQ(count("comd2024", "Tipo = 'I' AND Folio = 2"), 3);
    EXPECT_EQ(count("Analisis", "Tipo = 'I' AND Folio = 2"), 1);
    EXPECT_EQ(lastAudit(), "Renumera Comprobante I 1 a 2 06/03/2024");
    EXPECT_TRUE(bookInvariantsHold(book));

    const std::size_t audits = book.auditTexts().size();
    // Asking for the number the voucher already has is no error: the call returns false and adds
    // no audit text.
    EXPECT_FALSE(renumberVoucher(bd, user, keyOf("I", 2, 6), 2)) << "the same number";
    EXPECT_EQ(book.auditTexts().size(), audits);
}

TEST_F(VoucherRenumbering, ACentralizationCarriesTheDocumentsOfItsMonthOnly) {
    post(cashSale("T", 9, 31));
    storeDocuments(2024, 3, 9); // centralized by T-9 of March
    storeDocuments(2024, 3, 9);
    storeDocuments(2024, 2, 9); // by a number 9 of February
    storeDocuments(2023, 3, 9); // of another year
    storeDocuments(2024, 3, 4); // by another voucher
    post(cashSale("T", 9, 28, 2));
    post(cashSale("T", 4, 20));
    // Of the 25 documents, ten match T-9 in year, month and mark, and they go to 12. The ten still
    // marked 9 belong to February 2024 and March 2023, and the five marked 4 are untouched.
    ASSERT_TRUE(renumberVoucher(bd, user, keyOf("T", 9, 31), 12));
    EXPECT_EQ(marked(12, 2024, 3), 10);
    EXPECT_EQ(marked(9), 10);
    EXPECT_EQ(marked(9, 2024, 2), 5);
    EXPECT_EQ(marked(4), 5);
    EXPECT_EQ(lastAudit(), "Renumera Comprobante T 9 a 12 31/03/2024");

    // An "I" voucher of the same number leaves the documents alone.
    post(cashSale("I", 4, 5));
    ASSERT_TRUE(renumberVoucher(bd, user, keyOf("I", 4, 5), 5));
    EXPECT_EQ(marked(4), 5);
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(VoucherRenumbering, ARefusedNumberChangesNothing) {
    post(creditSale("I", 1, 6));
    post(cashSale("I", 3, 2, 2));
    post(cashSale("E", 5, 6));
    // One refusal per case, with the numbering mode it runs under. The cases share one book, which
    // works because a refused call must leave it unchanged for the next.
    struct Case {
        std::string name;
        VoucherNumbering numbering;
        VoucherKey key;
        std::int64_t newFolio;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"taken in the year", VoucherNumbering::PerTypeAndYear, keyOf("I", 1, 6), 3,
         "Comprobante YA existe "},
        {"taken by another type, one sequence", VoucherNumbering::UniqueForYear, keyOf("I", 1, 6),
         5, "Comprobante YA existe "},
        {"beyond the largest number", VoucherNumbering::PerTypeAndYear, keyOf("I", 1, 6), 100000000,
         "Comprobante YA existe "},
        {"negative", VoucherNumbering::PerTypeAndYear, keyOf("I", 1, 6), -4,
         "Comprobante YA existe "},
        {"no new number", VoucherNumbering::PerTypeAndYear, keyOf("I", 1, 6), 0,
         "Debe ingresar valores "},
        {"no such voucher", VoucherNumbering::PerTypeAndYear, keyOf("I", 2, 6), 8,
         "Comprobante NO Existe"},
        {"wrong date", VoucherNumbering::PerTypeAndYear, keyOf("I", 1, 7), 8,
         "Comprobante NO Existe"},
    };
    const std::vector<std::string> before = everything();
    const std::size_t audits = book.auditTexts().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useNumbering(c.numbering);
        EXPECT_EQ(userErrorOf([&] { (void)renumberVoucher(bd, user, c.key, c.newFolio); }),
                  c.message);
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(book.auditTexts().size(), audits);
    }
    // Under monthly numbering February's I-3 does not hold the number in March.
    useNumbering(VoucherNumbering::MonthlyPerType);
    // The mode must be set again after the loop, whose last case left yearly numbering in force.
    // The number 3 refused in the first case is now accepted.
    EXPECT_TRUE(renumberVoucher(bd, user, keyOf("I", 1, 6), 3));
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(VoucherRenumbering, TodosRefusesAStartThatWouldPassTheLargestNumber) {
    post(cashSale("I", 1, 6));
    post(cashSale("I", 2, 6));
    const std::vector<std::string> before = everything();
    // Two vouchers starting at 99999999 would need 100000000, one past the limit. Starting at
    // 99999998 they take 99999998 and 99999999, which fits. The first refusal may carry any text
    // except the "(sin error)" marker.
    EXPECT_NE(userErrorOf([&] { (void)renumberAllVouchers(bd, user, 99999999); }), "(sin error)");
    EXPECT_EQ(userErrorOf([&] { (void)renumberAllVouchers(bd, user, 0); }),
              "Debe ingresar valores ");
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(renumberAllVouchers(bd, user, 99999998), 2) << "the last number itself is allowed";
}

TEST_F(VoucherRenumbering, WithoutTheModifyRightNothingIsRenumbered) {
    post(cashSale("I", 1, 6));
    // The vouchers are posted through the book and just the renumbering calls get the restricted
    // user, so a refusal here comes from the rights and not from missing data. Both entry points
    // are tried, since each has to check for itself.
    const common::CurrentUser cannotModify = userWithRights("1110");
    const std::vector<std::string> before = everything();
    EXPECT_NE(userErrorOf([&] { (void)renumberVoucher(bd, cannotModify, keyOf("I", 1, 6), 4); }),
              "(sin error)");
    EXPECT_NE(userErrorOf([&] { (void)renumberAllVouchers(bd, cannotModify, 4); }), "(sin error)");
    EXPECT_EQ(everything(), before);
}

TEST_F(VoucherRenumbering, TheCurrentNumberFindsTheEarliestVoucherCarryingIt) {
    // The latest voucher is posted first, so insertion order would give I-4 of the 9th. E and T
    // share the 3rd, and type order picks E. A number nobody carries gives an empty result instead
    // of an error.
    post(cashSale("I", 4, 9));
    post(cashSale("E", 4, 3));
    post(cashSale("T", 4, 3));
    EXPECT_EQ(findVoucherNumbered(bd, 4), keyOf("E", 4, 3));
    EXPECT_EQ(findVoucherNumbered(bd, 5), std::nullopt);
}

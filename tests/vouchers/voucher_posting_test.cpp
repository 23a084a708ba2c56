// Posting the working voucher into the year tables: what is stored, what is refused, and that a
// failure at any point leaves the stored book and the working voucher as they were.
#include "common/printing/line_printer.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "tests/support/book_fixture.h"
#include "tests/support/fake_windows.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_library.h"
#include "vouchers/voucher_posting.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace tesela;
using namespace tesela::vouchers;
using namespace tesela::store;
using namespace tesela::store::testing;
namespace fs = std::filesystem;

namespace {

// The spec is taken by value and returned, so the analysis is added to a copy. The document type
// is fixed as FACTURA; callers choose just the auxiliary and the document number.
LineSpec withAnalysis(LineSpec line, std::string auxiliary, double document) {
    line.analysis = AnalysisSpec{std::move(auxiliary), "FACTURA", document};
    return line;
}

// A sale on credit to the book's customer: receivable with its invoice, revenue and VAT.
VoucherSpec creditSale(std::int64_t folio, std::string description, double net, double invoice) {
    // The rate is 19%, so a net of 1000 gives 190 of VAT and a receivable of 1190. The debit is
    // built as net plus VAT and the two credits are those same parts, so the voucher balances for
    // the round amounts used here.
    const double vat = net * 0.19;
    return {"I",
            folio,
            5,
            std::move(description),
            {withAnalysis(debit("1.01.003", net + vat), kCustomer, invoice),
             credit("4.01.001", net), credit("2.01.002", vat)}};
}

} // namespace

// Fixture shared by the posting tests; its helpers read the tables directly, so expectations do
// not depend on the datasets that the posting itself uses.
class VoucherPosting : public BookTest {
protected:
    // The two working tables are looked up under the alias database and any other name under the
    // year database. A further working table must be added to this condition, or its rows would be
    // sought in the wrong place.
    std::int64_t count(std::string_view table) {
        const bool working = table == "ItConttr" || table == "tranalisis";
        return book.rowCount(working ? databases::kAlias : databases::kContabAnual, table);
    }
    // The column name is pasted into the SQL, so pass a literal column; type and number are bound.
    // The date is not part of the condition, so a test should not store the same type and number
    // under two dates.
    db::Value headerValue(const std::string& field, std::int64_t folio,
                          const std::string& tipo = "I") {
        return book.valueOf(databases::kContabAnual,
                            "SELECT " + field + " FROM comc2024 WHERE Tipo = ? AND Folio = ?",
                            {db::Value{tipo}, db::Value{static_cast<double>(folio)}});
    }
    // Fixed to March 2024, which fits vouchers that the book dates in its default month.
    fs::path monthFolder() const { return book.companyFolder() / "biblioteca" / "2024" / "202403"; }
};

// The plain successful posting, checked from every side: stored lines, analysis, header, audit
// entry, emptied working tables and the progress panel.
TEST_F(VoucherPosting, BalancedVoucherReplacesNothingElseAndLeavesAnEmptyWorkingVoucher) {
    RecordingPanel panel;
    book.writeWorkingVoucher(creditSale(12, "Venta Ferretería El Perno", 1000, 120));
    const PostOutcome outcome = postVoucher(bd, &panel);

    EXPECT_FALSE(outcome.libraryWarning);
    // Comparing whole vectors also proves that there are no extra lines. Numbering starts at 1,
    // and the lines carry the voucher's description because the specs give them none of their own.
    EXPECT_EQ(book.storedLines("I", 12),
              (std::vector<StoredLine>{{1, "1.01.003", "Venta Ferretería El Perno", 1190, 0},
                                       {2, "4.01.001", "Venta Ferretería El Perno", 0, 1000},
                                       {3, "2.01.002", "Venta Ferretería El Perno", 0, 190}}));
    EXPECT_EQ(count("Analisis"), 1);
    EXPECT_EQ(book.valueOf(databases::kContabilidad,
                           "SELECT Auxiliar || ' ' || TipoReferencia || ' ' || CAST(Referencia AS "
                           "INTEGER) || ' ' || CAST(Debe AS INTEGER) FROM Analisis WHERE Folio = "
                           "12 AND Linea = 1"),
              db::Value{std::string(kCustomer) + " FACTURA 120 1190"});
    EXPECT_EQ(headerValue("Glosa", 12), db::Value{"Venta Ferretería El Perno"});
    EXPECT_EQ(headerValue("Fecha", 12), db::Value{"2024-03-05"});
    // Zero marks a voucher posted outside centralization mode; the centralized test further down
    // expects 1 in the same column.
    EXPECT_EQ(headerValue("Centralizacion", 12), db::Value{std::int64_t{0}});
    // The entry date differs from the voucher's own date of the 5th, so swapping the two columns
    // would show here.
    EXPECT_EQ(headerValue("FechaIngreso", 12), db::Value{"2024-03-15"});
    EXPECT_EQ(book.auditTexts().back(), "Actualiza  COMPROBANTE I 12 05/03/2024");

    EXPECT_EQ(count("ItConttr"), 0);
    EXPECT_EQ(count("tranalisis"), 0);
    EXPECT_TRUE(bd.TRContables().isEmpty()) << "the grid's dataset sees the emptied table";

    EXPECT_EQ(panel.caption, "Actualizado Comprobante");
    EXPECT_EQ(panel.position, panel.maximum) << "one step per row deleted, stored and emptied";
    EXPECT_FALSE(panel.open);
    EXPECT_FALSE(voucherBook(bd).centralizationMode());
}

// The grid may hold a row that was never posted. One with content must count as part of the
// voucher, while an untouched one must not become a stored line.
TEST_F(VoucherPosting, APendingLineIsPostedFirstAndABlankOneDropped) {
    FakeVoucherWindow window;
    // The book is handed a pointer to a local object, so it has to be detached again before the
    // test ends.
    voucherBook(bd).setVoucherWindow(&window);
    book.writeWorkingVoucher({"I", 2, 5, "Venta", {debit("1.01.001", 500)}});
    db::Table& lines = bd.TRContables();
    // The credit is left in the dataset without a post call. The table itself holds just the debit
    // of 500, so the voucher balances only if the posting takes in this pending row first.
    lines.append();
    lines.field("Cuenta").setAsString("4.01.001");
    lines.field("Haber").setAsFloat(500);
    EXPECT_FALSE(postVoucher(bd).libraryWarning);
    EXPECT_EQ(book.storedLines("I", 2).size(), 2u);

    book.writeWorkingVoucher(
        {"I", 3, 5, "Venta", {debit("1.01.001", 500), credit("4.01.001", 500)}});
    lines.append(); // the grid's new row, left untouched
    EXPECT_FALSE(postVoucher(bd).libraryWarning);
    EXPECT_EQ(book.storedLines("I", 3).size(), 2u);
    // The window dies with this scope while the book's data module belongs to the fixture and
    // lives on; a pointer left behind would dangle.
    voucherBook(bd).setVoucherWindow(nullptr);
}

// Covers a difference in each direction and one large enough to need thousands separators.
TEST_F(VoucherPosting, UnbalancedVoucherIsRefusedWithItsDifferenceAndNothingChanges) {
    struct Case {
        double debe;
        double haber;
        std::string difference;
    };
    // The difference is debit minus credit: 1100000 - 99999 = 1000001, shown as 1.000.001 with
    // dots, and 99999 - 100000 = -1, which keeps its sign.
    const std::vector<Case> cases = {
        {100000, 99999, "1"}, {1100000, 99999, "1.000.001"}, {99999, 100000, "-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difference);
        book.writeWorkingVoucher(
            {"E", 3, 6, "Pago", {debit("2.01.001", c.debe), credit("1.01.001", c.haber)}});
        const auto linesBefore = count("ItConttr");
        EXPECT_EQ(userErrorOf([&] { (void)postVoucher(bd); }),
                  "Comprobante descuadrado. Monto Total Debe - Total Haber deben ser iguales\n\r "
                  "Diferencia " +
                      c.difference);
        EXPECT_EQ(count("comc2024"), 0);
        EXPECT_EQ(count("comd2024"), 0);
        EXPECT_EQ(count("ItConttr"), linesBefore) << "the voucher stays on screen";
        // A refused voucher must not reach the library either, so not even its top folder is
        // created.
        EXPECT_FALSE(fs::exists(book.companyFolder() / "biblioteca"));
        // The refused lines stay in the working tables by design, so they are cleared here to let
        // the next case start from an empty voucher.
        bd.recreateWorkingTables();
    }
}

// Voucher 7 is posted twice and voucher 8 once on the same day and with the same type, so a
// deletion that is too narrow leaves old rows of 7 behind and one that is too wide damages 8.
TEST_F(VoucherPosting, ReplacesTheStoredLinesAnalysisAndHeaderOfTheSameVoucherOnly) {
    (void)book.postVoucher(creditSale(7, "Venta original", 1000, 120));
    (void)book.postVoucher(creditSale(8, "Otra venta", 500, 121));

    // The voucher is modified: two lines, another invoice, another description.
    bd.recreateWorkingTables();
    // It has two lines where the stored voucher has three, so an old third line that was
    // overwritten by number instead of deleted would still be there and fail the comparison.
    VoucherSpec modified{
        "I",
        7,
        5,
        "Venta corregida",
        {withAnalysis(debit("1.01.003", 2000), kCustomer, 130), credit("4.01.001", 2000)}};
    EXPECT_FALSE(book.postVoucher(modified).libraryWarning);

    EXPECT_EQ(book.storedLines("I", 7),
              (std::vector<StoredLine>{{1, "1.01.003", "Venta corregida", 2000, 0},
                                       {2, "4.01.001", "Venta corregida", 0, 2000}}));
    // This count and the next work together: one row with invoice 130 and one row in total mean
    // that the row of invoice 120 is gone.
    EXPECT_EQ(book.valueOf(databases::kContabilidad,
                           "SELECT count(*) FROM Analisis WHERE Folio = 7 AND Referencia = 130"),
              db::Value{std::int64_t{1}});
    EXPECT_EQ(
        book.valueOf(databases::kContabilidad, "SELECT count(*) FROM Analisis WHERE Folio = 7"),
        db::Value{std::int64_t{1}});
    EXPECT_EQ(
        book.valueOf(databases::kContabAnual, "SELECT count(*) FROM comc2024 WHERE Folio = 7"),
        db::Value{std::int64_t{1}});
    EXPECT_EQ(headerValue("Glosa", 7), db::Value{"Venta corregida"});
    EXPECT_EQ(book.storedLines("I", 8).size(), 3u) << "the other voucher of the day is untouched";
    EXPECT_EQ(
        book.valueOf(databases::kContabilidad, "SELECT Referencia FROM Analisis WHERE Folio = 8"),
        db::Value{121.0});
}

// Forces the failure late, after the old voucher has been replaced and new lines written, so that
// passing requires a real rollback and not just an early check.
TEST_F(VoucherPosting, DuplicateHeaderRollsEverythingBackAndKeepsTheWorkingVoucher) {
    (void)book.postVoucher(creditSale(4, "Venta original", 1000, 120));
    // Snapshots taken before the failing attempt; the voucher and the audit trail must equal them
    // afterwards.
    const auto storedBefore = book.storedLines("I", 4);
    const auto auditBefore = book.auditTexts();

    // Another writer stores the header of the voucher while its lines are being written.
    db::Connection& company = book.session().database(databases::kContabAnual).connection();
    // PostgreSQL triggers need a separate function, while the other branch can hold the statements
    // in the trigger itself. Both do the same work.
    if (company.onPostgres()) {
        // The trigger fires once per stored line, and this voucher has two. Ignoring the conflict
        // keeps the second firing from failing inside the trigger, so the duplicate is met by the
        // posting's own header insert. This relies on lines being written before the header; in
        // the opposite order the trigger would find the header present and nothing would fail.
        company.execute("CREATE FUNCTION other_writer_posts() RETURNS trigger LANGUAGE plpgsql "
                        "AS $$ BEGIN INSERT INTO comc2024 (Fecha, Folio, Tipo, Glosa) VALUES "
                        "(NEW.Fecha, NEW.Folio, NEW.Tipo, 'otro programa') ON CONFLICT DO "
                        "NOTHING; RETURN NEW; END $$");
        company.execute("CREATE TRIGGER other_writer AFTER INSERT ON comd2024 FOR EACH ROW "
                        "EXECUTE FUNCTION other_writer_posts()");
    } else {
        company.execute("CREATE TRIGGER other_writer AFTER INSERT ON comd2024 BEGIN "
                        "INSERT OR IGNORE INTO comc2024 (Fecha, Folio, Tipo, Glosa) "
                        "VALUES (NEW.Fecha, NEW.Folio, NEW.Tipo, 'otro programa'); END");
    }

    bd.recreateWorkingTables();
    // Amount, invoice and description all differ from the stored voucher, so any row that survived
    // the rollback would be recognisable.
    book.writeWorkingVoucher(
        {"I",
         4,
         5,
         "Venta corregida",
         {withAnalysis(debit("1.01.003", 50), kCustomer, 999), credit("4.01.001", 50)}});
    // Switched on so that the check below can show that a failed posting also ends the mode.
    voucherBook(bd).setCentralizationMode(true);
    EXPECT_EQ(userErrorOf([&] { (void)postVoucher(bd); }), "Comprobante Duplicado");

    EXPECT_EQ(book.storedLines("I", 4), storedBefore);
    EXPECT_EQ(headerValue("Glosa", 4), db::Value{"Venta original"});
    // Again a pair of counts: the original invoice 120 is back, and no row of invoice 999 stands
    // beside it.
    EXPECT_EQ(book.valueOf(databases::kContabilidad,
                           "SELECT count(*) FROM Analisis WHERE Folio = 4 AND Referencia = 120"),
              db::Value{std::int64_t{1}});
    EXPECT_EQ(
        book.valueOf(databases::kContabilidad, "SELECT count(*) FROM Analisis WHERE Folio = 4"),
        db::Value{std::int64_t{1}});
    EXPECT_EQ(book.auditTexts(), auditBefore);
    EXPECT_EQ(count("ItConttr"), 2) << "the user loses nothing";
    EXPECT_EQ(count("tranalisis"), 1);
    EXPECT_FALSE(voucherBook(bd).centralizationMode());
    // An open transaction would draw later writes on this connection into the failed posting.
    EXPECT_FALSE(company.inTransaction());

    // The module's own views show the stored state, not the rolled-back rows.
    db::Table& lines = bd.ItContables();
    // Giving the same date, number and type as both ends narrows the dataset to one voucher. It
    // must show the three original lines, not the two of the failed attempt.
    lines.setRange({db::Value{"2024-03-05"}, db::Value{4.0}, db::Value{"I"}},
                   {db::Value{"2024-03-05"}, db::Value{4.0}, db::Value{"I"}});
    EXPECT_EQ(lines.recordCount(), 3);
    // The dataset is shared through the data module, so the range is lifted again.
    lines.cancelRange();
}

// The callback runs inside the posting's transaction. The first half shows its writes being kept
// with the voucher, the second shows an error raised in it undoing the voucher.
TEST_F(VoucherPosting, TheCallersWritesCommitWithTheVoucherOrRollItBack) {
    db::Connection& company = book.session().database(databases::kContabAnual).connection();
    PostRequest request;
    // Starts at a number that is not the voucher's, so a callback that never ran fails the later
    // check.
    std::int64_t seen = 0;
    request.beforeCommit = [&](std::int64_t folio) {
        seen = folio;
        EXPECT_TRUE(company.inTransaction());
        // The update finds rows only if the analysis of voucher 6 has already been written on this
        // connection; the check for Procesado = 1 depends on that order.
        company.execute("UPDATE Analisis SET Procesado = 1 WHERE Folio = 6");
    };
    book.writeWorkingVoucher(creditSale(6, "Venta", 1000, 120));
    (void)postVoucher(bd, request);
    EXPECT_EQ(seen, 6) << "the final number";
    EXPECT_EQ(
        book.valueOf(databases::kContabilidad, "SELECT Procesado FROM Analisis WHERE Folio = 6"),
        db::Value{1.0});

    const auto auditBefore = book.auditTexts();
    // The write comes before the error on purpose, so there is pending work of the caller at the
    // moment of failure. The message must reach the user unchanged.
    request.beforeCommit = [&](std::int64_t) {
        company.execute("UPDATE Analisis SET Procesado = 2 WHERE Folio = 7");
        common::raiseUserError("Documentos centralizados por otro usuario");
    };
    book.writeWorkingVoucher(creditSale(7, "Otra venta", 500, 121));
    // Counted after the voucher is written and before the attempt, so it is the number of lines
    // the failed posting must leave.
    const auto working = count("ItConttr");
    EXPECT_EQ(userErrorOf([&] { (void)postVoucher(bd, request); }),
              "Documentos centralizados por otro usuario");
    EXPECT_TRUE(book.storedLines("I", 7).empty()) << "nothing of the voucher stays";
    EXPECT_EQ(book.auditTexts(), auditBefore);
    EXPECT_EQ(count("ItConttr"), working) << "the working voucher is kept";
}

// The lines were written for number 5 and the current voucher then says 6. The message names the
// first line that does not match and the voucher it was expected to belong to.
TEST_F(VoucherPosting, LinesOfAnotherVoucherAreRefusedBeforeAnythingIsStored) {
    book.writeWorkingVoucher(creditSale(5, "Venta", 1000, 120));
    voucherBook(bd).currentVoucher().folio = 6; // the window changed the number under the lines
    EXPECT_EQ(userErrorOf([&] { (void)postVoucher(bd); }),
              "Línea 1 no pertenece al comprobante I 6");
    EXPECT_EQ(count("comd2024"), 0);
    EXPECT_EQ(count("ItConttr"), 3);
}

TEST_F(VoucherPosting, AmountsAreStoredInWholePesosRoundedHalfToEven) {
    // Lines written past the rules (as an import might) are rounded when posted.
    book.writeWorkingVoucher({"T", 2, 8, "Traspaso", {}});
    db::Connection& working = book.session().database(databases::kAlias).connection();
    // Pairs of typed and stored amount. Rounding halves up would give 101, 102 and 3, so the first
    // and last pair tell the two methods apart. These halves are exact in binary, so the ties are
    // real.
    const std::vector<std::pair<double, double>> amounts = {{100.5, 100}, {101.5, 102}, {2.5, 2}};
    double line = 0;
    for (const auto& [typed, stored] : amounts) {
        // The debit keeps its fraction while the matching credit is already whole: 204.5 against
        // 204 in total. The posting succeeds only if that half peso, which rounding removes, is
        // not treated as an imbalance.
        working.execute("INSERT INTO ItConttr (Fecha, Folio, Tipo, Linea, Cuenta, Debe, Haber) "
                        "VALUES ('2024-03-08', 2, 'T', ?, '1.01.001', ?, 0)",
                        {db::Value{++line}, db::Value{typed}});
        working.execute("INSERT INTO ItConttr (Fecha, Folio, Tipo, Linea, Cuenta, Debe, Haber) "
                        "VALUES ('2024-03-08', 2, 'T', ?, '1.02.001', 0, ?)",
                        {db::Value{++line}, db::Value{stored}});
    }
    // The rows went in by SQL, behind the dataset's back, so it must reread the table before the
    // posting uses it.
    bd.TRContables().refresh();
    EXPECT_FALSE(postVoucher(bd).libraryWarning);
    const auto lines = book.storedLines("T", 2);
    ASSERT_EQ(lines.size(), 6u);
    // Debits and credits alternate, so the debit of pair i is at index 2 * i: 0, 2 and 4.
    for (std::size_t i = 0; i < amounts.size(); ++i)
        EXPECT_EQ(lines[2 * i].debe, amounts[i].second) << amounts[i].first;
}

TEST_F(VoucherPosting, LibraryCopyOfAHostileDescriptionStaysInsideTheMonthFolder) {
    const PostOutcome outcome = book.postVoucher(creditSale(7, "../../x/y:z\n", 1000, 120));
    // The rest reads the copy back, so the test stops here without one. The warning is
    // dereferenced only when the assertion fails, that is, when it has a value.
    ASSERT_FALSE(outcome.libraryWarning) << *outcome.libraryWarning;

    // Slashes, the colon and the line break each become a hyphen, so the text can no longer act as
    // a path. The number is padded to six digits and the day to two.
    const std::string name = "I 000007 Dia 05 ..-..-x-y-z-";
    EXPECT_EQ(libraryNames(book.session(), monthFolder()),
              (std::vector<std::string>{name, "Z" + name}));
    // One read by the plain name returns both the lines and the analysis, although the copy takes
    // two names in the folder.
    const LibraryCopy copy = readLibraryCopy(book.session(), monthFolder(), name);
    EXPECT_EQ(copy.lines.number(0, copy.lines.column("Debe")), 1190.0);
    EXPECT_EQ(copy.analysis.number(0, copy.analysis.column("Referencia")), 120.0);

    // Walks the whole root, not just the month folder, so a directory created higher up would be
    // found. Iteration order is unspecified, hence the sort, and generic_string gives forward
    // slashes on any platform.
    std::vector<std::string> created;
    for (const auto& entry : fs::recursive_directory_iterator(book.root()))
        if (entry.is_directory())
            created.push_back(fs::relative(entry.path(), book.root()).generic_string());
    std::sort(created.begin(), created.end());
    EXPECT_EQ(created, (std::vector<std::string>{
                           "empresas", "empresas/EMP1", "empresas/EMP1/biblioteca",
                           "empresas/EMP1/biblioteca/2024", "empresas/EMP1/biblioteca/2024/202403",
                           "transacciones", "transacciones/SUPERVISOR"}));
}

TEST_F(VoucherPosting, AFailedLibraryCopyIsReportedButTheVoucherStaysStored) {
    // An ordinary file takes the name that the library folder needs, so the directory cannot be
    // created. The temporary stream closes at the end of the statement, before the posting starts.
    std::ofstream(book.companyFolder() / "biblioteca") << "not a folder";
    const PostOutcome outcome = book.postVoucher(creditSale(9, "Venta", 1000, 120));

    ASSERT_TRUE(outcome.libraryWarning);
    EXPECT_EQ(*outcome.libraryWarning,
              "El comprobante quedó actualizado, pero no se pudo copiar a la biblioteca: No se "
              "pudo crear el directorio " +
                  (book.companyFolder() / "biblioteca").string());
    // The copy is an extra after the voucher is stored: its failure yields a warning, while the
    // stored lines and the emptied working tables are the same as after a full success.
    EXPECT_EQ(book.storedLines("I", 9).size(), 3u);
    EXPECT_EQ(count("ItConttr"), 0);
    EXPECT_EQ(count("tranalisis"), 0);
}

TEST_F(VoucherPosting, WithoutTheLibraryOptionNoCopyIsMade) {
    store::DataModuleSettings settings = bookSettings();
    // The other settings stay as the fixture has them. A missing warning alone could also mean a
    // successful copy, so the folder is checked as well.
    settings.libraryBackup = false;
    bd.setSettings(settings);
    EXPECT_FALSE(book.postVoucher(creditSale(9, "Venta", 1000, 120)).libraryWarning);
    EXPECT_FALSE(fs::exists(book.companyFolder() / "biblioteca"));
}

// Centralization mode: vouchers generated from documents.
class CentralizedPosting : public VoucherPosting {
protected:
    // Gives the voucher book a printer whose finished jobs land in sink, where a test can read the
    // pages.
    CentralizedPosting()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}) {
        voucherBook(bd).setLinePrinter(&printer);
    }

    // Declaration order is construction order: engine is built on sink, and printer on engine and
    // progress. Moving a member up would hand it an object not yet constructed.
    report::JobCollector sink;
    report::ReportPrinter engine;
    common::SilentProgress progress;
    common::LinePrinter printer;
};

// A panel is passed in although none should appear, so an empty caption proves that the mode
// suppresses it.
TEST_F(CentralizedPosting, IsMarkedWithoutAuditEntryOrProgressPanel) {
    RecordingPanel panel;
    const auto auditBefore = book.auditTexts();
    book.writeWorkingVoucher(creditSale(20, "Centralización ventas marzo", 1000, 120));
    // The posting switches the mode off when it ends, so it has to be set again before each
    // centralized voucher.
    voucherBook(bd).setCentralizationMode(true);
    EXPECT_FALSE(postVoucher(bd, &panel).libraryWarning);

    EXPECT_EQ(headerValue("Centralizacion", 20), db::Value{std::int64_t{1}});
    EXPECT_EQ(book.auditTexts(), auditBefore);
    EXPECT_TRUE(panel.caption.empty());
    EXPECT_FALSE(voucherBook(bd).centralizationMode());
}

// Outside the mode an imbalance is only reported as an error; here the voucher is also printed,
// with its difference of 1010 - 1000 = 10, and the message has a different wording.
TEST_F(CentralizedPosting, AnImbalanceIsPrintedRefusedAndEndsCentralizationMode) {
    book.writeWorkingVoucher({"T",
                              21,
                              31,
                              "Centralización compras",
                              {debit("3.01.001", 1010), credit("2.01.001", 1000)}});
    voucherBook(bd).setCentralizationMode(true);
    EXPECT_EQ(userErrorOf([&] { (void)postVoucher(bd); }),
              "Comprobante descuadrado. No será centralizado ");
    EXPECT_FALSE(voucherBook(bd).centralizationMode());
    EXPECT_EQ(count("comc2024"), 0);

    // The next line takes the first job, so the test must stop if nothing was printed.
    ASSERT_EQ(sink.jobs.size(), 1u);
    const report::Page& page = sink.jobs.front().pages.front();
    EXPECT_NE(page.findText("C O M P R O B A N T E  C O N T A B L E"), nullptr);
    EXPECT_NE(page.findText("Comprobante descuadrado. Difererencia 10"), nullptr);
    EXPECT_NE(page.findText("1.010"), nullptr);
}

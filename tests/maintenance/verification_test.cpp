// The checks of "Verifica la Información" on a damaged copy of the test book: what each lists,
// repairs and deletes, the question about deletions nobody ticked, the rebuild of centralization
// analysis against what centralization itself wrote, and an error half way leaving nothing.
#include "maintenance/verification.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/window_hooks.h"
#include "taxdocs/centralization.h"
#include "tests/support/book_invariants.h"
#include "tests/taxdocs/centralization_fixture.h"

#include <stdexcept>

namespace tesela::maintenance {
namespace {

using namespace taxdocs::testing;
using store::VoucherNumbering;
using taxdocs::CentralizationRun;
using taxdocs::CentralizedBook;
using Lines = std::vector<std::string>;

// The expected listings rely on these accounts being in the test book's chart: an account that is
// not there, such as 9.99.999, adds a NO EXISTE line of its own to the voucher check.
constexpr const char* kCashAccount = "1.01.001";
constexpr const char* kCustomers = "1.01.003";
constexpr const char* kSalesAccount = "4.01.001";

// One row of comd2024 to be. A test fills the debit or the credit and leaves the other at zero,
// but nothing here demands it, so an unbalanced voucher can be written just as easily.
struct Line {
    std::string cuenta;
    double debe = 0;
    double haber = 0;
};

// The helpers are public because the damage lambdas of the parameterized cases are not members:
// they receive a VerificationTest& and call header, lines and analysisRow on it from outside.
class VerificationTest : public ::testing::Test, public CentralizationBook {
public:
    // Writes the voucher header by plain SQL instead of posting a voucher, so that a header can
    // exist without lines. The centralization flag is stored as 1 or 0, and it changes how the
    // checks treat the voucher's analysis.
    void header(const std::string& tipo, double folio, const std::string& fecha,
                bool centralization = false, const std::string& glosa = "Glosa") {
        year().execute("INSERT INTO comc2024 (Fecha, Folio, Tipo, Centralizacion, Glosa) VALUES "
                       "(?, ?, ?, ?, ?)",
                       {db::Value{fecha}, db::Value{folio}, db::Value{tipo},
                        db::Value{std::int64_t{centralization ? 1 : 0}}, db::Value{glosa}});
    }
    // Writes voucher lines without asking for a header or a balance. Linea restarts at 1 on each
    // call, so a second call for the same voucher would repeat its line numbers; pass all rows of
    // a voucher at once.
    void lines(const std::string& tipo, double folio, const std::string& fecha,
               const std::vector<Line>& rows) {
        double linea = 0;
        for (const Line& l : rows)
            year().execute("INSERT INTO comd2024 (Fecha, Folio, Tipo, Linea, Cuenta, Debe, Haber) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)",
                           {db::Value{fecha}, db::Value{folio}, db::Value{tipo}, db::Value{++linea},
                            db::Value{l.cuenta}, db::Value{l.debe}, db::Value{l.haber}});
    }
    // An ordinary row pairs with the voucher line of the same number, while the centralization
    // rows of these tests carry a number past the voucher's last line and a description starting
    // with "Centralización". The voucher date also serves as reference and due date, so no date
    // needs repair unless a test inserts its row by hand.
    void analysisRow(const std::string& tipo, double folio, const std::string& fecha, double linea,
                     const std::string& cuenta, double debe, double haber,
                     const std::string& tipoAuxiliar = "CLIENTES",
                     const std::string& descripcion = "Detalle",
                     const std::string& auxiliar = kCustomerRut) {
        year().execute(
            "INSERT INTO Analisis (Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, TipoAuxiliar, "
            "Auxiliar, Debe, Haber, FechaReferencia, FechaVencimiento) VALUES (?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?)",
            {db::Value{fecha}, db::Value{folio}, db::Value{tipo}, db::Value{linea},
             db::Value{cuenta}, db::Value{descripcion}, db::Value{tipoAuxiliar},
             db::Value{auxiliar}, db::Value{debe}, db::Value{haber}, db::Value{fecha},
             db::Value{fecha}});
    }
    double value(const std::string& sql, const std::vector<db::Value>& params = {}) {
        return numberOf(year().scalar(sql, params));
    }
    // An empty audit log gives an empty text, so a check that wrote no audit fails the comparison
    // instead of reading the last element of an empty vector.
    std::string lastAudit() {
        const auto texts = book.auditTexts();
        return texts.empty() ? std::string() : texts.back();
    }
    // Every row of the tables a check may change, as one text.
    std::string digest() {
        // Two digests are equal only when the rows read back the same, so comparing one from
        // before a check with one from after shows whether a rollback was complete. Sorting by the
        // first four columns keeps the storage order of the rows out of the comparison.
        std::string out;
        for (const char* table : {"comd2024", "Analisis", "FacVentas", "facVentasIt",
                                  "TabAuxiliares", "bolhonorarios"}) {
            db::Statement st =
                year().prepare(std::string("SELECT * FROM ") + table + " ORDER BY 1, 2, 3, 4");
            while (st.step())
                for (int i = 0; i < st.columnCount(); ++i)
                    out += db::toDebugString(st.column(i)) + "|";
            out += "\n";
        }
        return out;
    }
};

// A damaged year: amounts with centavos, an unbalanced voucher with an account that is not in
// the chart, a header without lines and lines without their header in and out of the year.
class DamagedVouchersTest : public VerificationTest {
protected:
    DamagedVouchersTest() {
        // Both amounts lie exactly between two whole numbers. Half to even turns 100.5 into 100
        // and 101.5 into 102; rounding halves up would give 101 and 102, so voucher 1 is the one
        // that tells the two rules apart. Debit and credit carry the same half, so both vouchers
        // still balance after rounding.
        header("I", 1, "2024-03-01");
        lines("I", 1, "2024-03-01", {{kCashAccount, 100.5, 0}, {kSalesAccount, 0, 100.5}});
        header("I", 2, "2024-03-02");
        lines("I", 2, "2024-03-02", {{kCashAccount, 101.5, 0}, {kSalesAccount, 0, 101.5}});
        // Two faults in one voucher: debit 50 against credit 40, and an account missing from the
        // chart. The check has to report both, on separate lines.
        header("E", 3, "2024-03-03");
        lines("E", 3, "2024-03-03", {{kCashAccount, 50, 0}, {"9.99.999", 0, 40}});
        header("T", 4, "2024-03-04");
        // Neither folio 9 nor folio 8 has a header. Only the date differs: the first falls in 2024
        // and is to be deleted, the second on the last day of 2023 and must be left alone.
        lines("I", 9, "2024-03-09", {{kCashAccount, 10, 0}});
        lines("I", 8, "2023-12-31", {{kCashAccount, 10, 0}});
    }
};

TEST_F(DamagedVouchersTest, VoucherCheckRoundsHalvesToEvenListsAndDeletesOrphansOfTheYear) {
    std::vector<std::string> asked;
    // The third argument is the question about deletions. It receives just the lines about
    // deletions, not the whole listing, and its answer decides whether the check is kept; here the
    // lines are stored for the comparison below and the answer is yes.
    Verification v(bd, nullptr, [&](const std::vector<std::string>& lines) {
        asked = lines;
        return true;
    });
    const CheckResult result = v.checkVouchers();
    // The order is part of the expectation: unknown accounts, unbalanced vouchers, headers without
    // lines, deletions, then the closing FIN. The rounded amounts of folios 1 and 2 are repaired
    // without a line in the list.
    EXPECT_EQ(result.lines, (Lines{"03/03/2024  3  E  Cuenta : 9.99.999  NO EXISTE ",
                                   "E3  03/03/2024  Comprobante descuadrado ",
                                   "T4  04/03/2024  Comprobante Sin Líneas ",
                                   "09/03/2024  9  I    Linea eliminada ", "FIN"}));
    EXPECT_EQ(asked, (Lines{"09/03/2024  9  I    Linea eliminada "}));
    EXPECT_EQ(value("SELECT Debe FROM comd2024 WHERE Folio = 1 AND Linea = 1"), 100);
    EXPECT_EQ(value("SELECT Haber FROM comd2024 WHERE Folio = 2 AND Linea = 2"), 102);
    EXPECT_EQ(value("SELECT count(*) FROM comd2024 WHERE Folio = 9"), 0);
    EXPECT_EQ(value("SELECT count(*) FROM comd2024 WHERE Folio = 8"), 1) << "not of the year";
    // The four repairs are the four rounded amounts, one on each line of folios 1 and 2; the one
    // deletion is the line of folio 9. The unknown account, the unbalanced voucher and the empty
    // header are listed but count as neither.
    EXPECT_EQ(lastAudit(), "Verifica Comprobante: 4 reparaciones, 1 eliminaciones");
}

TEST_F(DamagedVouchersTest, RefusedDeletionsRollTheWholeCheckBack) {
    const std::string before = digest();
    // Answering no is not an error: the check returns normally with declined set. The digest has
    // to match in full, so the rounding of the halves is undone together with the refused
    // deletion.
    Verification v(bd, nullptr, [](const std::vector<std::string>&) { return false; });
    const CheckResult result = v.checkVouchers();
    EXPECT_TRUE(result.declined);
    EXPECT_EQ(digest(), before);
}

TEST_F(VerificationTest, AfterTheRepairsTheBookHolds) {
    using store::testing::credit;
    using store::testing::debit;
    // This voucher is posted through the normal path, with its analysis, so the book starts out
    // consistent and whatever is wrong later comes from the three damages below.
    store::testing::LineSpec customer = debit(kCustomers, 1190);
    customer.analysis = store::testing::AnalysisSpec{kCustomerRut, "FACTURA", 1};
    // The folio is asserted because the damage below uses folios 4 and 5 and counts on them having
    // no voucher.
    ASSERT_EQ(book.postVoucher({"I", 1, 5, "Venta", {customer, credit(kSalesAccount, 1190)}}).folio,
              1);
    // Breaks the posted row in two ways: 1000 no longer matches the 1190 of its line, and the
    // account is no longer that of the line. There is no WHERE, so this has to run before the next
    // analysis row is added.
    year().execute("UPDATE Analisis SET Debe = 1000, Cuenta = ?",
                   {db::Value{std::string(kSalesAccount)}});
    // An analysis row for a voucher that does not exist, and below it a voucher line without a
    // header: one orphan on each side.
    analysisRow("I", 4, "2024-03-05", 1, kCustomers, 10, 0);
    lines("I", 5, "2024-03-06", {{kCashAccount, 10, 0}});
    Verification v(bd);
    // The three checks run one after the other on the same book, and only their combined result is
    // tested. The last one gets true because without the tick it would list the orphan row of
    // folio 4 but keep it.
    v.checkVouchers();
    v.checkLinesAgainstAnalysis();
    v.checkAnalysisAgainstVouchers(true);
    EXPECT_TRUE(store::testing::bookInvariantsHold(book));
}

// Stands in for the progress window in order to break a check in the middle: the check reports its
// progress through step(), and the chosen step throws.
class FailingPanel : public store::ProgressPanel {
public:
    explicit FailingPanel(int failAt) : failAt_(failAt) {}
    void begin(std::string_view, int) override {}
    void step() override {
        // The counter is never reset, not even by begin(), and the comparison is for equality, so
        // a panel throws once in its life. A second check run on the same panel would go through
        // undisturbed.
        if (++steps_ == failAt_)
            throw std::runtime_error("disco lleno");
    }
    void end() override {}

private:
    int failAt_;
    int steps_ = 0;
};

TEST_F(DamagedVouchersTest, AnErrorHalfWayLeavesNothingChanged) {
    // The analysis checks need work of their own here. These rows belong to vouchers 1 and 2, have
    // zero on both sides and carry the old stock type, so there is something to delete or retype,
    // and more than one row to step through.
    analysisRow("I", 1, "2024-03-01", 1, kCustomers, 0, 0, "EXISTENCIA");
    analysisRow("I", 2, "2024-03-02", 1, kCustomers, 0, 0, "EXISTENCIA");
    const std::string before = digest();
    // The digest does not cover the audit log, so the number of audit texts is kept beside it: a
    // check that fails must not leave a record of having run.
    const auto audits = book.auditTexts().size();
    using Check = std::function<CheckResult(Verification&)>;
    // The names only label a failure through SCOPED_TRACE. The checks can share one damaged year
    // because each must leave it as it found it, which the digest comparison at the end of each
    // round confirms before the next one starts.
    const std::vector<std::pair<const char*, Check>> checks = {
        {"Comprobante",
         [](Verification& v) {
             return v.checkVouchers();
         }},
        {"Sus Análisis",
         [](Verification& v) {
             return v.checkLinesAgainstAnalysis();
         }},
        {"Ver sus Comprobantes",
         [](Verification& v) {
             return v.checkAnalysisAgainstVouchers(true);
         }},
        {"Auxiliares", [](Verification& v) {
             return v.checkAuxiliaries();
         }}};
    for (const auto& [name, check] : checks) {
        SCOPED_TRACE(name);
        // Failing at the second step rather than the first lets the check get past some of its
        // work, so the comparison that follows tests an undo and not merely an early exit. Panel
        // and Verification are new in each round because the step counter does not start over.
        FailingPanel panel(2);
        Verification v(bd, &panel);
        // The panel's exception has to reach the caller; a check that caught it and returned a
        // result would fail here even if the data were intact.
        EXPECT_THROW(check(v), std::runtime_error);
        EXPECT_EQ(digest(), before);
        EXPECT_EQ(book.auditTexts().size(), audits);
    }
}

TEST_F(VerificationTest, LinesAgainstAnalysis) {
    header("I", 1, "2024-03-05");
    lines("I", 1, "2024-03-05",
          {{kCustomers, 500, 0}, {kCustomers, 300, 0}, {kSalesAccount, 0, 800}});
    analysisRow("I", 1, "2024-03-05", 1, kSalesAccount, 450, 0, "PROVEEDORES");
    // A voucher flagged as centralization: its customer line has no analysis row either, yet the
    // expected list has no "Sin Analisis" for it.
    header("T", 2, "2024-03-06", true, "Centralización Ventas 06/03/2024");
    lines("T", 2, "2024-03-06", {{kCustomers, 70, 0}, {kSalesAccount, 0, 70}});
    lines("I", 7, "2024-03-07", {{kCashAccount, 5, 0}});
    const CheckResult result = Verification(bd).checkLinesAgainstAnalysis();
    // The wrong account of the analysis row gets no line in the list. It is corrected without a
    // word, which is why the row is looked up by account afterwards.
    EXPECT_EQ(result.lines,
              (Lines{"05/03/2024  I  1   Debe Com 500   Debe Ana 450",
                     "05/03/2024  I  1 TipoAuxiliar distinto : CLIENTES   PROVEEDORES",
                     "05/03/2024  1  I  2  1.01.003   Sin Analisis ",
                     "07/03/2024  7  I  1  1.01.001   Sin Comprobante. Eliminado ", "FIN"}));
    EXPECT_EQ(numberOf(year().scalar("SELECT count(*) FROM Analisis WHERE Folio = 1 AND Cuenta = ?",
                                     {db::Value{std::string(kCustomers)}})),
              1)
        << "the analysis account follows its line";
    EXPECT_EQ(value("SELECT count(*) FROM comd2024 WHERE Folio = 7"), 0);
    // The one repair is the corrected account. The differences in amount and auxiliary type are
    // listed for the user to settle and do not count; the deletion is the line of folio 7. No
    // question was passed to this Verification, and the deletion goes ahead.
    EXPECT_EQ(lastAudit(), "Verifica Sus Análisis: 1 reparaciones, 1 eliminaciones");
}

// One damage and its outcome. The function in damage runs on the fixture after the common voucher
// is written, and rowsLeft counts the whole Analisis table, so a case shows both what was deleted
// and what was kept.
struct AnalysisCase {
    const char* name;
    bool tick;
    std::function<void(VerificationTest&)> damage;
    std::vector<std::string> lines;
    double rowsLeft;
};

class AnalysisAgainstVouchersTest : public VerificationTest,
                                    public ::testing::WithParamInterface<AnalysisCase> {};

TEST_P(AnalysisAgainstVouchersTest, ListsRepairsAndDeletesOnlyWhenTicked) {
    // The customer line of 500 has no analysis row of its own. This check starts from the analysis
    // rows and does not report such a line; a case lists only what its own damage causes.
    header("I", 1, "2024-03-05");
    lines("I", 1, "2024-03-05", {{kCustomers, 500, 0}, {kSalesAccount, 0, 500}});
    GetParam().damage(*this);
    const CheckResult result = Verification(bd).checkAnalysisAgainstVouchers(GetParam().tick);
    EXPECT_EQ(result.lines, GetParam().lines);
    EXPECT_EQ(value("SELECT count(*) FROM Analisis"), GetParam().rowsLeft);
}

// The zero and orphan cases come in pairs with the same damage and a different tick. A kept zero
// row also yields a second line, 500 against 0, since it is still there when the amounts are
// compared; once deleted it leaves nothing to compare and that line disappears.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalysisAgainstVouchersTest,
    ::testing::Values(
        AnalysisCase{
            "ZeroKept",
            false,
            [](VerificationTest& t) { t.analysisRow("I", 1, "2024-03-05", 1, kCustomers, 0, 0); },
            {"05/03/2024  I  1  1  1.01.003   Análisis con Debe y Haber en cero.",
             "05/03/2024  I  1   Debe Com 500   Debe Ana 0Distintos ", "FIN"},
            1},
        AnalysisCase{
            "ZeroDeleted",
            true,
            [](VerificationTest& t) { t.analysisRow("I", 1, "2024-03-05", 1, kCustomers, 0, 0); },
            {"05/03/2024  I  1  1  1.01.003   Análisis con Debe y Haber en cero. "
             "Eliminado",
             "FIN"},
            0},
        AnalysisCase{
            "OrphanKept",
            false,
            [](VerificationTest& t) { t.analysisRow("I", 5, "2024-03-05", 1, kCustomers, 10, 0); },
            {"05/03/2024  I  5  1  1.01.003   Análisis Sin Comprobante. ", "FIN"},
            1},
        AnalysisCase{
            "OrphanDeleted",
            true,
            [](VerificationTest& t) { t.analysisRow("I", 5, "2024-03-05", 1, kCustomers, 10, 0); },
            {"05/03/2024  I  5  1  1.01.003   Análisis Sin Comprobante. Eliminado", "FIN"},
            0},
        AnalysisCase{
            "CentralizationRowWithItsHeaderIsNoOrphan",
            true,
            [](VerificationTest& t) {
                t.header("T", 2, "2024-03-06", true, "Centralización Ventas 06/03/2024");
                t.lines("T", 2, "2024-03-06", {{kCustomers, 70, 0}, {kSalesAccount, 0, 70}});
                t.analysisRow("T", 2, "2024-03-06", 3, kCustomers, 70, 0, "CLIENTES",
                              "Centralización Ventas 06/03/2024");
            },
            {"FIN"},
            1},
        AnalysisCase{"CentralizationRowWithoutHeader",
                     false,
                     [](VerificationTest& t) {
                         // The same row without the header. It gets its own wording, "de
                         // centralizacion", and stays because the tick is off.
                         t.analysisRow("T", 2, "2024-03-06", 3, kCustomers, 70, 0, "CLIENTES",
                                       "Centralización Ventas 06/03/2024");
                     },
                     {"06/03/2024  T  2  3  1.01.003   Análisis Sin Comprobante de "
                      "centralizacion. ",
                      "FIN"},
                     1},
        AnalysisCase{"UnknownAuxiliary",
                     false,
                     [](VerificationTest& t) {
                         // Line, account and amount agree with the voucher, so the unknown RUT is
                         // the only thing left to report.
                         t.analysisRow("I", 1, "2024-03-05", 1, kCustomers, 500, 0, "CLIENTES",
                                       "Detalle", "1-9");
                     },
                     {"Auxiliar : CLIENTES  1-9 NO EXISTE ", "FIN"},
                     1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VerificationTest, AnalysisRepairsRoundDatesAndStockTypeOfKeptRowsToo) {
    // Only folio 1 gets a voucher. The loop below writes its rows by hand because analysisRow
    // would fill the reference and due dates, which have to be absent here.
    header("I", 1, "2024-03-05");
    lines("I", 1, "2024-03-05", {{kCustomers, 500, 0}, {kSalesAccount, 0, 500}});
    // Folio 1 pairs with its line; folio 2 has no voucher and is kept (the box is not ticked).
    for (const auto& [folio, debe] : {std::pair{1.0, 500.4}, std::pair{2.0, 10.5}})
        year().execute("INSERT INTO Analisis (Fecha, Folio, Tipo, Linea, Cuenta, TipoAuxiliar, "
                       "Auxiliar, Debe, Haber) VALUES ('2024-03-05', ?, 'I', 1, ?, 'EXISTENCIA', "
                       "?, ?, 0)",
                       {db::Value{folio}, db::Value{std::string(kCustomers)},
                        db::Value{std::string(kCustomerRut)}, db::Value{debe}});
    // With the tick off the orphan of folio 2 stays, and a row that stays has to be put in order
    // just like one that has its voucher.
    Verification(bd).checkAnalysisAgainstVouchers(false);
    db::Statement st = year().prepare("SELECT Folio, Debe, TipoAuxiliar, FechaReferencia, "
                                      "FechaVencimiento FROM Analisis ORDER BY Folio");
    std::vector<std::string> rows;
    while (st.step())
        rows.push_back(db::toDebugString(st.column(0)) + " " + db::toDebugString(st.column(1)) +
                       " " + textOf(st.column(2)) + " " + textOf(st.column(3)) + " " +
                       textOf(st.column(4)));
    // 500.4 becomes 500 and 10.5 becomes 10, the even neighbour. EXISTENCIA turns into CONTROL,
    // and both missing dates take the date of the row itself.
    EXPECT_EQ(rows,
              (Lines{"1 500 CONTROL 2024-03-05 2024-03-05", "2 10 CONTROL 2024-03-05 2024-03-05"}));
}

class RebuildTest : public VerificationTest {
protected:
    RebuildTest() {
        // The customers account gets its type in the chart before anything is centralized, so
        // centralization and the later check work from the same chart.
        year().execute("UPDATE ctas2024 SET TipoCuenta = 'CLIENTES' WHERE Cuenta = ?",
                       {db::Value{std::string(kCustomers)}});
    }
};

TEST_F(RebuildTest, RebuildWritesWhatCentralizationWrote) {
    // Two invoices and a credit note, so that the rebuild has to reproduce both kinds of document,
    // and so that there is more than one row to damage.
    addSales({"FACTURA", 1, 1000, 0, 0, 190, 1190, {{kSalesAccount, 1000}}});
    addSales({"FACTURA", 2, 2000, 0, 0, 380, 2380, {{kSalesAccount, 2000}}});
    addSales({"NCREDITO", 3, 500, 0, 0, 95, 595, {{kSalesAccount, 500}}});
    const auto outcome = taxdocs::centralize(bd, request(CentralizedBook::Sales));
    // The rows as centralization wrote them are the reference: the rebuild has to reach the same
    // result from the damaged table.
    const std::vector<AnalysisRow> written = analysis(outcome.folio);
    // This stops the test before front() and back() are called on an empty vector.
    ASSERT_FALSE(written.empty());
    // Damage: one counterpart row gone, another with a wrong amount, and a stray one of the
    // year whose voucher is gone.
    year().execute("DELETE FROM Analisis WHERE Tipo = 'T' AND Linea = ?",
                   {db::Value{static_cast<double>(written.front().linea)}});
    // Relies on centralization having written at least two rows. With a single one, front and back
    // would be the same row, already deleted above, and this update would change nothing.
    year().execute("UPDATE Analisis SET Debe = 1 WHERE Tipo = 'T' AND Linea = ?",
                   {db::Value{static_cast<double>(written.back().linea)}});
    // Folio 99 never had a voucher. The description marks the row as one of centralization, and
    // the date puts it inside the year being checked.
    analysisRow("T", 99, "2024-02-10", 4, kCustomers, 7, 0, "CLIENTES",
                "Centralización Ventas 10/02/2024");

    const CheckResult result = Verification(bd).checkCentralizationAnalysis(true);
    EXPECT_EQ(analysis(outcome.folio), written);
    EXPECT_EQ(value("SELECT count(*) FROM Analisis WHERE Folio = 99"), 0);
    // One line for the voucher that was rebuilt. The stray row of folio 99 is removed without
    // being mentioned.
    EXPECT_EQ(
        result.lines,
        (Lines{"15/03/2024 " + std::to_string(outcome.folio) + " T Reconstruyendo Ventas", "FIN"}));
    // The rebuild may write analysis rows only, so the vouchers must still balance and the
    // fixture's own centralization test must find no fault.
    EXPECT_TRUE(store::testing::unbalancedVouchers(book.session(), TestBook::kYear).empty());
    EXPECT_TRUE(centralizationFaults(bd, TestBook::kYear).empty());

    // Without the rebuild the rows agree with the voucher's customer lines.
    EXPECT_EQ(Verification(bd).checkCentralizationAnalysis(false).lines, (Lines{"FIN"}));
}

TEST_F(RebuildTest, VoucherSettledAgainstTheBankGetsNoCounterpartRows) {
    DocumentSpec marked{"FACTURA", 1, 1000, 0, 0, 190, 1190, {{kSalesAccount, 1000}}};
    marked.considerar = "S";
    addSales(marked);
    // The run is selective and takes the document marked with "S" above; toBank settles the
    // voucher against the bank.
    auto r = request(CentralizedBook::Sales, CentralizationRun::Selective);
    r.toBank = true;
    const auto outcome = taxdocs::centralize(bd, r);
    // Nothing is damaged in this test. The rows before and after must be equal, which fails if the
    // rebuild adds counterpart rows to a voucher that centralization wrote without them.
    const auto before = analysis(outcome.folio);
    Verification(bd).checkCentralizationAnalysis(true);
    EXPECT_EQ(analysis(outcome.folio), before);
}

TEST_F(RebuildTest, DifferenceWithoutRebuildIsListed) {
    addSales({"FACTURA", 1, 1000, 0, 0, 190, 1190, {{kSalesAccount, 1000}}});
    const auto outcome = taxdocs::centralize(bd, request(CentralizedBook::Sales));
    // The voucher keeps its customer amount of 1190, net 1000 plus 190 tax, while the analysis now
    // says 1000.
    year().execute("UPDATE Analisis SET Debe = 1000 WHERE Tipo = 'T' AND TipoAuxiliar = "
                   "'CLIENTES'");
    // Without the rebuild the check only compares totals: the line names the book, the voucher and
    // both sums.
    EXPECT_EQ(Verification(bd).checkCentralizationAnalysis(false).lines,
              (Lines{"Comprobante Ventas  : 15/03/2024 " + std::to_string(outcome.folio) +
                         " T  1190   Analisis : 1000",
                     "FIN"}));
}

// The invoice is the same in each case. What varies is how vouchers are numbered and whether, and
// when, voucher 7 exists; lines holds the expected listing, including the closing FIN.
struct CorrectionCase {
    const char* name;
    VoucherNumbering numbering;
    const char* voucherDate; // of the "T" voucher 7; nullptr: none
    std::vector<std::string> lines;
};

class SalesCorrectionTest : public VerificationTest,
                            public ::testing::WithParamInterface<CorrectionCase> {};

TEST_P(SalesCorrectionTest, CentralizedInvoiceWithoutItsVoucherIsReset) {
    addSales({"FACTURA", 1, 1000, 0, 0, 190, 1190, {{kSalesAccount, 1000}}});
    // Marks the invoice as centralized in voucher 7 without writing that voucher. The header below
    // is added only if the case has a date for it, so a null date leaves the invoice pointing at
    // nothing.
    centralize(taxdocs::TaxBook::Sales, taxdocs::DocumentKey{"", "FACTURA", 1}, 7);
    if (GetParam().voucherDate != nullptr)
        header("T", 7, GetParam().voucherDate, true);
    const CheckResult result = Verification(bd).checkSales(GetParam().numbering);
    EXPECT_EQ(result.lines, GetParam().lines);
    // A listing longer than FIN means the invoice was corrected, and then Procesado goes back to
    // 0. Otherwise it must still hold 7, so a reset that is not listed fails too.
    EXPECT_EQ(value("SELECT Procesado FROM FacVentas"), GetParam().lines.size() > 1 ? 0 : 7);
}

// The invoice belongs to March. A voucher dated 1 or 31 March satisfies the check, one dated 29
// February or 1 April does not, whichever numbering is used: the month decides, not the day. With
// no voucher at all the message gets the extra "Mes : " in front.
INSTANTIATE_TEST_SUITE_P(
    Cases, SalesCorrectionTest,
    ::testing::Values(
        CorrectionCase{
            "UniqueVoucherInItsMonth", VoucherNumbering::UniqueForYear, "2024-03-31", {"FIN"}},
        CorrectionCase{"UniqueVoucherInAnotherMonth",
                       VoucherNumbering::UniqueForYear,
                       "2024-02-29",
                       {"Mes proceso : 3 Documento 1 RUT 76.543.210-3  CORREGIDO como "
                        "documento no centralizado  ",
                        "FIN"}},
        CorrectionCase{"UniqueNoVoucher",
                       VoucherNumbering::UniqueForYear,
                       nullptr,
                       {"Mes : Mes proceso : 3 Documento 1 RUT 76.543.210-3  CORREGIDO como "
                        "documento no centralizado  ",
                        "FIN"}},
        CorrectionCase{
            "MonthlyVoucherInItsMonth", VoucherNumbering::MonthlyPerType, "2024-03-01", {"FIN"}},
        CorrectionCase{"MonthlyVoucherInAnotherMonth",
                       VoucherNumbering::MonthlyPerType,
                       "2024-04-01",
                       {"Mes proceso : 3 Documento 1 RUT 76.543.210-3  CORREGIDO como "
                        "documento no centralizado  ",
                        "FIN"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VerificationTest, FeeReceiptWithoutItsVoucherIsResetAndItsDetailChecked) {
    // The detail adds up to 800 where a matching receipt would have 1000, as in the retyping test
    // further down.
    addFee({10, 1000, 100, 900, {{kSalesAccount, 800}}});
    execute("UPDATE bolhonorarios SET Procesado = 7", {});
    const CheckResult result = Verification(bd).checkFeeReceipts(VoucherNumbering::UniqueForYear);
    // The two findings do not depend on each other: the receipt is set back because voucher 7 does
    // not exist, and its detail is still compared afterwards.
    EXPECT_EQ(result.lines, (Lines{"Mes : Mes proceso : 3 Documento 10 RUT 11.111.111-1  CORREGIDO "
                                   "como documento no centralizado  ",
                                   "Año 2024 Mes 3 11.111.111-1  BELECTRON  10 Neto y detalle "
                                   "Descuadrados ",
                                   "FIN"}));
    EXPECT_EQ(value("SELECT Procesado FROM bolhonorarios"), 0);
}

TEST_F(VerificationTest, SalesCheckRepairsItemsAndListsProblems) {
    addSales({"FACTURA", 1, 1000.4, 0, 0, 190, 1190, {{kSalesAccount, 1000}}});
    // Has no WHERE, so it must run before invoice 2 is added; that way only the item of invoice 1
    // loses its quantity and price.
    year().execute("UPDATE facVentasIt SET Cantidad = 0, PrecioUnitario = 0, Monto = 1000");
    // Invoice 2 carries three faults: an account missing from the chart, a net of 900 against
    // items of 1000, and 900 + 190 = 1090 against a total of 1190. The last argument puts it in
    // April.
    addSales({"FACTURA", 2, 900, 0, 0, 190, 1190, {{"9.99.999", 1000}}}, 4);
    year().execute("INSERT INTO facVentasIt (TipoDocumento, Documento, Cuenta, Monto) VALUES "
                   "('FACTURA', 77, ?, 5)",
                   {db::Value{std::string(kSalesAccount)}});
    const CheckResult result = Verification(bd).checkSales(VoucherNumbering::UniqueForYear);
    // Invoice 1 does not appear, although its net is rounded from 1000.4 to 1000 and its item gets
    // back a quantity and price whose product is 1000. Repairs like these show only in the tables.
    EXPECT_EQ(result.lines,
              (Lines{"FACTURA  2 Cuenta en Detalle No existe",
                     "Año 2024 Mes 4 76.543.210-3  FACTURA  2   Encabezado y Cuentas "
                     "Descuadrados 900  1000",
                     "Año 2024 Mes 4 76.543.210-3  FACTURA  2   Imp1 + exento + neto + iva "
                     "<> total  ",
                     "Eliminado Detalle : FACTURA 77", "FIN"}));
    EXPECT_EQ(value("SELECT Neto FROM FacVentas WHERE Documento = 1"), 1000);
    EXPECT_EQ(value("SELECT Cantidad * PrecioUnitario FROM facVentasIt WHERE Documento = 1"), 1000);
    EXPECT_EQ(value("SELECT count(*) FROM facVentasIt WHERE Documento = 77"), 0);
}

TEST_F(VerificationTest, PurchasesCheckHasNoCentralizationCheck) {
    DocumentSpec unknown{"FACTURA", 6, 1000, 0, 0, 190, 1190, {{"3.01.001", 1000}}};
    unknown.rut = kOtherSupplierRut;
    addPurchase(unknown);
    // The RUT is changed in the header and in the items alike, so the items still belong to their
    // invoice and the unknown supplier is the only finding.
    execute("UPDATE facCompras SET Rut = '1-9' WHERE Documento = 6", {});
    execute("UPDATE facComprasIt SET Rut = '1-9' WHERE Documento = 6", {});
    // The total is 1200 while net plus tax makes 1190.
    addPurchase({"FACTURA", 5, 1000, 0, 0, 190, 1200, {{"3.01.001", 1000}}});
    // No voucher 99 exists. The sales check would reset such an invoice; the purchases check takes
    // no numbering and must leave the 99 in place.
    execute("UPDATE facCompras SET Procesado = 99 WHERE Documento = 5", {});
    const CheckResult result = Verification(bd).checkPurchases();
    EXPECT_EQ(result.lines, (Lines{"RUT 1-9  No existe en FACTURA 6 mes 3 año 2024",
                                   "Año 2024 Mes 3 96.512.340-7  FACTURA  5 Neto + Exento + "
                                   "Impuesto + Iva <> total ",
                                   "FIN"}));
    EXPECT_EQ(value("SELECT Procesado FROM facCompras WHERE Documento = 5"), 99);
    EXPECT_EQ(value("SELECT count(*) FROM TabAuxiliares WHERE Tipo = 'PROVEEDORES' AND Rut = ?",
                    {db::Value{std::string(kSupplierRut)}}),
              1)
        << "the supplier's auxiliary row is added";
}

TEST_F(VerificationTest, ChartListsEachMissingParentOnce) {
    // Both accounts lack the same two parents, 5 and 5.01, and these must be listed once and not
    // once per child. 6.01 adds one more, 6, which makes three lines before FIN.
    addAccount("5.01.001", "OTROS");
    addAccount("5.01.002", "MAS OTROS");
    addAccount("6.01", "SIN PADRE");
    EXPECT_EQ(Verification(bd).checkChart().lines,
              (Lines{"5   NO EXISTE ", "5.01   NO EXISTE ", "6   NO EXISTE ", "FIN"}));
}

TEST_F(VerificationTest, AuxiliariesAddsMissingRowsAndRetypesStock) {
    // Emptying the table first means that the rows found at the end were either added by the check
    // or inserted just below.
    year().execute("DELETE FROM TabAuxiliares");
    year().execute("INSERT INTO TabAuxiliares (Tipo, Rut, Nombre) VALUES ('EXISTENCIA', 'TORN', "
                   "'TORNILLOS')");
    year().execute("INSERT INTO activofijo (Codigo, Descripcion) VALUES ('AF1', 'CAMIONETA')");
    const CheckResult result = Verification(bd).checkAuxiliaries();
    // Unlike the checks above, this one returns no lines at all, not even FIN; its result has to
    // be read from the table.
    EXPECT_TRUE(result.lines.empty());
    db::Statement st =
        year().prepare("SELECT Tipo, Rut, Nombre FROM TabAuxiliares ORDER BY Tipo, Rut");
    std::vector<std::string> rows;
    while (st.step())
        rows.push_back(textOf(st.column(0)) + " " + textOf(st.column(1)) + " " +
                       textOf(st.column(2)));
    // The stock row keeps its code and name and only changes type from EXISTENCIA to CONTROL. The
    // fixed asset, the customer, the fee earner and both suppliers each gain a row.
    EXPECT_EQ(rows, (Lines{"ACTIVOFIJO AF1 CAMIONETA", "CLIENTES 76.543.210-3 FERRETERIA EL PERNO",
                           "CONTROL TORN TORNILLOS", "HONORARIOS 11.111.111-1 ANA PEREZ",
                           "PROVEEDORES 12.345.678-5 COMERCIAL NORTE",
                           "PROVEEDORES 96.512.340-7 DISTRIBUIDORA SUR"}));
}

TEST_F(VerificationTest, FeeReceiptTypesChangeOnlyInTheProcessYear) {
    addFee({10, 1000, 100, 900, {{kSalesAccount, 1000}}});
    addFee({11, 1000, 100, 900, {{kSalesAccount, 1000}}});
    // The two receipts are otherwise alike, so the process year is the only reason for the check
    // to treat them differently.
    execute("UPDATE bolhonorarios SET AnoProceso = 2023 WHERE Documento = 11", {});
    analysisRow("T", 3, "2024-03-04", 1, kFeesPayable, 0, 900, "HONORARIOS", "Centralización",
                kFeeEarnerRut);
    // Points the analysis row at receipt 10, the one that will change type, so its reference has
    // to change as well.
    year().execute("UPDATE Analisis SET TipoReferencia = 'BELECTRON', Referencia = 10");
    Verification v(bd);
    // The count is asked for before anything changes and must already leave out the receipt of
    // 2023.
    EXPECT_EQ(v.feeReceiptsToRetype(), 1);
    EXPECT_EQ(v.retypeFeeReceipts().lines, (Lines{"LISTO "}));
    EXPECT_EQ(numberOf(year().scalar("SELECT count(*) FROM bolhonorarios WHERE tipodocumento = "
                                     "'BOLETAS'")),
              1);
    // The detail still carrying the old type must belong to receipt 11. This shows that the items
    // of receipt 10 followed their header and those of 11 did not move.
    EXPECT_EQ(numberOf(year().scalar("SELECT Documento FROM bolhonorariosit WHERE tipodocumento "
                                     "= 'BELECTRON'")),
              11);
    EXPECT_EQ(textOf(year().scalar("SELECT TipoReferencia FROM Analisis")), "BOLETAS");
}

} // namespace
} // namespace tesela::maintenance

// The viewer's read-only copy of a voucher: what it reads of a posted voucher and of a library
// copy, its totals and analysis rows, and that viewing leaves the voucher being entered alone.
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "tests/support/book_fixture.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_view.h"

#include <filesystem>

using namespace tesela;
using namespace tesela::vouchers;
using namespace tesela::store;
using namespace tesela::store::testing;
namespace fs = std::filesystem;

namespace {

VoucherSpec creditSale(std::int64_t folio, std::string description) {
    LineSpec receivable = debit("1.01.003", 1190);
    receivable.analysis = AnalysisSpec{kCustomer, "FACTURA", 120};
    receivable.document = "120";
    return {"I",
            folio,
            5,
            std::move(description),
            {receivable, credit("4.01.001", 1000), credit("2.01.002", 190)}};
}

// Gives direct access to the year's database and to the working tables, so the tests can prepare
// states that posting does not produce and check what viewing left behind.
class VoucherViewTest : public BookTest {
protected:
    db::Connection& company() {
        return book.session().database(databases::kContabAnual).connection();
    }
    // Year, then year and month, under the company folder. It has to agree with the 2024 and 3
    // passed to viewLibraryCopy, because a copy's name holds the day but neither month nor year.
    fs::path monthFolder() const { return book.companyFolder() / "biblioteca" / "2024" / "202403"; }
    std::int64_t working(std::string_view table) { return book.rowCount(databases::kAlias, table); }
};

} // namespace

TEST_F(VoucherViewTest, APostedVoucherIsReadWithItsHeaderLinesAnalysisAndAccountNames) {
    (void)book.postVoucher(creditSale(12, "Venta Ferretería"));
    // Sets the flag straight in the header, since creditSale has no means to ask for it. The view
    // must be read afterwards for the note to appear.
    company().execute("UPDATE comc2024 SET Centralizacion = 1 WHERE Folio = 12");

    const VoucherView view = viewStoredVoucher(bd, {TestBook::day(5), 12, "I"});
    EXPECT_EQ(view.source, VoucherView::Source::YearTables);
    EXPECT_EQ(view.typeWord(), "INGRESO");
    EXPECT_EQ(view.glosa, "Venta Ferretería");
    EXPECT_EQ(view.centralizationNote(), "Comprobante de Centralización");
    ASSERT_EQ(view.lines.rows.size(), 3u);
    EXPECT_EQ(view.accountName("1.01.003"), "CLIENTES");
    // An account that is not known gives an empty name, not an error.
    EXPECT_EQ(view.accountName("9.99.999"), "");
    EXPECT_TRUE(view.totals().balanced());
    EXPECT_EQ(view.totals().debe, 1190);

    const auto analysis = view.analysisOf(1);
    ASSERT_TRUE(analysis);
    EXPECT_EQ(analysis->auxiliar, kCustomer);
    EXPECT_EQ(analysis->tipoReferencia, "FACTURA");
    EXPECT_EQ(analysis->referencia, "120") << "a document number reads without decimals";
    EXPECT_FALSE(view.analysisOf(2)) << "a line without analysis has none";

    const VoucherSheet sheet = view.sheet();
    EXPECT_EQ(sheet.key, view.key);
    EXPECT_EQ(sheet.glosa, "Venta Ferretería");
    EXPECT_EQ(sheet.centralizationNote, "Comprobante de Centralización");
    ASSERT_EQ(sheet.lines.size(), 3u);
    // The sheet joins code and name with two spaces, so it can be shown or printed without looking
    // the account up again.
    EXPECT_EQ(sheet.lines[0].cuenta, "1.01.003  CLIENTES");
    EXPECT_EQ(sheet.lines[0].documento, "120");
    EXPECT_EQ(sheet.lines[2].haber, 190);

    EXPECT_EQ(userErrorOf([&] {
                  (void)viewStoredVoucher(bd, {TestBook::day(5), 99, "I"});
              }),
              "Comprobante no existe");
}

TEST_F(VoucherViewTest, AVoucherBeingEnteredSurvivesViewingAnother) {
    (void)book.postVoucher(creditSale(12, "Venta"));
    book.writeWorkingVoucher({"E", 40, 9, "Pago a medio escribir", {debit("2.01.001", 300)}});
    // Taken by value on purpose of comparison: a reference could follow later changes, and the
    // checks at the end would then compare the voucher with itself.
    const CurrentVoucher before = voucherBook(bd).currentVoucher();

    {
        const VoucherView view = viewStoredVoucher(bd, {TestBook::day(5), 12, "I"});
        ViewedLinesTable shown(book.session(), view);
        EXPECT_EQ(shown.table().recordCount(), 3);
        EXPECT_EQ(shown.table().field("Cuenta").asString(), "1.01.003") << "on the first line";
        // The filter leaves one of three rows, and the table is gone when the block ends. The
        // working table is checked after that, so both filtering and destruction are covered.
        shown.table().setFilterText("Cuenta = '4.01.001'");
        shown.table().setFiltered(true);
        EXPECT_EQ(shown.table().recordCount(), 1) << "the grid's filter works on its own table";
    }

    EXPECT_EQ(working("ItConttr"), 1);
    // The single row left must still be the half-entered payment's account, not one of the viewed
    // voucher's.
    EXPECT_EQ(book.valueOf(databases::kAlias, "SELECT Cuenta FROM ItConttr"),
              db::Value{"2.01.001"});
    const CurrentVoucher& after = voucherBook(bd).currentVoucher();
    EXPECT_EQ(after.tipo, before.tipo);
    EXPECT_EQ(after.folio, before.folio);
    EXPECT_EQ(after.fecha, before.fecha);
    EXPECT_EQ(after.defaultDescription, before.defaultDescription);
    EXPECT_EQ(after.lineCounter, before.lineCounter);
}

TEST_F(VoucherViewTest, TheViewersTableGoesWithIt) {
    (void)book.postVoucher(creditSale(12, "Venta"));
    const VoucherView view = viewStoredVoucher(bd, {TestBook::day(5), 12, "I"});
    fs::path folder;
    {
        ViewedLinesTable shown(book.session(), view);
        // The folder has to be resolved while the table exists, as its database name is asked of
        // the open table. The path is kept outside the block to check that destruction removes the
        // folder.
        folder = book.session().resolveFolder(shown.table().databaseName());
        EXPECT_TRUE(fs::exists(folder));
        EXPECT_NE(folder, book.transactionFolder());
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all)
            << "other users of the machine keep out";
    }
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(VoucherViewTest, ALibraryCopyShowsItsOwnRowsAndTotals) {
    (void)book.postVoucher(creditSale(12, "Venta 1/2"));
    // Type, number padded to six digits, day, then the description, in which "/" has become "-"
    // because it cannot stand in a file name.
    const std::string name = "I 000012 Dia 05 Venta 1-2";
    {
        auto library = book.session().connectionFor(monthFolder());
        // Lowers the copy's 1000 credit to 900. Credits then add up to 1090 against a debit of
        // 1190, hence the difference of 100 below. The update has no condition on the name, so it
        // runs before the second posting.
        library->execute("UPDATE BibliotecaLineas SET Haber = 900 WHERE Linea = 2");
    }
    // The handle from the block above is already gone, so the session can let go of its connection
    // and the view opens the folder afresh.
    book.session().releaseConnection(monthFolder());
    (void)book.postVoucher(creditSale(12, "Venta corregida")); // the stored voucher moves on

    const VoucherView copy = viewLibraryCopy(bd, monthFolder(), 2024, 3, name);
    EXPECT_EQ(copy.source, VoucherView::Source::Library);
    EXPECT_EQ(copy.key, (VoucherKey{TestBook::day(5), 12, "I"}));
    EXPECT_EQ(copy.glosa, "Venta 1-2") << "the description the name carries";
    EXPECT_EQ(copy.centralizationNote(), "");
    EXPECT_FALSE(copy.totals().balanced());
    EXPECT_EQ(copy.totals().difference(), 100);
    ASSERT_TRUE(copy.analysisOf(1));
    EXPECT_EQ(copy.analysisOf(1)->auxiliar, kCustomer);

    // Two different failures: a name that cannot be parsed, and a well-formed name that matches no
    // copy. Each message repeats the name it was given.
    EXPECT_EQ(userErrorOf([&] { (void)viewLibraryCopy(bd, monthFolder(), 2024, 3, "Z" + name); }),
              "Nombre de comprobante de biblioteca no válido: Z" + name);
    EXPECT_EQ(userErrorOf([&] {
                  (void)viewLibraryCopy(bd, monthFolder(), 2024, 3, "I 000013 Dia 05 Venta");
              }),
              "Comprobante no existe en biblioteca I 000013 Dia 05 Venta");
}

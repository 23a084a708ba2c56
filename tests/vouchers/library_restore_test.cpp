// "RECUPERA ": a library copy written back as the stored voucher of its key, in one
// transaction with its audit entry; refused copies and failures leave the book as it was.
#include "common/access/current_user.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"
#include "vouchers/library_restore.h"
#include "vouchers/voucher_library.h"
#include "vouchers/voucher_view.h"

#include <filesystem>
#include <stdexcept>

using namespace tesela;
using namespace tesela::vouchers;
using namespace tesela::store;
using namespace tesela::store::testing;
namespace fs = std::filesystem;

namespace {

// Library name of the first posting: type, folio padded to six digits, two-digit day and
// description. The corrected posting has another description, so it does not overwrite this copy.
constexpr const char* kOriginal = "I 000012 Dia 05 Venta original";

// The rights are a string of flags. "1111" lets the restore run, while "1110" is refused for lack
// of the Modify right.
common::CurrentUser userWith(const std::string& rights) {
    return common::CurrentUser("ANA", "CONTADOR", rights, fs::temp_directory_path());
}

// Fixture in which the stored voucher and its library copy share the key I 12 of 5 March but
// differ in lines, amounts, description and analysis. Reading the book after a restore therefore
// shows which of the two it holds.
class LibraryRestore : public BookTest {
protected:
    // The original voucher (three lines, an invoice) and its copy, then a corrected version
    // stored over it (two lines, another description, so another copy).
    void postOriginalThenCorrected() {
        // The debit of 1190 meets credits of 1000 and 190, so the original balances. Its analysis
        // gives the one Analisis row expected after a restore.
        LineSpec receivable = debit("1.01.003", 1190);
        receivable.analysis = AnalysisSpec{kCustomer, "FACTURA", 120};
        (void)book.postVoucher({"I",
                                12,
                                5,
                                "Venta original",
                                {receivable, credit("4.01.001", 1000), credit("2.01.002", 190)}});
        (void)book.postVoucher(
            {"I", 12, 5, "Venta corregida", {debit("1.01.001", 500), credit("4.01.001", 500)}});
    }
    db::Connection& company() {
        return book.session().database(databases::kContabAnual).connection();
    }
    // The inner block ends the local handle before the session releases the folder's connection,
    // so a view made afterwards does not depend on the connection that made the change.
    void changeCopy(const std::string& sql) {
        {
            auto library = book.session().connectionFor(monthFolder());
            library->execute(sql);
        }
        book.session().releaseConnection(monthFolder());
    }
    fs::path monthFolder() const { return book.companyFolder() / "biblioteca" / "2024" / "202403"; }
    // The year is passed apart from the folder, which stays 2024/202403. Reading the same copy
    // with 2023 yields a voucher of 05/03/2023, which the restore refuses.
    VoucherView copy(const std::string& name = kOriginal, int year = 2024) {
        return viewLibraryCopy(bd, monthFolder(), year, 3, name);
    }
    db::Value header(const std::string& field) {
        return book.valueOf(databases::kContabAnual,
                            "SELECT " + field + " FROM comc2024 WHERE Tipo = 'I' AND Folio = 12");
    }
    // Analisis is counted through another database than the header and line tables.
    std::int64_t stored(std::string_view table) {
        return book.rowCount(
            table == "Analisis" ? databases::kContabilidad : databases::kContabAnual, table);
    }

    const std::vector<StoredLine> originalLines{{1, "1.01.003", "Venta original", 1190, 0},
                                                {2, "4.01.001", "Venta original", 0, 1000},
                                                {3, "2.01.002", "Venta original", 0, 190}};
    const std::vector<StoredLine> correctedLines{{1, "1.01.001", "Venta corregida", 500, 0},
                                                 {2, "4.01.001", "Venta corregida", 0, 500}};
    const common::CurrentUser user = userWith("1111");
};

} // namespace

TEST_F(LibraryRestore, ADeletedVoucherIsRecreatedFromItsCopy) {
    postOriginalThenCorrected();
    // Header, lines and analysis all go, which leaves the library copy as the source of whatever
    // is found afterwards.
    for (const char* table : {"comc2024", "comd2024", "Analisis"})
        company().execute(std::string("DELETE FROM ") + table + " WHERE Folio = 12");
    ASSERT_FALSE(voucherIsStored(bd, {TestBook::day(5), 12, "I"}));

    restoreLibraryCopy(bd, user, copy());

    EXPECT_EQ(book.storedLines("I", 12), originalLines);
    EXPECT_EQ(stored("Analisis"), 1);
    EXPECT_EQ(header("Glosa"), db::Value{"Venta original"});
    EXPECT_EQ(header("FechaIngreso"), db::Value{"2024-03-15"});
    EXPECT_EQ(header("Centralizacion"), db::Value{std::int64_t{0}});
    EXPECT_EQ(book.auditTexts().back(), "Recupera Comprobante I 12 05/03/2024");
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(LibraryRestore, AStoredVoucherIsReplacedWholeAndKeepsItsCentralizationMark) {
    postOriginalThenCorrected();
    // Set to 1 because a voucher recreated without a stored header gets 0: a 1 afterwards must
    // come from the header that was replaced.
    company().execute("UPDATE comc2024 SET Centralizacion = 1 WHERE Folio = 12");

    restoreLibraryCopy(bd, user, copy());

    EXPECT_EQ(book.storedLines("I", 12), originalLines);
    EXPECT_EQ(stored("comc2024"), 1);
    EXPECT_EQ(stored("Analisis"), 1);
    EXPECT_EQ(header("Glosa"), db::Value{"Venta original"});
    EXPECT_EQ(header("Centralizacion"), db::Value{std::int64_t{1}});
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(LibraryRestore, AFailureAfterTheDeleteLeavesTheStoredVoucherWhole) {
    postOriginalThenCorrected();
    const auto auditBefore = book.auditTexts();
    RestoreHooks hooks;
    // Throws when the stored voucher is already deleted but the restore is not finished, so the
    // corrected lines are found below only if the delete is rolled back.
    hooks.afterDelete = [] {
        throw std::runtime_error("disco lleno");
    };

    EXPECT_THROW(restoreLibraryCopy(bd, user, copy(), hooks), std::runtime_error);

    EXPECT_EQ(book.storedLines("I", 12), correctedLines);
    EXPECT_EQ(header("Glosa"), db::Value{"Venta corregida"});
    EXPECT_EQ(stored("comc2024"), 1);
    EXPECT_EQ(book.auditTexts(), auditBefore);
}

TEST_F(LibraryRestore, RefusedCopiesChangeNothing) {
    struct Case {
        std::string what;
        std::string change; // SQL on the month's library file
        std::string rights;
        int year;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unbalanced", "UPDATE BibliotecaLineas SET Haber = 900 WHERE Linea = 2", "1111", 2024,
         "Comprobante descuadrado. Monto Total Debe - Total Haber deben ser iguales\n\r "
         "Diferencia 100"},
        {"line of another voucher", "UPDATE BibliotecaLineas SET Folio = 13 WHERE Linea = 3",
         "1111", 2024, "Línea 3 no pertenece al comprobante I 12"},
        {"analysis of another voucher", "UPDATE BibliotecaAnalisis SET Tipo = 'E'", "1111", 2024,
         "Línea 1 no pertenece al comprobante I 12"},
        {"line of another day", "UPDATE BibliotecaLineas SET Fecha = '2024-03-06' WHERE Linea = 1",
         "1111", 2024, "Línea 1 no pertenece al comprobante I 12"},
        {"another year", "", "1111", 2023,
         "Comprobante de biblioteca corresponde a otro año de proceso 05/03/2023"},
        {"no right to modify", "", "1110", 2024,
         common::missingRightMessage(common::Right::Modify)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both versions are posted again in every round, so a case does not start from a copy
        // altered by the one before.
        postOriginalThenCorrected();
        if (!c.change.empty())
            changeCopy(c.change);
        const auto auditBefore = book.auditTexts();
        // Read outside the checked call, so the expected message has to come from the restore and
        // not from reading the copy.
        const VoucherView view = copy(kOriginal, c.year);
        EXPECT_EQ(userErrorOf([&] { restoreLibraryCopy(bd, userWith(c.rights), view); }),
                  c.message);
        EXPECT_EQ(book.storedLines("I", 12), correctedLines);
        EXPECT_EQ(header("Glosa"), db::Value{"Venta corregida"});
        EXPECT_EQ(book.auditTexts(), auditBefore);
    }
}

TEST_F(LibraryRestore, TheQuestionSaysWhetherTheVoucherWouldBeOverwritten) {
    const VoucherKey key{TestBook::day(5), 12, "I"};
    EXPECT_EQ(restoreQuestion(key, true),
              " Comprobante \n\n tipo  : I\n Folio : 12\n Fecha : 05/03/2024\n\n Ya Existe "
              "\n\n¿ Desea SobreEscribir comprobante ? ");
    EXPECT_EQ(restoreQuestion(key, false),
              " Seguro desea recuperar Comprobante tipo \n\n tipo  : I\n Folio : 12\n Fecha : "
              "05/03/2024\n");
}

TEST_F(LibraryRestore, AVoucherOfAnotherMonthIsCopiedUnderItsOwnMonthAndReadsBackToItsDate) {
    VoucherSpec february{
        "E", 4, 28, "Pago febrero", {debit("2.01.001", 700), credit("1.01.001", 700)}};
    february.month = 2;
    ASSERT_FALSE(book.postVoucher(february).libraryWarning);
    const fs::path folder = book.companyFolder() / "biblioteca" / "2024" / "202402";
    const std::string name = "E 000004 Dia 28 Pago febrero";
    EXPECT_EQ(libraryNames(book.session(), folder), (std::vector<std::string>{name, "Z" + name}));

    // Just the lines are removed, so the restore meets a header that has none.
    company().execute("DELETE FROM comd2024 WHERE Folio = 4");
    const VoucherView view = viewLibraryCopy(bd, folder, 2024, 2, name);
    // The copy's name holds the day alone; year and month are arguments of the view, and together
    // they must give 28 February.
    EXPECT_EQ(view.key, (VoucherKey{*db::Date::make(2024, 2, 28), 4, "E"}));
    restoreLibraryCopy(bd, user, view);
    EXPECT_EQ(book.storedLines("E", 4).size(), 2u);
    EXPECT_EQ(book.auditTexts().back(), "Recupera Comprobante E 4 28/02/2024");
}

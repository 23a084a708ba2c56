// Posting from voucher entry: the checks every line passes, the rights, a new voucher that never
// replaces another (two sessions proposing the same number), the modification guard, deletion
// with the release of centralized documents, and "Reversa" and "Trae Comrprobante".
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/parameters/company_parameters.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"
#include "tests/vouchers/voucher_entry_support.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_deletion.h"
#include "vouchers/voucher_list.h"
#include "vouchers/voucher_modification.h"
#include "vouchers/voucher_numbering.h"
#include "vouchers/voucher_posting.h"
#include "vouchers/working_voucher_edits.h"

using namespace tesela;
using namespace tesela::vouchers;
using namespace tesela::vouchers::testing;
using namespace tesela::store;
using namespace tesela::store::testing;

namespace {

// Drives posting on a test book. A test describes a voucher as a VoucherSpec, writes it to the
// working tables ItConttr and tranalisis or posts it through the fixture, runs one action, and
// then reads comc2024, comd2024 and Analisis. Working rows, stored rows and the current voucher in
// memory are checked separately, because a refused action must leave the first on screen and the
// second untouched. Modification tests keep the stamp given by openVoucherForModification and hand
// it to postModifiedVoucher, which compares it with what is stored by then. The deletion fixture
// adds documents marked as centralized, to see which marks a deletion clears.
VoucherSpec cashSale(std::int64_t folio, double amount = 1000) {
    return {
        "I", folio, 5, "Venta al contado", {debit("1.01.001", amount), credit("4.01.001", amount)}};
}

// Balanced with tax: 1190 on the debit side against 1000 + 190 on the credit side. Only the first
// line carries analysis, so one posting stores three lines and one analysis row. The invoice
// number lets a test tell two otherwise equal vouchers apart.
VoucherSpec creditSale(std::int64_t folio, double invoice) {
    return {"I",
            folio,
            6,
            "Venta a crédito",
            {withAnalysis(debit("1.01.003", 1190), kCustomer, invoice), credit("4.01.001", 1000),
             credit("2.01.002", 190)}};
}

// Stored rows are read through the annual database and working rows through the kAlias database.
// Keeping the two apart lets a test show that a refused posting stored nothing while the voucher
// stayed in the working tables.
class VoucherEntryPosting : public BookTest {
protected:
    db::Connection& company() {
        return book.session().database(databases::kContabAnual).connection();
    }
    // The condition is pasted into the SQL as it comes, so callers pass literal text. An empty one
    // counts the whole table.
    std::int64_t count(const std::string& table, const std::string& where = "") {
        return std::get<std::int64_t>(company().scalar("SELECT count(*) FROM " + table +
                                                       (where.empty() ? "" : " WHERE " + where)));
    }
    std::int64_t working(const std::string& table) {
        return book.rowCount(databases::kAlias, table);
    }
    // Header, lines and analysis are checked together, since a posting that stopped between them
    // would leave rows in only some of the three tables. It holds only in tests that have stored
    // no voucher yet.
    void expectNothingStored() {
        EXPECT_EQ(count("comc2024"), 0);
        EXPECT_EQ(count("comd2024"), 0);
        EXPECT_EQ(count("Analisis"), 0);
    }
    const common::CurrentUser user = userWithRights();
};

} // namespace

TEST_F(VoucherEntryPosting, EveryLineIsCheckedAgainAndTheFirstFailingLineIsNamed) {
    // Account 1.02.001 is switched off here so that the "disabled account" case fails on that
    // alone. The unknown and group accounts need no such preparation.
    company().execute("UPDATE ctas2024 SET Habilitada = 0 WHERE Cuenta = '1.02.001'");
    auto expense = [](std::string costCentre, std::string item) {
        LineSpec line = debit("3.01.001", 500);
        line.costCentre = std::move(costCentre);
        line.expenseItem = std::move(item);
        return line;
    };
    // A single line with 500 in both Debe and Haber balances by itself, so the refusal can only
    // come from the check on the line.
    LineSpec both = debit("1.01.001", 500);
    both.haber = 500;
    // As written this row agrees with its line, 500 against 500. The mismatch is made later by
    // updating tranalisis directly.
    LineSpec wrongAmount = withAnalysis(debit("1.01.003", 500), kCustomer, 7);
    struct Case {
        std::string name;
        std::vector<LineSpec> lines;
        std::string message;
    };
    // The number in each message is the position of the failing line. Several cases put the bad
    // line second, behind a good one, to show that the line is really located and not always
    // reported as 1.
    const std::vector<Case> cases = {
        {"group account",
         {debit("1.01", 500), credit("4.01.001", 500)},
         "Línea 1: Cuenta 1.01 no es imputable"},
        {"unknown account",
         {debit("4.01.001", 500), credit("9.99.999", 500)},
         "Línea 2: Cuenta Contable No Definida"},
        {"disabled account",
         {debit("1.02.001", 500), credit("4.01.001", 500)},
         "Línea 1: Cuenta 1.02.001 no está habilitada"},
        {"missing cost centre",
         {credit("1.01.001", 500), expense("", kExpenseItem)},
         "Línea 2: Centro Costo No Definido"},
        {"unknown cost centre",
         {expense("VENTAS", kExpenseItem), credit("1.01.001", 500)},
         "Línea 1: Centro Costo No Definido"},
        {"missing item",
         {expense(kCostCentre, ""), credit("1.01.001", 500)},
         "Línea 1: Item Gasto No Definido"},
        {"both amounts", {both}, "Línea 1: Debe y Haber no pueden ser ambos distintos de cero"},
        {"analysis missing",
         {debit("1.01.003", 500), credit("4.01.001", 500)},
         "Línea 1: Análisis incompleto"},
        {"analysis without number",
         {withAnalysis(debit("1.01.003", 500), kCustomer, 0), credit("4.01.001", 500)},
         "Línea 1: Análisis incompleto"},
        {"bank line without its movement",
         {debit("1.01.002", 500), credit("4.01.001", 500)},
         "Línea 1: Análisis incompleto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner braces end bulk mode before postNewVoucher runs, so the posting itself
            // works under normal conditions and has to find the bad line on its own.
            BulkMode bulk(bd.TRContables()); // as an import or a copy writes them
            book.writeWorkingVoucher({"I", 1, 5, "Prueba", c.lines});
        }
        EXPECT_EQ(userErrorOf([&] { (void)postNewVoucher(bd, user); }), c.message);
        expectNothingStored();
        // The expected number follows the case: two rows for a pair of lines, one for the "both
        // amounts" case.
        EXPECT_EQ(working("ItConttr"), static_cast<std::int64_t>(c.lines.size()))
            << "the voucher stays on screen";
        // Without this the refused lines would still be in the working tables when the next case
        // writes its own, and the row count above would be wrong.
        bd.recreateWorkingTables();
    }

    // An analysis row that disagrees with its line, and one without a line.
    book.writeWorkingVoucher({"I", 1, 5, "Prueba", {wrongAmount, credit("4.01.001", 500)}});
    company().execute("SELECT 1"); // keeps the book's company connection open
    book.session()
        .database(databases::kAlias)
        .connection()
        .execute("UPDATE tranalisis SET Debe = 499");
    EXPECT_EQ(userErrorOf([&] { (void)postNewVoucher(bd, user); }),
              "Línea 1: Análisis no coincide con la línea (cuenta, debe y haber)");
    book.session()
        .database(databases::kAlias)
        .connection()
        .execute("UPDATE tranalisis SET Debe = 500, Linea = 9");
    EXPECT_EQ(userErrorOf([&] { (void)postNewVoucher(bd, user); }), "Línea 1: Análisis incompleto");
    expectNothingStored();
}

// The leftover row matches its line in number, account and amount, so it is not refused as a
// mismatch. It is dropped because account 1.01.001 takes no auxiliary, and the posting still
// succeeds.
TEST_F(VoucherEntryPosting, AnalysisLeftOnALineWithoutAuxiliariesIsDroppedAsTheGridWould) {
    book.writeWorkingVoucher(cashSale(1));
    book.session()
        .database(databases::kAlias)
        .connection()
        .execute(
            "INSERT INTO tranalisis (Fecha, Folio, Tipo, Linea, Cuenta, Auxiliar, TipoReferencia, "
            "Referencia, Debe, Haber) VALUES ('2024-03-05', 1, 'I', 1, '1.01.001', 'X', 'FACTURA', "
            "1, "
            "1000, 0)");
    EXPECT_EQ(postNewVoucher(bd, user).folio, 1);
    EXPECT_EQ(count("Analisis"), 0);
    EXPECT_TRUE(bookInvariantsHold(book));
}

// One voucher is stored first so that the actions have something they could damage. Each action
// runs with a user who lacks exactly the right it needs and holds the other three.
TEST_F(VoucherEntryPosting, EachActionNeedsItsRight) {
    (void)book.postVoucher(cashSale(1));
    const VoucherKey stored{TestBook::day(5), 1, "I"};
    struct Case {
        std::string rights;
        std::function<void()> action;
        std::string message;
    };
    // The digits stand for process, delete, insert and modify in that order, so "1101" lacks
    // insert, "1110" lacks modify and "1011" lacks delete.
    const common::CurrentUser noInsert = userWithRights("1101");
    const common::CurrentUser noModify = userWithRights("1110");
    const common::CurrentUser noDelete = userWithRights("1011");
    // The modification is called with an empty stamp and without any voucher having been opened.
    // Getting the message about the right shows that rights are checked ahead of the stamp.
    // Copying counts as inserting, and reversing needs whichever right the caller names, here
    // Modify.
    const std::vector<Case> cases = {
        {"new", [&] { (void)postNewVoucher(bd, noInsert); }, "No tiene permiso para ingresar"},
        {"modified", [&] { (void)postModifiedVoucher(bd, noModify, VoucherStamp{}, false); },
         "No tiene permiso para modificar"},
        {"deleted", [&] { (void)deleteVoucher(bd, noDelete, stored); },
         "No tiene permiso para eliminar"},
        {"reversed", [&] { reverseWorkingVoucher(bd, noModify, common::Right::Modify); },
         "No tiene permiso para modificar"},
        {"copied", [&] { (void)copyVoucherIntoWorking(bd, noInsert, 2024, stored); },
         "No tiene permiso para ingresar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rights);
        book.writeWorkingVoucher(cashSale(2));
        EXPECT_EQ(userErrorOf(c.action), c.message);
        // Still only the voucher posted at the start. Its first line also keeps Debe 1000, so
        // neither the modification nor the reversal reached the stored rows.
        EXPECT_EQ(count("comc2024"), 1);
        EXPECT_EQ(book.storedLines("I", 1).front().debe, 1000);
        bd.recreateWorkingTables();
    }
}

TEST_F(VoucherEntryPosting, TwoSessionsProposingTheSameNumberStoreTwoVouchers) {
    // Numbers 1 to 7 are taken, which makes 8 the next proposal in both sessions. Proposing a
    // number reserves nothing, so the clash is settled only when the vouchers are posted.
    for (std::int64_t folio = 1; folio <= 7; ++folio)
        (void)book.postVoucher(cashSale(folio));
    CompanySession other(book, "PEDRO");
    ASSERT_EQ(nextVoucherNumber(bd, "I"), 8);
    ASSERT_EQ(nextVoucherNumber(other.bd(), "I"), 8);

    // Different invoices, 120 and 121, show later which analysis went under which number.
    writeWorkingVoucher(other.bd(), creditSale(8, 120));
    book.writeWorkingVoucher(creditSale(8, 121));
    // Pedro posts first and keeps 8. The second posting finds 8 taken, moves to 9 and returns a
    // text for the user in renumbered, which stays empty when the proposed number was used.
    const PostOutcome first = postNewVoucher(other.bd(), user);
    const PostOutcome second = postNewVoucher(bd, user);

    EXPECT_EQ(first.folio, 8);
    EXPECT_FALSE(first.renumbered);
    EXPECT_EQ(second.folio, 9);
    EXPECT_EQ(second.renumbered, "Número 8 ya utilizado. Comprobante grabado con número 9");
    // The audit text must carry the number finally stored, 9, and not the one proposed.
    EXPECT_EQ(book.auditTexts().back(), "Actualiza  COMPROBANTE I 9 06/03/2024");
    EXPECT_EQ(book.storedLines("I", 8).size(), 3u);
    EXPECT_EQ(book.storedLines("I", 9).size(), 3u);
    // Invoice 121 under folio 9 proves that the analysis row was renumbered along with its header
    // and lines. Left at 8, it would have joined Pedro's voucher.
    EXPECT_EQ(std::get<double>(company().scalar(
                  "SELECT Referencia FROM Analisis WHERE Tipo = 'I' AND Folio = 9")),
              121);
    // The current voucher in memory takes the new number too, so later work on it refers to the
    // stored voucher.
    EXPECT_EQ(voucherBook(bd).currentVoucher().folio, 9);
    EXPECT_TRUE(bookInvariantsHold(book));

    // The import keeps the user's number: a taken one refuses the voucher.
    book.writeWorkingVoucher(cashSale(9));
    // In this mode a clash is an error instead of a renumbering. I 9 keeps the three lines of the
    // credit sale, where the refused cash sale had two.
    PostRequest keep;
    keep.mode = PostMode::NewVoucherKeepNumber;
    EXPECT_EQ(userErrorOf([&] { (void)postVoucher(bd, keep); }), "Comprobante YA existe ");
    EXPECT_EQ(book.storedLines("I", 9).size(), 3u);
}

TEST_F(VoucherEntryPosting, UniqueNumberingRenumbersAcrossTypes) {
    DataModuleSettings settings = bookSettings();
    settings.voucherNumbering = store::VoucherNumbering::UniqueForYear;
    bd.setSettings(settings);
    (void)book.postVoucher(cashSale(1));
    book.writeWorkingVoucher({"E", 1, 7, "Pago", {debit("4.01.001", 10), credit("1.01.001", 10)}});
    const PostOutcome outcome = postNewVoucher(bd, user);
    EXPECT_EQ(outcome.folio, 2);
    EXPECT_EQ(outcome.renumbered, "Número 1 ya utilizado. Comprobante grabado con número 2");
}

TEST_F(VoucherEntryPosting, AVoucherChangedOrDeletedElsewhereIsReplacedOnlyWhenTheUserAgrees) {
    (void)book.postVoucher(creditSale(1, 120));
    const VoucherKey key{TestBook::day(6), 1, "I"};
    CompanySession other(book, "PEDRO");

    // Opening loads the stored lines and analysis into the working tables and returns a stamp of
    // the voucher as it was read. The line counter is set to 3, the number of the last line
    // loaded.
    const OpenedVoucher mine = openVoucherForModification(bd, key);
    EXPECT_EQ(working("ItConttr"), 3);
    EXPECT_EQ(working("tranalisis"), 1);
    EXPECT_EQ(voucherBook(bd).currentVoucher().lineCounter, 3);
    EXPECT_FALSE(mine.viewOnly);

    // Pedro changes the description and posts first.
    (void)openVoucherForModification(other.bd(), key);
    // Pedro's stamp is taken just before he posts, so his own modification finds nothing changed
    // and goes through without a question.
    voucherBook(other.bd()).currentVoucher().defaultDescription = "Cambiada por Pedro";
    (void)postModifiedVoucher(other.bd(), user, stampOfStoredVoucher(other.bd(), key), false);

    // A try block is used instead of EXPECT_THROW because the exception has to be inspected:
    // deleted() separates a voucher changed elsewhere from one that no longer exists. ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        (void)postModifiedVoucher(bd, user, mine.stamp, false);
        ADD_FAILURE() << "replaced without asking";
    } catch (const VoucherChangedElsewhere& changed) {
        EXPECT_FALSE(changed.deleted());
    }
    // The refused posting must leave Pedro's description in place. The three working lines are
    // still needed too, since the call below posts them again with the same old stamp and true as
    // the user's consent.
    EXPECT_EQ(storedVoucherHeader(bd, key)->glosa, "Cambiada por Pedro");
    EXPECT_EQ(working("ItConttr"), 3) << "No keeps the voucher on screen";

    // Yes replaces it.
    (void)postModifiedVoucher(bd, user, mine.stamp, true);
    EXPECT_EQ(storedVoucherHeader(bd, key)->glosa, "Venta a crédito");
    EXPECT_TRUE(bookInvariantsHold(book));

    // Deleted meanwhile.
    const OpenedVoucher again = openVoucherForModification(bd, key);
    (void)deleteVoucher(other.bd(), user, key);
    // The stamp is current as of the opening, but the voucher has gone since then. Posting without
    // consent must not bring it back.
    try {
        (void)postModifiedVoucher(bd, user, again.stamp, false);
        ADD_FAILURE() << "stored again without asking";
    } catch (const VoucherChangedElsewhere& changed) {
        EXPECT_TRUE(changed.deleted());
    }
    EXPECT_FALSE(storedVoucherHeader(bd, key));

    // Unchanged: stored without a question.
    bd.recreateWorkingTables(); // "&Cancela"
    (void)book.postVoucher(creditSale(1, 120));
    const OpenedVoucher plain = openVoucherForModification(bd, key);
    (void)postModifiedVoucher(bd, user, plain.stamp, false);
    EXPECT_TRUE(bookInvariantsHold(book));
}

// The process month is March 2024. No February voucher I 4 is stored, yet the answer is about the
// month and not "Comprobante no existe", so the month is checked before the voucher is looked up.
TEST_F(VoucherEntryPosting, OnlyVouchersOfTheProcessMonthAreModifiedOrDeleted) {
    const VoucherKey february{*db::Date::make(2024, 2, 10), 4, "I"};
    EXPECT_EQ(userErrorOf([&] { (void)openVoucherForModification(bd, february); }),
              "Comprobante corresponde a otro mes de proceso 10/02/2024");
    EXPECT_EQ(userErrorOf([&] { (void)deleteVoucher(bd, user, february); }),
              "Comprobante corresponde a otro mes de proceso 10/02/2024");
}

// Adds rows to the five document tables in which a centralization leaves its mark. A mark is made
// of the process year, the month and the voucher number in Procesado.
class VoucherDeletion : public VoucherEntryPosting {
protected:
    // A document of each kind a centralization marks, for the month and voucher given.
    void storeDocuments(int year, int month, double procesado) {
        const std::vector<db::Value> v = {db::Value{static_cast<double>(year)},
                                          db::Value{static_cast<double>(month)},
                                          db::Value{procesado}};
        // Each call takes a fresh document number, so two calls with the same year, month and
        // voucher still make separate documents.
        ++document_;
        const db::Value doc{static_cast<double>(document_)};
        company().execute("INSERT INTO BolVentas (Fecha, Tipodocumento, Sucursal, Desde, "
                          "AnoProceso, MesProceso, Procesado) VALUES ('2024-03-01', 'BV', 1, "
                          ":doc, :ano, :mes, :proc)",
                          {doc, v[0], v[1], v[2]});
        company().execute("INSERT INTO bolhonorarios (tipodocumento, Rut, Documento, AnoProceso, "
                          "MesProceso, Procesado) VALUES ('BH', '1-9', :doc, :ano, :mes, :proc)",
                          {doc, v[0], v[1], v[2]});
        company().execute("INSERT INTO bolhonventas (TipoDocumento, Documento, AnoProceso, "
                          "MesProceso, Procesado) VALUES ('BHV', :doc, :ano, :mes, :proc)",
                          {doc, v[0], v[1], v[2]});
        company().execute("INSERT INTO FacVentas (TipoDocumento, Documento, AnoProceso, "
                          "MesProceso, Procesado) VALUES ('FACTURA', :doc, :ano, :mes, :proc)",
                          {doc, v[0], v[1], v[2]});
        company().execute("INSERT INTO facCompras (TipoDocumento, Documento, Rut, AnoProceso, "
                          "MesProceso, Procesado) VALUES ('FACTURA', :doc, '1-9', :ano, :mes, "
                          ":proc)",
                          {doc, v[0], v[1], v[2]});
    }
    // Adds up the five tables, so one storeDocuments call counts as 5. The value is written into
    // the SQL as a decimal, 5 becoming 5.000000, and is compared as a number.
    std::int64_t marked(double procesado) {
        std::int64_t total = 0;
        for (const char* table :
             {"BolVentas", "bolhonorarios", "bolhonventas", "FacVentas", "facCompras"})
            total += count(table, "Procesado = " + std::to_string(procesado));
        return total;
    }
    // The mode is switched on before posting so that the stored header gets its centralizacion
    // flag. That flag later selects the longer question, the release of documents and the
    // view-only opening.
    void postCentralization(std::int64_t folio) {
        voucherBook(bd).setCentralizationMode(true);
        (void)book.postVoucher(cashSale(folio));
    }
    int document_ = 0;
};

TEST_F(VoucherDeletion, APlainVoucherGoesWithItsLinesAndAnalysis) {
    (void)book.postVoucher(creditSale(1, 120));
    (void)book.postVoucher(cashSale(2));
    const VoucherKey key{TestBook::day(6), 1, "I"};
    const auto header = storedVoucherHeader(bd, key);
    ASSERT_TRUE(header);
    EXPECT_EQ(deleteQuestion(*header), "¿ Desea eliminar comprobante I 1 ? ");

    // Of the two vouchers only the cash sale is left, with one header and two lines. It has no
    // analysis, so Analisis ends up empty.
    const DeleteOutcome outcome = deleteVoucher(bd, user, key);
    EXPECT_EQ(outcome.message, "Comprobante I 1  ELIMINADO");
    EXPECT_FALSE(outcome.centralization);
    EXPECT_EQ(count("comc2024"), 1);
    EXPECT_EQ(count("comd2024"), 2);
    EXPECT_EQ(count("Analisis"), 0);
    EXPECT_EQ(book.auditTexts().back(), "Elimina COMPROBANTE  I 1 06/03/2024");
    EXPECT_TRUE(bookInvariantsHold(book));
    // A second deletion is refused with a message instead of passing silently, so a caller can
    // tell that the voucher was already gone.
    EXPECT_EQ(userErrorOf([&] { (void)deleteVoucher(bd, user, key); }), "Comprobante no existe");
}

TEST_F(VoucherDeletion, ACentralizationVoucherReleasesItsDocumentsOfTheProcessMonthOnly) {
    // Five calls store 25 documents. The two for March 2024 and number 5 are released, 10 rows.
    // February and the year 2023 keep 10 rows marked 5, and number 6 keeps 5.
    storeDocuments(2024, 3, 5); // taken by I-5 of March: released
    storeDocuments(2024, 3, 5);
    storeDocuments(2024, 2, 5); // number 5 of February: kept
    storeDocuments(2023, 3, 5); // of another year: kept
    storeDocuments(2024, 3, 6); // another voucher: kept
    // The vouchers those marks name, so the book stays whole.
    VoucherSpec february = cashSale(5);
    // A mark holds year, month and number but no voucher type, so a voucher of type T with number
    // 5 in February can answer for the February documents.
    february.tipo = "T";
    february.month = 2;
    (void)book.postVoucher(february);
    VoucherSpec other = cashSale(6);
    other.tipo = "T";
    (void)book.postVoucher(other);
    postCentralization(5);
    const VoucherKey key{TestBook::day(5), 5, "I"};
    const auto header = storedVoucherHeader(bd, key);
    ASSERT_TRUE(header && header->centralizacion);
    EXPECT_EQ(deleteQuestion(*header),
              "I 5 es Comprobante de Centralización\n\nSi elimina deberá centralizar nuevamente "
              "\n\n¿ Desea eliminar comprobante ? ");

    const OpenedVoucher opened = openVoucherForModification(bd, key);
    EXPECT_TRUE(opened.viewOnly);
    // Passing true, the user's consent to replace, does not get round this refusal: a
    // centralization voucher can be viewed or deleted but not posted again.
    EXPECT_EQ(userErrorOf([&] { (void)postModifiedVoucher(bd, user, opened.stamp, true); }),
              "Comprobante de Centralización: sólo puede consultarse");

    const DeleteOutcome outcome = deleteVoucher(bd, user, key);
    EXPECT_TRUE(outcome.centralization);
    EXPECT_EQ(outcome.message,
              "Comprobante Centralización I 5  ELIMINADO\nDebe Centralizar Nuevamente");
    EXPECT_EQ(book.auditTexts().back(), "Elimina  Comprobante Centralización I 5 05/03/2024");
    // Released documents go back to 0 in Procesado, which makes them available to the next
    // centralization.
    EXPECT_EQ(marked(0), 10) << "two documents of each of the five tables";
    EXPECT_EQ(marked(5), 10);
    EXPECT_EQ(marked(6), 5);
    // The February row shows that the number alone is not enough to match a document: the month
    // has to agree as well.
    EXPECT_EQ(count("BolVentas", "Procesado = 5 AND MesProceso = 2"), 1);
    EXPECT_EQ(count("comc2024"), 2) << "February's T 5 and March's T 6 stay";
    // The released documents point at no voucher now, the others still do.
    EXPECT_TRUE(centralizedDocumentsWithoutVoucher(book.session(), 2024).empty());
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(VoucherDeletion, AFailureHalfWayChangesNothing) {
    storeDocuments(2024, 3, 5);
    postCentralization(5);
    company().execute("DROP TABLE bolhonventas"); // the release fails after the lines are gone
    const VoucherKey key{TestBook::day(5), 5, "I"};
    // The error comes from the database and not from a check on the user's input, so the test
    // accepts whatever type is thrown.
    EXPECT_ANY_THROW((void)deleteVoucher(bd, user, key));
    // Header, both lines and the marks must all be back, which requires the whole deletion to run
    // as one transaction. Marks are read in two of the remaining tables, so a release that got
    // part of the way would show.
    EXPECT_EQ(count("comc2024"), 1);
    EXPECT_EQ(count("comd2024"), 2);
    EXPECT_EQ(count("BolVentas", "Procesado = 5"), 1);
    EXPECT_EQ(count("FacVentas", "Procesado = 5"), 1);
    // Searching with rfind from position 0 can only match at the very start, so a result of 0
    // means the text begins with "Elimina". Both deletion texts begin that way, and neither may be
    // recorded for a deletion that was undone.
    for (const std::string& text : book.auditTexts())
        EXPECT_NE(text.rfind("Elimina", 0), 0u) << text;
}

// Debe and Haber change places on each line while accounts, order and description stay. The result
// still balances, with 1190 in Haber against 1000 + 190 in Debe. Reversing touches only the
// working voucher; the stored one changes when the modification is posted.
TEST_F(VoucherEntryPosting, ReversaSwapsLinesAndAnalysisAndIsStoredByTheModification) {
    (void)book.postVoucher(creditSale(1, 120));
    const VoucherKey key{TestBook::day(6), 1, "I"};
    const OpenedVoucher opened = openVoucherForModification(bd, key);
    reverseWorkingVoucher(bd, user, common::Right::Modify);
    (void)postModifiedVoucher(bd, user, opened.stamp, false);
    EXPECT_EQ(book.storedLines("I", 1),
              (std::vector<StoredLine>{{1, "1.01.003", "Venta a crédito", 0, 1190},
                                       {2, "4.01.001", "Venta a crédito", 1000, 0},
                                       {3, "2.01.002", "Venta a crédito", 190, 0}}));
    EXPECT_EQ(std::get<double>(company().scalar("SELECT Haber FROM Analisis WHERE Folio = 1")),
              1190);
    EXPECT_EQ(std::get<double>(company().scalar("SELECT Debe FROM Analisis WHERE Folio = 1")), 0);
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(VoucherEntryPosting, TraeComprobanteCopiesLinesAndAnalysisUnderTheNewVoucher) {
    (void)book.postVoucher(creditSale(1, 120));
    EXPECT_EQ(beginNewVoucher(bd, "E"), 1);
    // The header is accepted first without a description, then again after the copy with the
    // description brought from the source voucher. Type, number and date stay those of the new
    // voucher.
    acceptVoucherHeader(bd, {"E", 1, TestBook::day(20), ""}, true);

    // Only 2024 exists in the book. Both listing the headers and copying check the year, so a copy
    // called without the list is refused as well.
    EXPECT_EQ(userErrorOf([&] { (void)voucherHeadersOfYear(bd, 2023); }),
              " Año Contable NO Definido ");
    EXPECT_EQ(userErrorOf([&] {
                  (void)copyVoucherIntoWorking(bd, user, 2023, {TestBook::day(6), 1, "I"});
              }),
              " Año Contable NO Definido ");
    const auto headers = voucherHeadersOfYear(bd, 2024);
    ASSERT_EQ(headers.size(), 1u);
    const CopiedVoucher copied = copyVoucherIntoWorking(bd, user, 2024, headers.front().key);
    EXPECT_EQ(copied.glosa, "Venta a crédito");
    EXPECT_EQ(copied.lines, 3);
    // The counter follows the copied lines, so it stands at 3 just as it does after opening a
    // stored voucher.
    EXPECT_EQ(voucherBook(bd).currentVoucher().lineCounter, 3);
    acceptVoucherHeader(bd, {"E", 1, TestBook::day(20), copied.glosa}, true);
    EXPECT_EQ(postNewVoucher(bd, user).folio, 1);

    EXPECT_EQ(book.storedLines("E", 1),
              (std::vector<StoredLine>{{1, "1.01.003", "Venta a crédito", 1190, 0},
                                       {2, "4.01.001", "Venta a crédito", 0, 1000},
                                       {3, "2.01.002", "Venta a crédito", 0, 190}}));
    // The copied analysis must take the new type, number and date, E 1 of 20 March, while keeping
    // its line and invoice 120. With the old key it would belong to the source voucher.
    EXPECT_EQ(count("Analisis", "Tipo = 'E' AND Folio = 1 AND Fecha = '2024-03-20' AND Linea = 1 "
                                "AND Referencia = 120"),
              1);
    EXPECT_TRUE(bookInvariantsHold(book));
}

// Vouchers are posted out of order, I 2, then I 1, then E 1, so the expected order has to come
// from the query, by type and then by number.
TEST_F(VoucherEntryPosting, TheListPagesHeadersInNumberOrderWithTheirTotals) {
    (void)book.postVoucher(cashSale(2, 700));
    (void)book.postVoucher(creditSale(1, 120));
    (void)book.postVoucher({"E", 1, 7, "Pago", {debit("4.01.001", 10), credit("1.01.001", 10)}});
    // A February header whose lines do not balance, as a damaged year might hold.
    company().execute("INSERT INTO comc2024 (Fecha, Folio, Tipo, Glosa) VALUES ('2024-02-10', 3, "
                      "'I', 'Febrero')");
    // 50 in Debe with nothing in Haber gives I 3 unequal totals, which unbalanced() must report.
    // The rows are inserted directly, without going through the posting.
    company().execute("INSERT INTO comd2024 (Fecha, Folio, Tipo, Linea, Cuenta, Debe, Haber) "
                      "VALUES ('2024-02-10', 3, 'I', 1, '1.01.001', 50, 0)");

    auto keys = [](const std::vector<VoucherListRow>& page) {
        std::vector<std::string> texts;
        for (const auto& row : page)
            texts.push_back(row.header.key.tipo + "-" + std::to_string(row.header.key.folio));
        return texts;
    };
    const auto first = voucherListPage(bd, {}, std::nullopt, 2);
    EXPECT_EQ(keys(first), (std::vector<std::string>{"E-1", "I-1"}));
    EXPECT_EQ(first[1].debe, 1190);
    EXPECT_EQ(first[1].haber, 1190);
    EXPECT_EQ(first[1].fechaIngreso, TestBook::today());
    // The next page starts after the key of the last row shown, I 1, so that row is not repeated.
    // Paging by key needs no row offset.
    const auto second = voucherListPage(bd, {}, first.back().header.key, 2);
    EXPECT_EQ(keys(second), (std::vector<std::string>{"I-2", "I-3"}));
    EXPECT_TRUE(second[1].unbalanced());
    EXPECT_FALSE(second[0].unbalanced());

    // With true the February voucher I 3 drops out and only the two of March remain.
    EXPECT_EQ(keys(voucherListPage(bd, {"I", true}, std::nullopt, 10)),
              (std::vector<std::string>{"I-1", "I-2"}));
    EXPECT_EQ(keys(voucherListPage(bd, {"E", false}, std::nullopt, 10)),
              (std::vector<std::string>{"E-1"}));
    // The totals of one voucher are found by its full key and returned as Debe and Haber, here 700
    // each.
    EXPECT_EQ(storedVoucherTotals(bd, {TestBook::day(5), 2, "I"}), std::make_pair(700.0, 700.0));
}

// The voucher window offscreen on the test book: a whole voucher typed without the mouse, the
// list of the month with its totals and tabs, the header checks, the line checks on leaving a
// column, the totals, modification, Reversa, deletion and the closing rule.
#include "common/config/program_state.h"
#include "output/query_windows/import_result_window.h"
#include "output/windows/file_dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/ui/data_grid.h"
#include "tests/vouchers/windows/voucher_window_fixture.h"
#include "vouchers/windows/tformconsultacomprobantes.h"
#include "vouchers/windows/tformpideanalisis.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <filesystem>
#include <fstream>

namespace tesela::vouchers {
namespace {

using namespace testing;
using store::testing::bookInvariantsHold;
using store::testing::credit;
using store::testing::debit;
using store::testing::StoredLine;
using store::testing::VoucherSpec;

// Tests here drive a real window from open() against the stored book, usually in the order
// startVoucher, typeLine, then a button or Enter. The helpers write straight into the editors and
// the grid model, so they do not press Enter. A test that needs the checks made on leaving a
// column, or the line posted, must place the cursor and call enter() itself.
class TformcontableTest : public VoucherWindowTest {
protected:
    // A new voucher of the type with its header accepted, ready for lines.
    void startVoucher(Tformcontable& window, QPushButton* typeButton, const QString& date,
                      const QString& glosa = QStringLiteral("Venta")) {
        // The type button comes first because it brings up the voucher page and proposes the
        // header. Text set before it could be replaced by the proposal. btondetalles then accepts
        // the header or refuses it with a message, and nothing is asserted here, so a caller that
        // depends on open lines checks editingLines().
        typeButton->click();
        processEvents();
        window.editfecha->setText(date);
        window.editglosa->setText(glosa);
        window.btondetalles->click();
        processEvents();
    }
    // The working line in the grid's current row, its fields as the user would type them.
    void typeLine(Tformcontable& window, const QString& account, const QString& debe,
                  const QString& haber = {}) {
        auto& model = window.gridcontable->dataModel();
        // Without a current cell Qt gives row -1, and max turns that into row 0, the first line.
        // In the other cases the line goes wherever the cursor stands, so a previous line must
        // have been ended before the next call.
        const int row = std::max(window.gridcontable->currentIndex().row(), 0);
        model.setData(model.index(row, Tformcontable::ColCuenta), account);
        // An empty amount leaves its cell untouched instead of writing an empty value to it, so a
        // call gives one side and the other keeps what the line already had.
        if (!debe.isEmpty())
            model.setData(model.index(row, Tformcontable::ColDebe), debe);
        if (!haber.isEmpty())
            model.setData(model.index(row, Tformcontable::ColHaber), haber);
        processEvents();
    }
    std::int64_t storedVouchers() {
        // Counts the header table of the whole year, not the month on screen, so vouchers of other
        // months and types are included.
        return book.rowCount(store::databases::kContabAnual, "comc2024");
    }
};

TEST_F(TformcontableTest, AWholeVoucherIsEnteredFromTheKeyboard) {
    auto window = open();
    EXPECT_EQ(window->windowTitle(), "Comprobante Contable");
    EXPECT_FALSE(window->onVoucherPage());

    // The focus is set by hand once. From here to the last line the test uses keys alone, so each
    // focus check below is also what makes the next type() land in the right field.
    window->btoningreso->setFocus();
    enter(); // presses "INGRESO"
    ASSERT_TRUE(window->onVoucherPage());
    EXPECT_EQ(window->lbeltipo->text(), "INGRESO");
    EXPECT_EQ(window->editfolio->value(), 1);
    // The book's today is in the process month: the date is proposed and has the focus.
    EXPECT_EQ(window->editfecha->text(), "15/03/2024");
    EXPECT_EQ(QApplication::focusWidget(), window->editfecha);
    enter();
    EXPECT_EQ(QApplication::focusWidget(), window->editglosa);
    type("Venta del dia");
    enter();
    EXPECT_EQ(QApplication::focusWidget(), window->btondetalles);
    enter(); // "&Detalles"
    ASSERT_TRUE(window->editingLines());
    // Once the lines are open the folio is locked, so the number checked by btondetalles cannot be
    // changed under them.
    EXPECT_FALSE(window->editfolio->isEnabled());
    EXPECT_EQ(window->gridcontable->currentIndex().column(), Tformcontable::ColCuenta);

    // Cash: account, description and document kept, cost centre and item skipped, a debit
    // ends the line.
    type("101001");
    // The account was typed without dots. Leaving the column resolves it, which is why the name
    // label is filled at once and the stored line reads 1.01.001.
    enter();
    EXPECT_EQ(window->gridcontable->currentIndex().column(), Tformcontable::ColDescripcion);
    EXPECT_EQ(window->lbeldescuenta->text(), "CAJA");
    enter();
    enter();
    EXPECT_EQ(window->gridcontable->currentIndex().column(), Tformcontable::ColDebe);
    type("119000");
    enter();
    processEvents();
    // Rows count from 0, so 1 is the second line: Enter after the debit posted the first line and
    // opened this one without passing through the credit column.
    EXPECT_EQ(window->gridcontable->dataModel().currentRow(), 1);
    EXPECT_EQ(window->gridcontable->currentIndex().column(), Tformcontable::ColCuenta);
    EXPECT_EQ(window->lbeldebe->text(), "Debe : 119.000");

    // Sales on the credit side: through Debe to Haber, Enter after Haber opens the next line.
    type("401001");
    enter();
    // This replaces the proposed description for this line. The last line leaves its own
    // description alone and is stored with this same text, while the first line was stored with
    // the glosa of the header.
    type("Ventas marzo");
    enter();
    enter();
    enter();
    EXPECT_EQ(window->gridcontable->currentIndex().column(), Tformcontable::ColHaber);
    type("100000");
    enter();
    processEvents();
    EXPECT_EQ(window->gridcontable->dataModel().currentRow(), 2);
    // 119.000 debit less 100.000 credit leaves 19.000, the amount that the third line then
    // supplies on the credit side.
    EXPECT_EQ(window->lbeldiferencia->text(), "19.000");

    // Four Enters follow: they leave the account, the description, the document and an empty
    // debit. The cost centre and the item are skipped for this account too, so the next text typed
    // falls in the credit column.
    type("201002");
    enter();
    enter();
    enter();
    enter();
    type("19000");
    enter();
    processEvents();
    EXPECT_EQ(window->lbelhaber->text(), "Haber : 119.000");
    // A difference of zero is shown as empty text, not as "0".
    EXPECT_EQ(window->lbeldiferencia->text(), "");

    keepScreenshot(*window, "tformcontable_voucher.png");
    // "&Actualiza" (Alt+A for the user: mnemonics are not delivered on the offscreen platform).
    window->btonactualiza->click();
    processEvents();
    // Leaving the voucher page is the sign that the voucher was stored. If it was refused, the
    // last message is printed with the failure; the empty() test is needed because back() on an
    // empty vector is undefined.
    EXPECT_FALSE(window->onVoucherPage()) << (messages.empty() ? "" : messages.back());
    // Lines are numbered from 1 in the order typed. The empty line that was open when saving is
    // not stored.
    EXPECT_EQ(book.storedLines("I", 1),
              (std::vector<StoredLine>{{1, "1.01.001", "Venta del dia", 119000, 0},
                                       {2, "4.01.001", "Ventas marzo", 0, 100000},
                                       {3, "2.01.002", "Ventas marzo", 0, 19000}}));
    EXPECT_TRUE(bookInvariantsHold(book));
    EXPECT_EQ(book.auditTexts().back(), "Actualiza  COMPROBANTE I 1 15/03/2024");
}

// The test book's sale: cash against sales.
VoucherSpec cashSale(std::int64_t folio, double amount, int day = 5) {
    // The same amount goes to both sides, so the voucher balances whatever the amount. The
    // description is not set, and the tests below rely on the default of the specification, "Venta
    // al contado".
    VoucherSpec sale;
    sale.tipo = "I";
    sale.folio = folio;
    sale.day = day;
    sale.lines = {debit("1.01.001", amount), credit("4.01.001", amount)};
    return sale;
}

TEST_F(TformcontableTest, TheListShowsTheMonthWithTotalsTabsAndRights) {
    (void)book.postVoucher(cashSale(1, 1000));
    VoucherSpec expense;
    expense.tipo = "E";
    expense.description = "Luz";
    auto light = debit("3.01.001", 500);
    // This account asks for a cost centre, as the line checks further down show, so the line
    // carries one together with its item.
    light.costCentre = store::testing::kCostCentre;
    light.expenseItem = store::testing::kExpenseItem;
    expense.lines = {light, credit("1.01.001", 500)};
    (void)book.postVoucher(expense);
    // A voucher whose lines do not balance (stored by another program) and one of February.
    db::Connection& year = book.session().database(store::databases::kContabAnual).connection();
    // Both headers are inserted by SQL, since the window itself refuses to store an unbalanced
    // voucher. The February one has no lines and is there to show that the list keeps to the
    // process month.
    year.execute("INSERT INTO comc2024 (Fecha, Folio, Tipo, Glosa, Centralizacion) "
                 "VALUES ('2024-03-07', 2, 'I', 'Descuadrado', 0), "
                 "('2024-02-07', 3, 'I', 'Febrero', 0)");
    // A single debit of 700 with no credit against it leaves voucher I 2 unbalanced by 700.
    year.execute("INSERT INTO comd2024 (Fecha, Folio, Tipo, Linea, Cuenta, Debe, Haber) "
                 "VALUES ('2024-03-07', 2, 'I', 1, '1.01.001', 700, 0)");

    auto window = open();
    auto& list = window->gridcomprobantes->dataModel();
    // Four vouchers are stored and three are listed, because the February one is outside the
    // month.
    ASSERT_EQ(list.rowCount(), 3);
    std::vector<QString> glosas;
    int yellow = 0;
    for (int row = 0; row < list.rowCount(); ++row) {
        glosas.push_back(list.index(row, 3).data().toString());
        // The background colour is how the list marks a voucher that does not balance. With the
        // 700 against nothing as the one such case, exactly one row must be yellow.
        if (list.index(row, 0).data(Qt::BackgroundRole).value<QColor>() == QColor(Qt::yellow))
            ++yellow;
    }
    EXPECT_EQ(glosas, (std::vector<QString>{"Luz", "Venta al contado", "Descuadrado"}));
    EXPECT_EQ(yellow, 1);
    EXPECT_EQ(list.index(1, 6).data().toString(), "1.000");
    EXPECT_TRUE(window->gridcomprobantes->filterBarVisible());
    keepScreenshot(*window, "tformcontable_menu.png");

    // The tab filters the same model that `list` refers to, so no new reference is needed: three
    // rows become one, the expense.
    window->tabtipos->setCurrentIndex(2); // EGRESOS
    processEvents();
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.index(0, 1).data().toString(), "E");

    for (QPushButton* print :
         {window->btonimprime, window->btonimpanalisis, window->btonresumido, window->btonnomina})
        EXPECT_FALSE(print->isEnabled());
    EXPECT_TRUE(window->btonexcel->isEnabled());

    // Process only: no new vouchers, no changes; the actions refuse too.
    auto reader = open("1000");
    EXPECT_FALSE(reader->btoningreso->isEnabled());
    EXPECT_FALSE(reader->btonmodifica->isEnabled());
    EXPECT_FALSE(reader->btonelimina->isEnabled());
    EXPECT_FALSE(reader->btondesdeexcel->isEnabled());
    // The actions are called directly because a disabled button sends no click. Each has to check
    // the right itself, so that being called from elsewhere does not get round the disabled
    // button.
    reader->nuevo("I");
    reader->modifica();
    reader->elimina();
    reader->desdeExcel();
    EXPECT_FALSE(reader->onVoucherPage());
    // The whole vector is compared, so the refusals must come in call order and with no other
    // message among them. Importing from a sheet counts as entering, hence the first text again at
    // the end.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "No tiene permiso para ingresar", "No tiene permiso para modificar",
                            "No tiene permiso para eliminar", "No tiene permiso para ingresar"}));
    // One sale, one expense and the two headers inserted by SQL make four: the refused actions
    // stored and deleted nothing.
    EXPECT_EQ(storedVouchers(), 4);
}

TEST_F(TformcontableTest, DetallesRefusesABadHeaderAndSendsTheFocusToTheField) {
    (void)book.postVoucher(cashSale(1, 1000));
    auto window = open();
    struct Case {
        QString date;
        int folio;
        std::string message;
        bool focusOnDate;
    };
    // Each case spoils one thing: a date one day past the process month, an empty date, and a good
    // date with a folio already taken. The first two use the free folio 2, so the date is the sole
    // cause of the refusal.
    for (const Case& c : {Case{"01/04/2024", 2, " Fecha Comprobante Fuera mes de Proceso ", true},
                          Case{"", 2, " Datos Comprobante Incompleto ", true},
                          Case{"20/03/2024", 1, "Comprobante YA existe ", false}}) {
        // Messages pile up across the cases and the check below compares the full vector, so it
        // must start empty in each round.
        messages.clear();
        window->btoningreso->click();
        processEvents();
        EXPECT_EQ(window->editfolio->value(), 2);
        window->editfecha->setText(c.date);
        window->editfolio->setValue(c.folio);
        window->btondetalles->click();
        processEvents();
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.date.toStdString();
        EXPECT_FALSE(window->editingLines());
        // The two branches are pointers to different widget classes. Casting one of them to
        // QWidget* gives the conditional a common type; without it the expression does not
        // compile.
        EXPECT_EQ(QApplication::focusWidget(),
                  c.focusOnDate ? static_cast<QWidget*>(window->editfecha) : window->editfolio);
        // Cancelling returns to the list, so the next round starts with a fresh header and the
        // same proposed folio 2.
        window->btoncancela->click();
        processEvents();
        EXPECT_FALSE(window->onVoucherPage());
    }
}

TEST_F(TformcontableTest, AnUnbalancedVoucherIsRefusedAndTotalizaShowsTheDifferenceInRed) {
    auto window = open();
    startVoucher(*window, window->btoningreso, "05/03/2024");
    ASSERT_TRUE(window->editingLines());
    typeLine(*window, "1.01.001", "100000");
    // typeLine fills the cells without moving the cursor. It has to stand on the debit column for
    // Enter to end the line; the next typeLine then finds the cursor on the new row.
    window->gridcontable->setCurrentIndex(
        window->gridcontable->dataModel().index(0, Tformcontable::ColDebe));
    enter(); // a debit ends the line
    typeLine(*window, "4.01.001", "", "99999");
    // Totaliza is pressed before Actualiza, with the credit line still open and not ended by
    // Enter. Its 99.999 must be counted all the same: 100.000 less 99.999 gives the difference of
    // 1.
    window->btontotaliza->click();
    processEvents();
    window->btonactualiza->click();
    processEvents();
    EXPECT_TRUE(window->onVoucherPage());
    EXPECT_TRUE(messageSeen("Comprobante descuadrado. Monto Total Debe - Total Haber deben ser "
                            "iguales\n\r Diferencia 1"));
    EXPECT_EQ(window->lbeldebe->text(), "Debe : 100.000");
    EXPECT_EQ(window->lbelhaber->text(), "Haber : 99.999");
    EXPECT_EQ(window->lbeldiferencia->text(), "1");
    EXPECT_TRUE(window->lbeldebe->styleSheet().contains("red"));
    EXPECT_TRUE(window->lbelhaber->styleSheet().contains("red"));
    // The refusal happens before anything is written, so the year's table has no header of this
    // voucher.
    EXPECT_EQ(storedVouchers(), 0);
}

TEST_F(TformcontableTest, LinesAreCheckedOnLeavingTheAccountAndBeforeTheyArePosted) {
    auto window = open();
    startVoucher(*window, window->btoningreso, "05/03/2024");
    auto& model = window->gridcontable->dataModel();
    // A group account cannot take lines: the cursor goes back to the account.
    model.setData(model.index(0, Tformcontable::ColCuenta), QStringLiteral("1.01"));
    // Setting the cell through the model does not run the account check. The cursor is put on the
    // account so that Enter leaves it and triggers the check.
    window->gridcontable->setCurrentIndex(model.index(0, Tformcontable::ColCuenta));
    enter();
    processEvents();
    EXPECT_TRUE(messageSeen("Cuenta 1.01 no es imputable"));
    EXPECT_EQ(window->gridcontable->currentIndex().column(), Tformcontable::ColCuenta);

    // An expense without its cost centre is not posted.
    messages.clear();
    // The cursor was sent back to the account on row 0, so this overwrites the refused 1.01 in the
    // same line instead of starting another.
    typeLine(*window, "3.01.001", "500");
    window->gridcontable->setCurrentIndex(model.index(0, Tformcontable::ColDebe));
    enter();
    EXPECT_TRUE(messageSeen("Centro Costo No Definido"));
    // State Insert means the line is still open and unposted. The cash check that follows reuses
    // this very line.
    EXPECT_EQ(bd.TRContables().state(), db::DataSetState::Insert);
    // Cash needs no cost centre: one typed there is cleared on leaving the account.
    model.setData(model.index(0, Tformcontable::ColCentroCosto), QStringLiteral("ADM"));
    model.setData(model.index(0, Tformcontable::ColCuenta), QStringLiteral("1.01.001"));
    window->gridcontable->setCurrentIndex(model.index(0, Tformcontable::ColCuenta));
    enter();
    EXPECT_EQ(bd.TRContables().field("CentroCosto").asString(), "");
}

TEST_F(TformcontableTest, ModifyReverseAndDeleteAStoredVoucher) {
    (void)book.postVoucher(cashSale(1, 1000));
    auto window = open();
    // The window acts on the voucher where the CContables table stands, so the test moves there
    // first, as a click on the row would. The folio is a floating-point field, hence 1.0.
    ASSERT_TRUE(bd.CContables().locate("Folio;Tipo", {db::Value{1.0}, db::Value{"I"}}));
    window->btonmodifica->click();
    processEvents();
    ASSERT_TRUE(window->onVoucherPage());
    EXPECT_FALSE(window->isNewVoucher());
    // Folio and date are fixed while modifying: they identify the stored voucher, and a new one
    // would have them open in the header.
    EXPECT_FALSE(window->editfolio->isEnabled());
    EXPECT_FALSE(window->editfecha->isEnabled());
    EXPECT_EQ(window->editfecha->text(), "05/03/2024");
    EXPECT_EQ(window->lbeldebe->text(), "Debe : 1.000");
    // Reversa swaps debit and credit in each line and keeps the descriptions: cash goes from 1000
    // debit to 1000 credit, sales the other way. The voucher still balances, so Actualiza accepts
    // it.
    window->btonreversa->click(); // answered Yes
    processEvents();
    window->btonactualiza->click();
    processEvents();
    EXPECT_FALSE(window->onVoucherPage()) << (messages.empty() ? "" : messages.back());
    EXPECT_EQ(book.storedLines("I", 1),
              (std::vector<StoredLine>{{1, "1.01.001", "Venta al contado", 0, 1000},
                                       {2, "4.01.001", "Venta al contado", 1000, 0}}));
    EXPECT_TRUE(bookInvariantsHold(book));

    // The position is set again so that the deletion does not depend on where saving left the
    // table.
    ASSERT_TRUE(bd.CContables().locate("Folio;Tipo", {db::Value{1.0}, db::Value{"I"}}));
    // One answer is queued and the first question uses it up, so the first click deletes nothing.
    // The second click finds the queue empty and gets the accepting default.
    answers = {ui::MessageAnswer::Cancel};
    window->btonelimina->click();
    processEvents();
    EXPECT_EQ(storedVouchers(), 1);
    window->btonelimina->click(); // answered Ok
    processEvents();
    EXPECT_EQ(storedVouchers(), 0);
    EXPECT_TRUE(messageSeen("Comprobante I 1  ELIMINADO"));
    EXPECT_EQ(window->gridcomprobantes->dataModel().rowCount(), 0);
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(TformcontableTest, ACentralizationVoucherIsOnlyLookedAt) {
    (void)book.postVoucher(cashSale(1, 1000));
    // The flag is set on the stored header before the window opens. There is one voucher in the
    // book, so the update needs no condition and btonmodifica needs no locate.
    book.session()
        .database(store::databases::kContabAnual)
        .connection()
        .execute("UPDATE comc2024 SET Centralizacion = 1");
    auto window = open();
    window->btonmodifica->click();
    processEvents();
    ASSERT_TRUE(window->onVoucherPage());
    EXPECT_TRUE(window->isViewOnly());
    EXPECT_EQ(window->lbelcentralizacion->text(), "Comprobante de Centralización");
    // isHidden() looks at the widget's own flag. isVisible() would also be false for a button
    // whose parent is not shown, and so would prove less.
    EXPECT_TRUE(window->btonactualiza->isHidden());
    EXPECT_TRUE(window->btonreversa->isHidden());
    EXPECT_TRUE(window->btonanalisis->isHidden());
    EXPECT_TRUE(window->gridcontable->isReadOnly());
    // No question: nothing of a centralization is changed here.
    window->btoncancela->click();
    processEvents();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(window->onVoucherPage());
    EXPECT_EQ(book.storedLines("I", 1).size(), 2u);
}

TEST_F(TformcontableTest, TheWindowStaysOpenWhileAVoucherIsOnScreen) {
    auto window = open();
    startVoucher(*window, window->btoningreso, "05/03/2024");
    typeLine(*window, "1.01.001", "100");
    // close() is refused while the voucher page is up, since the typed lines would be lost without
    // a question.
    window->close();
    processEvents();
    EXPECT_TRUE(window->isVisible());
    // A single No is queued, so the first cancel stays on the page and the second gets the default
    // Yes.
    answers = {ui::MessageAnswer::No};
    window->btoncancela->click();
    processEvents();
    EXPECT_TRUE(window->onVoucherPage());
    window->btoncancela->click(); // Yes
    processEvents();
    EXPECT_FALSE(window->onVoucherPage());
    EXPECT_TRUE(messageSeen("Seguro que desea Cancelar ingreso / Modificación ?"));
    // The typed line lived in the working table alone; cancelling leaves no line in the year's
    // table.
    EXPECT_EQ(book.rowCount(store::databases::kContabAnual, "comd2024"), 0);
    // The same call that was refused above now closes the window, because the list page is
    // showing.
    window->close();
    processEvents();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TformcontableTest, AProcessYearWithoutTablesIsRefused) {
    auto window = open();
    window->btoncambiofecha->click();
    EXPECT_TRUE(window->pnelfecha->isVisible());
    // The test book has no tables for 2019. The year must be checked before anything is switched.
    window->editanoproceso->setValue(2019);
    window->btonaceptafecha->click();
    processEvents();
    EXPECT_EQ(messages, std::vector<std::string>{" Año Contable NO Definido "});
    // After the refusal the process state and the open table must both still be those of 2024; one
    // changed without the other would show one year's vouchers under another's date.
    EXPECT_EQ(bd.state().process.year(), 2024);
    EXPECT_EQ(bd.CContables().tableName(), "comc2024");
}

TEST_F(TformcontableTest, TraeCopiesAnotherVoucherAndTheCalendarSetsTheDate) {
    (void)book.postVoucher(cashSale(1, 2500));
    auto window = open();
    window->btoningreso->click();
    processEvents();
    // The book's today lies in the process month: the calendar opens on it.
    dateAnswer = QDate(2024, 3, 20);
    window->btonfecha->click();
    ASSERT_EQ(calendarStarts.size(), 1u);
    EXPECT_EQ(calendarStarts[0], QDate(2024, 3, 15));
    EXPECT_EQ(window->editfecha->text(), "20/03/2024");
    // The header has to be accepted first, as Trae is used once the lines are open.
    window->btondetalles->click();
    processEvents();
    ASSERT_TRUE(window->btontrae->isVisible());
    EXPECT_EQ(window->editano->value(), 2024);
    // The script is queued before the click because the click opens a modal dialog and does not
    // return until it closes. The reference dynamic_cast throws if a different dialog appears, and
    // an ASSERT inside leaves the lambda, not the test.
    modalScripts.push_back([](QDialog& dialog) {
        auto& chooser = dynamic_cast<Tformconsultacomprobantes&>(dialog);
        ASSERT_EQ(chooser.gridcomprobantes->rowCount(), 1);
        chooser.btonacepta->click();
    });
    window->btontrae->click();
    processEvents();
    EXPECT_EQ(window->editglosa->text(), "Venta al contado");
    EXPECT_EQ(window->lbeldebe->text(), "Debe : 2.500");
    window->btonactualiza->click();
    processEvents();
    EXPECT_FALSE(window->onVoucherPage()) << (messages.empty() ? "" : messages.back());
    // The copy is stored under its own folio 2; type, date and number come from this header, while
    // glosa and lines come from I 1.
    EXPECT_EQ(book.storedLines("I", 2).size(), 2u);
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(TformcontableTest, AltDownListsTheImputableAccountsAndPutsTheChoiceInTheLine) {
    auto window = open();
    startVoucher(*window, window->btoningreso, "05/03/2024");
    pickAnswer = "1.01.001";
    // listaColumna is called directly, with the answer set beforehand, since the list it opens is
    // answered by the fixture. What it lists depends on the column where the cursor stands.
    window->listaColumna();
    processEvents();
    EXPECT_EQ(pickCaptions, std::vector<std::string>{"CUENTAS CONTABLES"});
    EXPECT_EQ(bd.TRContables().field("Cuenta").asString(), "1.01.001");
    EXPECT_EQ(window->lbeldescuenta->text(), "CAJA");
    // The chart is left as it was, unfiltered.
    EXPECT_FALSE(bd.Cuentas().filtered());
    // In the cost centre column of an account that asks for one: the cost centres.
    auto& model = window->gridcontable->dataModel();
    // The account is set before moving to the cost centre column because it decides whether that
    // column has a list to offer.
    model.setData(model.index(0, Tformcontable::ColCuenta), QStringLiteral("3.01.001"));
    window->gridcontable->setCurrentIndex(model.index(0, Tformcontable::ColCentroCosto));
    pickAnswer = store::testing::kCostCentre;
    window->listaColumna();
    EXPECT_EQ(pickCaptions.back(), "CENTROS DE COSTOS");
    EXPECT_EQ(bd.TRContables().field("CentroCosto").asString(), store::testing::kCostCentre);
}

TEST_F(TformcontableTest, AExcelWritesTheListedVouchers) {
    (void)book.postVoucher(cashSale(1, 1000));
    (void)book.postVoucher(cashSale(2, 3000));
    auto window = open();
    const std::filesystem::path file = book.root() / "comprobantes.xls";
    // The hook answers the file dialog for as long as it is in scope, so it must be created before
    // the click and outlive it.
    output::ScopedFileDialogHook save([&](const output::FileDialogRequest&) {
        return std::optional<QString>(QString::fromStdString(file.string()));
    });
    window->btonexcel->click();
    processEvents();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(messageSeen("Nombre de la planilla : "));
}

TEST_F(TformcontableTest, DesdeExcelStoresTheGoodVouchersAndReportsTheRefusedOnes) {
    const std::filesystem::path file = book.root() / "comprobantes.csv";
    {
        // The inner block closes the stream, which flushes the file before the window reads it.
        // Binary mode keeps each \r\n as written; text mode on Windows would add another \r.
        std::ofstream sheet(file, std::ios::binary);
        // Three vouchers of two lines each, joined by date, type and number. The dot separates
        // thousands, so 1.500 is 1500. I 1 and E 1 may share a number because folios run per type;
        // E 2 has 300 against 299 and is refused for the difference of 1.
        sheet << "Fecha;Tipo;Numero;;Cuenta;Descripcion;Documento;CC;Item;Debe;Haber\r\n"
                 "05/03/2024;I;1;;1.01.001;Venta;;;;1.500;0\r\n"
                 "05/03/2024;I;1;;4.01.001;Venta;;;;0;1.500\r\n"
                 "06/03/2024;E;1;;4.01.001;Devolucion;;;;200;0\r\n"
                 "06/03/2024;E;1;;1.01.001;Devolucion;;;;0;200\r\n"
                 "07/03/2024;E;2;;1.01.001;Descuadre;;;;300;0\r\n"
                 "07/03/2024;E;2;;4.01.001;Descuadre;;;;0;299\r\n";
    }
    output::ScopedFileDialogHook choose([&](const output::FileDialogRequest&) {
        return std::optional<QString>(QString::fromStdString(file.string()));
    });
    auto window = open();
    window->btondesdeexcel->click();
    processEvents();
    auto* report = window->findChild<output::ImportResultWindow*>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    // One line gives the count of stored vouchers and one reports the single refusal. A bad
    // voucher does not stop the good ones from being stored.
    ASSERT_EQ(report->lines().size(), 2);
    EXPECT_EQ(report->lines()[0], "Comprobantes grabados: 2");
    EXPECT_TRUE(report->lines()[1].contains("folio : 2"));
    // The list is refreshed after the import and shows I 1 and E 1.
    EXPECT_EQ(window->gridcomprobantes->dataModel().rowCount(), 2);
    EXPECT_EQ(book.storedLines("I", 1).size(), 2u);
    EXPECT_TRUE(bookInvariantsHold(book));
}

} // namespace
} // namespace tesela::vouchers

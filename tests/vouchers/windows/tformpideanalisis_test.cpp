// The analysis entry and the bank movement from the voucher window, offscreen on the test book:
// the entry reopened until the analysis is complete, the key box's RUT check (not for CONTROL,
// whose missing auxiliary is entered on the spot), the document grid with its balances and
// "Tras&Lada", and the bank movement of a BANCO line.
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/ui/data_grid.h"
#include "tests/vouchers/windows/voucher_window_fixture.h"
#include "vouchers/windows/tformpideanalisis.h"
#include "vouchers/windows/tformpidecheques.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace tesela::vouchers {
namespace {

using namespace testing;
using store::testing::bookInvariantsHold;
using store::testing::credit;
using store::testing::debit;
using store::testing::kCustomer;
using store::testing::VoucherSpec;

// Takes the voucher window to the point where a line asks for its analysis. A dialog is answered
// by the scripts in modalScripts, which have to be queued before the Enter or click that opens it;
// modalRuns then tells how many dialogs came up.
class AnalysisWindowTest : public VoucherWindowTest {
protected:
    // A new voucher with its header accepted and a line on `account` whose amount is typed;
    // Enter after the amount posts the line (and opens its analysis).
    std::unique_ptr<Tformcontable> voucherWithLine(const QString& account, const QString& debe,
                                                   const QString& haber = {}) {
        auto window = open();
        window->btonegreso->click();
        processEvents();
        window->editfecha->setText(QStringLiteral("10/03/2024"));
        window->editglosa->setText(QStringLiteral("Cobranza"));
        window->btondetalles->click();
        processEvents();
        auto& model = window->gridcontable->dataModel();
        model.setData(model.index(0, Tformcontable::ColCuenta), account);
        // An empty amount is not written to the model at all, so a line can be left with nothing
        // but its account.
        if (!debe.isEmpty())
            model.setData(model.index(0, Tformcontable::ColDebe), debe);
        if (!haber.isEmpty())
            model.setData(model.index(0, Tformcontable::ColHaber), haber);
        // The current cell goes to the side that was typed, because the caller's Enter must arrive
        // on that amount. With both amounts empty it rests on Debe, which is enough for a test
        // that clicks "btonanalisis" instead.
        window->gridcontable->setCurrentIndex(
            model.index(0, haber.isEmpty() ? Tformcontable::ColDebe : Tformcontable::ColHaber));
        processEvents();
        return window;
    }
    // The query has neither WHERE nor ORDER BY, so the answer is definite only while the working
    // table holds one analysis row. The tests that call it post a single analysed line; one with
    // more lines needs a narrower query.
    db::Value workingAnalysis(const std::string& field) {
        return bd.TRAnalisis().connection().scalar("SELECT " + field + " FROM " +
                                                   bd.TRAnalisis().tableName());
    }
    db::Value analysisValue(const std::string& field) {
        db::Table& analysis = bd.TRAnalisis();
        analysis.first();
        return analysis.field(field).value();
    }
};

// One Enter has to bring up two dialogs in a row, so two scripts are queued, and each checks what
// the entry shows when it opens.
TEST_F(AnalysisWindowTest, TheEntryReopensUntilTheAnalysisIsComplete) {
    // First: a customer key that is no RUT is refused; the RUT is taken formatted, with its
    // name; accepted without a document number. The line stays open and the entry comes back.
    modalScripts.push_back([this](QDialog& dialog) {
        auto& entry = dynamic_cast<Tformpideanalisis&>(dialog);
        EXPECT_EQ(entry.windowModality(), Qt::WindowModal);
        EXPECT_EQ(entry.lbeltitulo->text(), "PIDE ANALISIS");
        EXPECT_EQ(entry.lbelcuenta->text(), "1.01.003  CLIENTES");
        EXPECT_FALSE(entry.pnelcontrol->isVisible());
        entry.editauxiliar->setText(QStringLiteral("ABC"));
        EXPECT_FALSE(entry.leaveKey());
        EXPECT_TRUE(messageSeen(" RUT INVALIDO "));
        // Typed without dots; leaveKey accepts it and rewrites the box in the form of kCustomer,
        // which is also the form found later in Auxiliar.
        entry.editauxiliar->setText(QStringLiteral("76543210-3"));
        EXPECT_TRUE(entry.leaveKey());
        EXPECT_EQ(entry.editauxiliar->text(), kCustomer);
        EXPECT_EQ(entry.lbelnombre->text(), "FERRETERIA EL PERNO");
        EXPECT_EQ(entry.cboxtipodocumento->currentText(), "FACTURA");
        // The number box is still empty, so this accept closes the dialog without completing the
        // analysis, and the second script gets its turn.
        entry.btonacepta->click();
    });
    // Then: the number completes it; the empty dates took the line's date.
    modalScripts.push_back([](QDialog& dialog) {
        auto& entry = dynamic_cast<Tformpideanalisis&>(dialog);
        EXPECT_EQ(entry.editauxiliar->text(), kCustomer);
        // No script typed this date: it is the one voucherWithLine put in the voucher's header.
        EXPECT_EQ(entry.editfechadocumento->text(), "10/03/2024");
        entry.editnumero->setText(QStringLiteral("120"));
        entry.btonacepta->click();
    });
    auto window = voucherWithLine("1.01.003", "5000");
    enter();
    processEvents();
    EXPECT_EQ(modalRuns, 2);
    EXPECT_EQ(bd.TRContables().state(), db::DataSetState::Insert); // the next line
    EXPECT_EQ(window->lbeldebe->text(), "Debe : 5.000");
    // The stored row combines both showings: the auxiliary comes from the first, the number 120
    // from the second, and the amount from the line itself. The date typed as 10/03/2024 is kept
    // as 2024-03-10.
    EXPECT_EQ(workingAnalysis("Auxiliar"), db::Value{std::string(kCustomer)});
    EXPECT_EQ(workingAnalysis("Referencia"), db::Value{120.0});
    EXPECT_EQ(workingAnalysis("FechaVencimiento"), db::Value{std::string("2024-03-10")});
    EXPECT_EQ(workingAnalysis("Debe"), db::Value{5000.0});
}

TEST_F(AnalysisWindowTest, ACancelledEntryLeavesTheLineOpen) {
    modalScripts.push_back([](QDialog& dialog) { dialog.reject(); });
    auto window = voucherWithLine("1.01.003", "5000");
    enter();
    EXPECT_EQ(modalRuns, 1);
    // Insert alone would not tell the open line from the fresh one that follows a successful post,
    // where the state is Insert too. The account still in the field and the zero rows in the table
    // make the difference.
    EXPECT_EQ(bd.TRContables().state(), db::DataSetState::Insert);
    EXPECT_EQ(bd.TRContables().field("Cuenta").asString(), "1.01.003");
    EXPECT_EQ(bd.TRContables().connection().scalar("SELECT count(*) FROM " +
                                                   bd.TRContables().tableName()),
              db::Value{std::int64_t{0}});
}

TEST_F(AnalysisWindowTest, AControlCodeNeedsNoRutAndAMissingOneIsEnteredOnTheSpot) {
    // The account has to be in the year's chart before a line uses it. Its TipoAuxiliar, CONTROL,
    // is what makes the entry show pnelcontrol, which stayed hidden for the customer account of
    // the first test.
    book.session()
        .database(store::databases::kContabAnual)
        .connection()
        .execute(
            "INSERT INTO ctas2024 (Cuenta, Descripcion, Nivel, Imputable, Habilitada, Auxiliar, "
            "TipoAuxiliar, Equivalencia, CentroCosto, Var1) "
            "VALUES ('1.01.004', 'CONTROL OBRAS', 3, 1, 1, 1, 'CONTROL', 'ACTIVO', 0, 0)");
    modalScripts.push_back([this](QDialog& dialog) {
        auto& entry = dynamic_cast<Tformpideanalisis&>(dialog);
        EXPECT_TRUE(entry.pnelcontrol->isVisible());
        // The fixture's answer to "enter the missing auxiliary": false first, as if the user gave
        // up, then true. The key ABC stays in the box between the two tries, and neither try
        // raises the RUT message for the key.
        enterAuxiliaryAnswer = false;
        entry.editauxiliar->setText(QStringLiteral("ABC"));
        EXPECT_FALSE(entry.leaveKey()); // not entered: the key box keeps the focus
        enterAuxiliaryAnswer = true;
        EXPECT_TRUE(entry.leaveKey());
        EXPECT_EQ(entry.editauxiliar->text(), "ABC");
        // The control panel has a RUT box of its own, and this one is checked even though the key
        // is not: a bad value is refused and wiped, so the later accept goes through with it
        // empty.
        entry.editrut->setText(QStringLiteral("12"));
        EXPECT_FALSE(entry.leaveRut());
        EXPECT_EQ(entry.editrut->text(), "");
        entry.editnumero->setText(QStringLiteral("7"));
        entry.editcantidad->setText(QStringLiteral("3"));
        entry.btonacepta->click();
    });
    auto window = voucherWithLine("1.01.004", "800");
    enter();
    // Two requests for the same key, one for each leaveKey: the refused one did not mark ABC as
    // known, so the second try asked again.
    EXPECT_EQ(newAuxiliaries, (std::vector<std::string>{"CONTROL ABC", "CONTROL ABC"}));
    EXPECT_EQ(bd.TRContables().state(), db::DataSetState::Insert); // the next line
    EXPECT_TRUE(messageSeen(" RUT INVALIDO "));
    EXPECT_EQ(workingAnalysis("Auxiliar"), db::Value{std::string("ABC")});
    // The quantity typed in editcantidad is stored in Valor; the 800 of the line is a separate
    // figure.
    EXPECT_EQ(workingAnalysis("Valor"), db::Value{3.0});
}

TEST_F(AnalysisWindowTest, TheDocumentGridListsOpenBalancesAndTrasladaSettlesThem) {
    // FACTURA 120: 500 000 invoiced in March, 200 000 paid.
    VoucherSpec invoice;
    invoice.folio = 1;
    // The day is left at the default of VoucherSpec, which the grid below shows as 05/03/2024.
    auto charged = debit("1.01.003", 500000);
    charged.analysis = store::testing::AnalysisSpec{kCustomer, "FACTURA", 120};
    invoice.lines = {charged, credit("4.01.001", 500000)};
    (void)book.postVoucher(invoice);
    VoucherSpec payment;
    payment.folio = 2;
    payment.day = 8;
    // Same customer, document type and number as the invoice: that is what makes the payment
    // reduce FACTURA 120 instead of appearing as a second row in the grid.
    auto paid = credit("1.01.003", 200000);
    paid.analysis = store::testing::AnalysisSpec{kCustomer, "FACTURA", 120};
    payment.lines = {debit("1.01.001", 200000), paid};
    (void)book.postVoucher(payment);

    modalScripts.push_back([](QDialog& dialog) {
        auto& entry = dynamic_cast<Tformpideanalisis&>(dialog);
        entry.editauxiliar->setText(QString::fromLatin1(kCustomer));
        ASSERT_TRUE(entry.leaveKey());
        ASSERT_EQ(entry.griddocumentos->rowCount(), 1);
        QStringList row;
        for (int column = 0; column < 8; ++column)
            row << entry.griddocumentos->item(0, column)->text();
        // The first cell is the selection mark, still empty. The last three are charged, paid and
        // open: 500 000 - 200 000 = 300 000.
        EXPECT_EQ(row, (QStringList{"", "FACTURA", "120", "05/03/2024", "05/03/2024", "500.000",
                                    "200.000", "300.000"}));
        keepScreenshot(entry, "tformpideanalisis.png");
        // Ticking a box empties the grid until the auxiliary is chosen again.
        entry.cboxpagados->setChecked(true);
        EXPECT_EQ(entry.griddocumentos->rowCount(), 0);
        entry.cboxpagados->setChecked(false);
        // Called directly, in place of choosing the auxiliary again. The refilled grid has to be
        // selected afresh before "btonselecciona" can put its X on the row, and that mark must be
        // there before "Tras&Lada" is pressed.
        entry.fillDocuments();
        entry.griddocumentos->selectRow(0);
        entry.btonselecciona->click();
        EXPECT_EQ(entry.griddocumentos->item(0, 0)->text(), "X");
        entry.btontraslada->click();
    });
    // No amount is typed: it is to come from the marked document, so the analysis is opened with
    // its button and not by Enter on an amount.
    auto window = voucherWithLine("1.01.003", {});
    window->btonanalisis->click();
    processEvents();
    ASSERT_EQ(modalRuns, 1);
    db::Table& lines = bd.TRContables();
    lines.first();
    EXPECT_EQ(lines.field("Cuenta").asString(), "1.01.003");
    // The invoice was open on the Debe side, so its balance of 300 000 lands in Haber, which is
    // what brings the document to zero.
    EXPECT_EQ(lines.field("Haber").asFloat(), 300000);
    EXPECT_EQ(lines.field("Documento").asString(), "FA 120");
    EXPECT_EQ(window->lbelhaber->text(), "Haber : 300.000");

    // The bank side completes the payment; the invoice is then settled.
    auto& model = window->gridcontable->dataModel();
    lines.append();
    processEvents();
    // The appended line is the last row of the grid model, after the one "Tras&Lada" filled.
    const int row = model.rowCount() - 1;
    model.setData(model.index(row, Tformcontable::ColCuenta), QStringLiteral("1.01.001"));
    // 300 000 in Debe matches the 300 000 in Haber, so the voucher balances. Leaving the voucher
    // page is the sign that "Actualiza" accepted it; if it did not, the last message is printed
    // with the failure.
    model.setData(model.index(row, Tformcontable::ColDebe), QStringLiteral("300000"));
    window->btonactualiza->click();
    processEvents();
    EXPECT_FALSE(window->onVoucherPage()) << (messages.empty() ? "" : messages.back());
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(AnalysisWindowTest, ABankLineTakesItsMovementFromTheChequeForm) {
    modalScripts.push_back([](QDialog& dialog) {
        auto& form = dynamic_cast<Tformpidecheques&>(dialog);
        EXPECT_EQ(form.windowTitle(), "Formulario Ingreso Cheques");
        EXPECT_EQ(form.lbelmes->text(), "Marzo  2024");
        EXPECT_EQ(form.cboxmovimiento->currentText(), "CHEQUES");
        EXPECT_EQ(form.cboxmovimiento->count(), 5);
        EXPECT_EQ(form.cboxbanco->currentText(), "Banco de Chile");
        EXPECT_EQ(form.editfechadocumento->text(), "10/03/2024");
        keepScreenshot(form, "tformpidecheques.png");
        // Unlike the analysis entry, which closes and comes back, this form stays open when
        // incomplete. That is why modalRuns is 1 at the end although accept was pressed twice.
        form.btonacepta->click(); // no number yet
        EXPECT_TRUE(form.isVisible());
        form.editnumero->setText(QStringLiteral("555"));
        form.btonacepta->click();
    });
    auto window = voucherWithLine("1.01.002", "", "70000");
    enter();
    EXPECT_EQ(modalRuns, 1);
    EXPECT_TRUE(messageSeen("Análisis incompleto"));
    // The movement uses the same columns as a document analysis: the bank's code goes to Auxiliar,
    // the kind of movement to TipoReferencia and the cheque number to Referencia.
    EXPECT_EQ(workingAnalysis("Auxiliar"), db::Value{std::string("BCH")});
    EXPECT_EQ(workingAnalysis("TipoReferencia"), db::Value{std::string("CHEQUES")});
    EXPECT_EQ(workingAnalysis("Referencia"), db::Value{555.0});
    EXPECT_EQ(workingAnalysis("Haber"), db::Value{70000.0});
    bd.TRContables().first();
    // The cheque number is also copied to the line, bare, whereas a settled invoice gets a prefix
    // as in "FA 120".
    EXPECT_EQ(bd.TRContables().field("Documento").asString(), "555");
}

// A post tried while the cheque form is open (the voucher's "Actualiza") does not bring the form
// up a second time for the same line.
TEST_F(AnalysisWindowTest, APostTriedWhileTheFormIsOpenDoesNotOpenItAgain) {
    // The script is queued before the window exists, so it captures this pointer by reference. It
    // must be set before enter(), which is what opens the form.
    Tformcontable* shown = nullptr;
    modalScripts.push_back([&shown](QDialog& dialog) {
        auto& form = dynamic_cast<Tformpidecheques&>(dialog);
        ASSERT_NE(shown, nullptr);
        // A click made from code reaches the button even while the modal form is up, so the post
        // is really tried with the line's movement still unfinished.
        shown->btonactualiza->click();
        QCoreApplication::processEvents();
        form.editnumero->setText(QStringLiteral("556"));
        form.btonacepta->click();
    });
    // Not used in the expected run. If a second form did come up, this would reject it and
    // modalRuns would read 2.
    modalScripts.push_back([](QDialog& dialog) { dialog.reject(); });
    auto window = voucherWithLine("1.01.002", "", "70000");
    shown = window.get();
    enter();
    processEvents();
    EXPECT_EQ(modalRuns, 1);
    EXPECT_EQ(workingAnalysis("Referencia"), db::Value{556.0});
}

} // namespace
} // namespace tesela::vouchers

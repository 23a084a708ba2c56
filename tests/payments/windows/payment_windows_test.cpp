// The payment windows offscreen on the test book's open documents: "Paga documento" through
// "Pago de Documentos", "Documentos de Ventas", "Pago de Facturas" and the calls of the "Pago"
// and "Pago Boletas" buttons, with the voucher number answered by the test.
#include "payments/payment_voucher.h"
#include "payments/windows/document_payment_actions.h"
#include "payments/windows/tformpagoanalisis.h"
#include "payments/windows/tformpagofactura.h"
#include "payments/windows/tformpideanalisisapagar.h"
#include "payments/windows/tformpidepago.h"
#include "payments/windows/tformporcobrar.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/payments/payment_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace tesela;
using namespace tesela::payments;
using namespace tesela::payments::testing;
using store::testing::bookInvariantsHold;

namespace {

// `PaymentBook` is a base, so the tests use `bd()`, `parameters()` and the marks directly.
// googletest builds the object anew for each test, which gives every test an unpaid invoice and an
// empty list of questions.
class PaymentWindowsTest : public ::testing::Test, protected PaymentBook {
protected:
    // Answers the voucher-number question with `folio`, recording that it was asked.
    VoucherNumberAsker answer(std::int64_t folio) {
        // The lambda keeps a pointer to the fixture, so it may be called only while the test is
        // running. It returns `folio` whatever number was proposed, and the test compares the
        // proposal through `asked`.
        return [this, folio](QWidget*, int typeIndex, std::int64_t proposed,
                             const QStringList& title) -> std::optional<std::int64_t> {
            asked.push_back({typeIndex, proposed, title});
            return folio;
        };
    }
    struct Question {
        int typeIndex;
        std::int64_t proposed;
        QStringList title;
    };
    std::vector<Question> asked;
    output::testing::MessageLog messages;
};

// The items begin with the account code, so the text is matched by its start. The window's handler
// is then called directly, as setting the index does not count as a user's choice. An unknown code
// changes nothing and shows up in the checks that follow.
void chooseAccount(Tformpideanalisisapagar& window, const char* code) {
    for (int i = 0; i < window.combocuenta->count(); ++i)
        if (window.combocuenta->itemText(i).startsWith(code)) {
            window.combocuenta->setCurrentIndex(i);
            window.accountChosen();
        }
}

TEST_F(PaymentWindowsTest, PagaDocumentoMovesTheMarkedDocumentAndGeneraStoresThePayment) {
    Tformpideanalisisapagar window(bd(), book.session(), accountant);
    chooseAccount(window, kCustomersAccount);
    EXPECT_EQ(window.lbeltipoaux->text(), "CLIENTES");
    // Typed without dots on purpose: `rutEntered` must rewrite it in the form of `kCustomer`
    // before the name and documents can be found.
    window.editrut->setText("76543210-3");
    window.rutEntered();
    EXPECT_EQ(window.editrut->text(), kCustomer);
    EXPECT_EQ(window.lbelnombre->text(), "FERRETERIA EL PERNO");
    ASSERT_EQ(window.griddocumentos->rowCount(), 1);
    EXPECT_EQ(window.griddocumentos->item(0, 2)->text(), "500");
    // 100 000 invoiced less 30 000 collected, shown with a dot for thousands.
    EXPECT_EQ(window.griddocumentos->item(0, 7)->text(), "70.000");
    window.toggleMark(0);
    EXPECT_EQ(window.griddocumentos->item(0, 0)->text(), "X");
    output::testing::keepScreenshot(window, "tformpideanalisisapagar.png");

    std::optional<std::int64_t> stored;
    // Takes the place of running the payment window for a user. It has to be set before the
    // transfer button is clicked, and it copies the stored number out because `payment` is reached
    // only inside the call.
    window.setPaymentRunner([&](Tformpagoanalisis& payment) {
        EXPECT_EQ(payment.lbelnumero->text(), "Número depósito");
        payment.setNumberAsker(answer(3));
        // Index 1 means two instalments, so the 70 000 is split into 70 000 / 2 = 35 000 on each
        // line.
        payment.radiocuotas[1]->click();
        EXPECT_EQ(payment.editapagar->value(), 70000);
        EXPECT_EQ(payment.editmonto[1]->value(), 35000);
        payment.combobanco[0]->setCurrentIndex(1);
        // The bank chosen on the first line must also appear on the second, which the test never
        // touches.
        emit payment.combobanco[0]->activated(1);
        EXPECT_EQ(payment.lbelbanco[1]->text(), kBankAccount);
        payment.editnumero[0]->setValue(4001);
        // Setting the value from code does not emit `editingFinished`, so it is sent by hand. It
        // makes the next line carry on the numbering: 4001 gives 4002.
        emit payment.editnumero[0]->editingFinished();
        EXPECT_EQ(payment.editnumero[1]->value(), 4002);
        output::testing::keepScreenshot(payment, "tformpagoanalisis.png");
        payment.btongenera->click();
        stored = payment.storedFolio();
    });
    window.btontraslada->click();
    EXPECT_EQ(stored, 3);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].typeIndex, 0);
    // The fixture's vouchers I 1 and I 2 are already stored, so the next free number is 3.
    EXPECT_EQ(asked[0].proposed, 3);
    EXPECT_EQ(asked[0].title, (QStringList{"CLIENTES", "FERRETERIA EL PERNO", kCustomer}));
    // Once the payment is stored the window empties itself, ready for another customer.
    EXPECT_EQ(window.griddocumentos->rowCount(), 0);
    EXPECT_TRUE(window.editrut->text().isEmpty());
    EXPECT_TRUE(bookInvariantsHold(book));
    // 30 000 collected before and 70 000 now cover the whole 100 000, so the sales document is
    // marked as paid.
    EXPECT_EQ(salesMark(), "S");

    // Paid: listed again only with "Muestra Documentos Pagados".
    chooseAccount(window, kCustomersAccount);
    // Account and customer are entered again because the window was cleared after the payment.
    window.editrut->setText(kCustomer);
    window.rutEntered();
    EXPECT_EQ(window.griddocumentos->rowCount(), 0);
    window.checkpagados->setChecked(true);
    EXPECT_EQ(window.griddocumentos->rowCount(), 1);
    window.checksolo->setChecked(true); // due today, 15 March: the invoice fell due on the 2nd
    EXPECT_EQ(window.griddocumentos->rowCount(), 0);
}

TEST_F(PaymentWindowsTest, GeneraRefusesBeforeAnyNumberIsAsked) {
    Tformpideanalisisapagar window(bd(), book.session(), accountant);
    chooseAccount(window, kCustomersAccount);
    window.editrut->setText(kCustomer);
    window.rutEntered();
    ASSERT_EQ(window.griddocumentos->rowCount(), 1);
    // The other way to mark a document: select its row and use the button, where the test above
    // calls `toggleMark`.
    window.griddocumentos->selectRow(0);
    window.btonselecciona->click();
    window.setPaymentRunner([&](Tformpagoanalisis& payment) {
        payment.setNumberAsker(answer(1));
        // 1000 against documents of 70 000 must stop with `kTotalDiffers`. The totalling button
        // then puts 70 000 back, so the second attempt passes that check and stops at the missing
        // bank.
        payment.editapagar->setValue(1000);
        payment.btongenera->click();
        payment.btontotaliza->click();
        EXPECT_EQ(payment.editapagar->value(), 70000);
        payment.btongenera->click();
        EXPECT_FALSE(payment.storedFolio());
    });
    window.btontraslada->click();
    // The asker would have recorded a question, so an empty list proves that both refusals came
    // first. The three headers are those of the fixture.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(messages.texts(), (std::vector<QString>{kTotalDiffers, kBankMissing}));
    EXPECT_EQ(headers(), 3);
    // On the paying side the same window asks for a cheque number where the collecting side asks
    // for a deposit number. No documents are needed to see the label.
    const Tformpagoanalisis cheques(bd(), accountant, {}, PaymentSide::Pay);
    EXPECT_EQ(cheques.lbelnumero->text(), "Número cheque");
}

TEST_F(PaymentWindowsTest, DocumentosDeVentasSumsTheTickedDocumentsAndDepositsThem) {
    Tformporcobrar window(bd(), parameters(), accountant);
    window.setNumberAsker(answer(3));
    ASSERT_EQ(window.gridctacte->rowCount(), 1);
    EXPECT_EQ(window.gridctacte->item(0, Tformporcobrar::ColNombre)->text(), "FERRETERIA EL PERNO");
    // Nothing is ticked yet, so the sum is refused with `kSelectOne`, the first of the three
    // messages compared below.
    window.btonsumar->click();
    window.gridctacte->item(0, Tformporcobrar::ColTick)->setCheckState(Qt::Checked);
    // A negative amount draws `kNegativeValue` and is replaced by the full open balance, so the
    // document's `descuento2` is 70 000 again.
    window.gridctacte->item(0, Tformporcobrar::ColDepositar)->setData(Qt::EditRole, -5.0);
    EXPECT_EQ(window.documents()[0].descuento2, 70000);
    // Clicked before a sum is taken and with no bank or deposit number given, so it stops with
    // `kAmountMissing`.
    window.btondeposita->click();
    window.btonsumar->click();
    EXPECT_EQ(window.lbeltotal->text(), "$    70.000");
    output::testing::keepScreenshot(window, "tformporcobrar.png");
    window.combobanco->setCurrentIndex(1);
    window.editdeposito->setValue(55);
    window.btondeposita->click();
    EXPECT_EQ(messages.texts(), (std::vector<QString>{kSelectOne, kNegativeValue, kAmountMissing}));
    // One question in all: the refused deposit must not have asked for a number.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(window.gridctacte->rowCount(), 0);
    // The deposit number moves on from 55 to 56 after a successful deposit, ready for the next
    // one.
    EXPECT_EQ(window.editdeposito->value(), 56);
    EXPECT_EQ(salesMark(), "S");
    EXPECT_TRUE(bookInvariantsHold(book));
}

TEST_F(PaymentWindowsTest, PagoDeFacturasShowsTheBalanceBeforeAndAfter) {
    Tformpagofactura window(bd(), parameters(), accountant);
    window.setNumberAsker(answer(3));
    window.editfactura->setValue(kInvoice);
    window.btonbusca->click();
    EXPECT_EQ(window.lbelsaldo->text(), "70.000");
    window.editcuenta[0]->setText(kCash);
    // Pays the whole balance in cash on the first line, so the balance shown drops from 70.000 to
    // 0 after the button is clicked.
    window.editmonto[0]->setValue(70000);
    output::testing::keepScreenshot(window, "tformpagofactura.png");
    window.btonacepta->click();
    EXPECT_EQ(window.lbelsaldo->text(), "0");
    EXPECT_EQ(salesMark(), "S");
    // The second click must be refused by the paid mark. `asked` stays at one entry, so the
    // refusal comes before the number question.
    window.btonacepta->click();
    EXPECT_EQ(messages.texts(), (std::vector<QString>{kInvoicePaid}));
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(PaymentWindowsTest, ThePagoButtonSaysOnlyFacturaPagadaForAPaidInvoice) {
    const DocumentKey key{DocumentBook::Sales, kCustomer, "FACTURA", kInvoice};
    // Only the mark is changed; no payment is posted and the ledger still has 70 000 open. The
    // refusal therefore has to rest on `sw1` and not on the balance.
    execute("UPDATE " + bd().Ventas().tableName() + " SET sw1 = 'S'");
    EXPECT_FALSE(runDocumentPayment(nullptr, bd(), parameters(), accountant, key,
                                    PaymentMeans::Cash, 0, TestBook::day(20), answer(3)));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(messages.texts(), (std::vector<QString>{kInvoicePaid}));

    // Takes the mark away again, so the same key can now be paid in full by transfer.
    execute("UPDATE " + bd().Ventas().tableName() + " SET sw1 = ''");
    EXPECT_TRUE(runDocumentPayment(nullptr, bd(), parameters(), accountant, key,
                                   PaymentMeans::Transfer, 12, TestBook::day(20), answer(3)));
    ASSERT_EQ(asked.size(), 1u);
    // The title carries the voucher date passed in, 20 March, so the user sees which day the
    // number is for.
    EXPECT_EQ(asked[0].title, (QStringList{"Pago Facturas", "Fecha Comprobante : 20/03/2024"}));
    EXPECT_EQ(salesMark(), "S");
}

TEST_F(PaymentWindowsTest, TypistsCannotBookReceipts) {
    // Hides the fixture's `asked`: this question has another signature, so a plain flag records
    // the call. The lambda returns an empty optional, as a user who cancels would, and it must
    // never run because the typist is refused first.
    bool asked = false;
    EXPECT_FALSE(runReceiptPayments(nullptr, bd(), parameters(), typist,
                                    [&](QWidget*, std::int64_t, const db::Date&) {
                                        asked = true;
                                        return std::optional<ReceiptVoucherRequest>{};
                                    }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(messages.texts(),
              (std::vector<QString>{"Usuario DIGITADOR no puede registrar pagos"}));
}

TEST_F(PaymentWindowsTest, EspecificaComprobanteGivesNumberAndAccount) {
    Tformpidepago dialog(bd());
    EXPECT_EQ(dialog.windowTitle(), "Especifica Comprobante");
    // INGRESO is shown before anything is entered, so the dialog starts on that voucher type.
    EXPECT_EQ(dialog.lbeltipo->text(), "INGRESO");
    dialog.editnumero->setValue(4);
    dialog.editcuenta->setText(kCash);
    output::testing::keepScreenshot(dialog, "tformpidepago.png");
    // `request` reads the fields as they stand, so the test needs neither to run the dialog nor to
    // accept it.
    const ReceiptVoucherRequest request = dialog.request();
    EXPECT_EQ(request.folio, 4);
    EXPECT_EQ(request.cuenta, kCash);
}

} // namespace

/*
 * Adds to the shared tax document window what only sales have: branch selector, receipt payments,
 * four extra header fields, the payment panel and the printed invoice. The constructor hangs these
 * widgets on pages, layouts and buttons the base has already made, and the overrides carry the
 * extra fields between the screen and a TaxDocument. The branch selector doubles as state: its
 * visibility and current row decide what branchFilter() answers, so a change to either is followed
 * by showMonth(). Payment and printing both depend on the document being stored, which printable()
 * or findStoredDocument() looks up by its key.
 */
#include "taxdocs/windows/tformventas.h"

#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "common/printing/line_printer.h"
#include "payments/windows/document_payment_actions.h"
#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "platform/ui/message_boxes.h"
#include "registers/windows/tformpidecuenta.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "store/parameters/company_parameters_save.h"
#include "taxdocs/invoice_print.h"
#include "taxdocs/windows/document_payment_button.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tesela::taxdocs {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

Tformventas::Tformventas(store::TBD& bd, store::CompanyParameters& parameters,
                         common::CurrentUser user, common::LinePrinter& printer, QWidget* parent)
    : TaxDocumentWindow(TaxBook::Sales, bd, parameters, std::move(user), printer, parent) {
    setObjectName(QStringLiteral("formventas"));
    btonsucursal = new QPushButton(QStringLiteral("&Sucursal"), menuPage());
    cboxsucursal = new QComboBox(menuPage());
    lblsucursal = new QLabel(menuPage());
    // Hidden at the start, so branchFilter() gives nothing until toggleBranch() shows the
    // selector.
    cboxsucursal->setVisible(false);
    lblsucursal->setVisible(false);
    btonpagoboletas = new QPushButton(QStringLiteral("Pago Boletas"), menuPage());
    // The constructor's user argument was moved into the base, so the rights are read through
    // this->user().
    btonpagoboletas->setEnabled(this->user().canInsert());
    connect(btonpagoboletas, &QPushButton::clicked, this, [this] {
        // The month is read again only when the payment run reports true.
        if (payments::runReceiptPayments(this, this->bd(), this->parameters(), this->user(),
                                         payments::defaultReceiptVoucherAsker(this->bd())))
            attempt([this] { showMonth(); });
    });
    btonboletasila = new QPushButton(QStringLiteral("Lee Boletas ILA"), menuPage());
    btonboletasila->setToolTip(QString::fromStdString(workbookLayoutHint(TaxBook::Sales, true)));
    btonboletasila->setEnabled(this->user().canInsert());
    for (QWidget* w : std::initializer_list<QWidget*>{btonpagoboletas, btonboletasila, btonsucursal,
                                                      cboxsucursal, lblsucursal})
        menuButtons()->addWidget(w);
    connect(btonsucursal, &QPushButton::clicked, this, [this] { toggleBranch(); });
    connect(cboxsucursal, &QComboBox::currentIndexChanged, this, [this] {
        // The tooltip role holds the bare description, so the label shows the name without the
        // code that stands before it in the list.
        lblsucursal->setText(cboxsucursal->currentData(Qt::ToolTipRole).toString());
        attempt([this] { showMonth(); });
    });
    connect(btonboletasila, &QPushButton::clicked, this, [this] { leeBoletasIla(); });

    editreferencia = new QLineEdit(documentPage());
    editglosa = new QLineEdit(documentPage());
    editglosa->setMaxLength(100);
    edittipopago = new QLineEdit(documentPage());
    edittipopago->setMaxLength(20);
    cboxvendedor = new QComboBox(documentPage());
    QGridLayout* header = headerLayout();
    header->addWidget(new QLabel(QStringLiteral("O.Compra"), documentPage()), 5, 0);
    header->addWidget(editreferencia, 5, 1);
    header->addWidget(new QLabel(QStringLiteral("Guía  Nº"), documentPage()), 5, 2);
    header->addWidget(editglosa, 5, 3);
    header->addWidget(new QLabel(QStringLiteral("Condiciones de Venta"), documentPage()), 6, 0);
    header->addWidget(edittipopago, 6, 1);
    header->addWidget(new QLabel(QStringLiteral("Sucursal"), documentPage()), 6, 2);
    header->addWidget(cboxvendedor, 6, 3);
    // The inherited editotros and its label are shown only when the company's rates put I.L.A. on
    // sales.
    editotros->setVisible(rates().ilaOnSales);
    lblotros->setVisible(rates().ilaOnSales);

    pnelpago = new QGroupBox(QStringLiteral("Pago"), documentPage());
    radioefectivo = new QRadioButton(QStringLiteral("EFECTIVO"), pnelpago);
    radiotransferencia = new QRadioButton(QStringLiteral("TRANSFERENCIA"), pnelpago);
    radiodeposito = new QRadioButton(QStringLiteral("DEPOSITO"), pnelpago);
    // The three buttons exclude one another because they share pnelpago as parent; one is checked
    // from the start, so a means of payment is always chosen.
    radiodeposito->setChecked(true);
    editdeposito = new QLineEdit(pnelpago);
    datedeposito = new QDateEdit(QDate::currentDate(), pnelpago);
    datedeposito->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* payment = new QHBoxLayout(pnelpago);
    for (QWidget* w :
         std::initializer_list<QWidget*>{radioefectivo, radiotransferencia, radiodeposito})
        payment->addWidget(w);
    payment->addWidget(new QLabel(QStringLiteral("# Depósito"), pnelpago));
    payment->addWidget(editdeposito);
    payment->addWidget(new QLabel(QStringLiteral("Fecha Depósito"), pnelpago));
    payment->addWidget(datedeposito);
    // The inherited button moves into this panel: adding it to the layout makes pnelpago its
    // parent.
    payment->addWidget(btonpago);
    // Its own flag stays on so that the panel alone decides: a child of a disabled group box
    // cannot be clicked.
    btonpago->setEnabled(true);
    // Only a stored document is paid, by whoever may store a voucher.
    pnelpago->setEnabled(false);
    header->addWidget(pnelpago, 7, 0, 1, 8);
    connect(btonpago, &QPushButton::clicked, this, [this] { pay(); });

    btonimprimefactura = new QPushButton(QStringLiteral("&Imprime"), documentPage());
    btonimprimefactura->setToolTip(QStringLiteral("Imprime la factura en su formulario"));
    documentButtons()->addWidget(btonimprimefactura);
    connect(btonimprimefactura, &QPushButton::clicked, this, [this] { printInvoice(); });
    // Comes last because it fills two combo boxes made above.
    attempt([this] { fillBranches(); });
}

// Fills both branch lists from one query over the cost centres, in code order. Each row carries
// the code as its data, which is what branchFilter() and readExtraFields() read back. A centre
// "01" named "NORTE" shows as "01  NORTE" and has "01" as data.
void Tformventas::fillBranches() {
    cboxsucursal->clear();
    cboxvendedor->clear();
    // Row 0 stands for no branch; fillNewDocument() and showExtraFields() rely on it being there.
    cboxvendedor->addItem(QString(), QString());
    db::Connection& c = documentsConnection(bd(), TaxBook::Sales);
    db::Statement query =
        c.prepare("SELECT CentroCosto, Descripcion FROM " +
                  db::quoteIdentifier(bd().CCostos().tableName()) + " ORDER BY CentroCosto");
    while (query.step()) {
        const db::Value codeValue = query.column(0);
        const db::Value nameValue = query.column(1);
        const auto* code = std::get_if<std::string>(&codeValue);
        const auto* name = std::get_if<std::string>(&nameValue);
        // A row whose code is not text is left out, since the code is the key; a missing name only
        // leaves the description empty.
        if (!code)
            continue;
        const QString description = name ? qs(*name) : QString();
        cboxsucursal->addItem(qs(*code) + QStringLiteral("  ") + description, qs(*code));
        cboxsucursal->setItemData(cboxsucursal->count() - 1, description, Qt::ToolTipRole);
        cboxvendedor->addItem(qs(*code) + QStringLiteral("  ") + description, qs(*code));
    }
}

// No value means no filter: the selector is hidden or has no current row, as with an empty table.
// The null test covers a call made before the constructor has created the combo box.
std::optional<std::string> Tformventas::branchFilter() const {
    if (!cboxsucursal || !cboxsucursal->isVisible() || cboxsucursal->currentIndex() < 0)
        return std::nullopt;
    return cboxsucursal->currentData().toString().toStdString();
}

void Tformventas::toggleBranch() {
    const bool show = !cboxsucursal->isVisible();
    cboxsucursal->setVisible(show);
    lblsucursal->setVisible(show);
    // Read after the visibility has changed, since branchFilter() depends on it: showing narrows
    // the month to a branch, hiding brings them all back.
    attempt([this] { showMonth(); });
}

void Tformventas::fillNewDocument(TaxDocument&) {
    // The type stays the one chosen last: a month's invoices are entered one after another.
    cboxvendedor->setCurrentIndex(0);
}

void Tformventas::showExtraFields(const TaxDocument& document) {
    // A zero order number is shown as an empty field, and readExtraFields() turns the empty field
    // into zero again.
    editreferencia->setText(document.referencia == 0 ? QString()
                                                     : qs(numberText(document.referencia)));
    editglosa->setText(qs(document.glosa));
    edittipopago->setText(qs(document.tipoPago));
    const int branch = cboxvendedor->findData(qs(document.vendedor));
    // findData() gives -1 for a code that is not in the list; the blank row is shown then.
    cboxvendedor->setCurrentIndex(branch < 0 ? 0 : branch);
    btonimprimefactura->setEnabled(printable(document));
    // Paying needs the right to insert on top of a stored document, while printing needs only the
    // stored document.
    pnelpago->setEnabled(user().canInsert() && printable(document));
}

// Hands the document on screen and the panel's five widgets to the shared payment helper, and
// reads the month again only if it reports true.
void Tformventas::pay() {
    const TaxDocument document = documentOnScreen();
    if (payDocumentOnScreen(
            this, bd(), parameters(), user(), TaxBook::Sales, document,
            {radioefectivo, radiotransferencia, radiodeposito, editdeposito, datedeposito}))
        attempt([this] { showMonth(); });
}

bool Tformventas::printable(const TaxDocument& document) const {
    // Number 0 marks a document without a number, so the store is not searched for it.
    return document.numero != 0 && findStoredDocument(bd(), TaxBook::Sales, document.key());
}

void Tformventas::readExtraFields(TaxDocument& document) const {
    // Text that is no amount gives 0, the same as an empty field; "1.234" gives 1234.
    document.referencia = amountFromText(editreferencia->text()).value_or(0);
    document.glosa = editglosa->text().toStdString();
    document.tipoPago = edittipopago->text().toStdString();
    document.vendedor = cboxvendedor->currentData().toString().toStdString();
}

// Asks for the I.L.A. account only while the company has none, and saves the choice so that later
// imports go straight to the file. Leaving the chooser without an account ends the action before
// any file is asked for.
void Tformventas::leeBoletasIla() {
    attempt([this] {
        if (parameters().ilaAccount.empty()) {
            registers::Tformpidecuenta chooser(bd(), this);
            const auto account = chooser.choose(QStringLiteral("CUENTA ILA"));
            if (!account)
                return;
            store::saveIlaAccount(bd().state().companyFolder(), parameters(), *account);
        }
        importWith(
            [this](const std::filesystem::path& file) {
                // The context is built when the file is read, after the account has been saved.
                // The true flag selects the I.L.A. receipts, as in the button's tooltip.
                return importWorkbook(bd(), user(), TaxBook::Sales, true, importContext(), file);
            },
            QStringLiteral("Lee Boletas ILA"));
    });
}

void Tformventas::printInvoice() {
    attempt([this] {
        const TaxDocument document = documentOnScreen();
        // Checked again here because the screen may have changed since showExtraFields() set the
        // button. The printing below gets only type and number, not the fields on screen, so the
        // document must be in the store.
        if (!findStoredDocument(bd(), TaxBook::Sales, document.key()))
            common::raiseUserError("Debe aceptar el documento antes de imprimirlo");
        printSalesInvoice(bd(), printer().engine(), document.tipo, document.numero);
    });
}

} // namespace tesela::taxdocs

/*
 * Extends the shared tax document window with what purchases need: a type selector and a
 * renumbering button on the menu page, and a company label, a correlative and a payment panel on
 * the document page. A new document takes its type from the selector and its correlative from the
 * process month, and the extra-field methods move the correlative between the document and its
 * spin box. The proposed number is also kept apart and passed on when the new document is stored.
 * Paying and renumbering reload the month when they succeed.
 */
#include "taxdocs/windows/tformcompras.h"

#include "common/config/program_state.h"
#include "platform/db/connection.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"
#include "taxdocs/document_sql.h"
#include "taxdocs/document_types.h"
#include "taxdocs/purchase_correlative.h"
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
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::taxdocs {

// The base constructor has to run first, because the body extends its pages, header layout and
// payment button. The user is moved into the base, so the body reads it back through this->user().
Tformcompras::Tformcompras(store::TBD& bd, store::CompanyParameters& parameters,
                           common::CurrentUser user, common::LinePrinter& printer, QWidget* parent)
    : TaxDocumentWindow(TaxBook::Purchases, bd, parameters, std::move(user), printer, parent) {
    setObjectName(QStringLiteral("formcompras"));
    cboxtipodocumento = new QComboBox(menuPage());
    cboxtipodocumento->setObjectName(QStringLiteral("cboxtipodocumento"));
    for (std::string_view entry : purchaseTypeSelector())
        cboxtipodocumento->addItem(QString::fromUtf8(entry.data(), static_cast<int>(entry.size())));
    // Adding the first entry to an empty combo box selects it; the reset leaves the type to an
    // explicit choice.
    cboxtipodocumento->setCurrentIndex(-1);
    cboxtipodocumento->setToolTip(
        QStringLiteral("Para ingresar COMPRAS debe indicar Tipo de Documento"));
    auto* typeLabel = new QLabel(QStringLiteral("&Tipo de Documento"), menuPage());
    typeLabel->setBuddy(cboxtipodocumento);
    // Both insertions go to position 0, so the label, inserted last, ends up before the selector.
    menuButtons()->insertWidget(0, cboxtipodocumento);
    menuButtons()->insertWidget(0, typeLabel);
    btonreasigna = new QPushButton(QStringLiteral("Reasigna Correlativo"), menuPage());
    btonreasigna->setEnabled(this->user().canModify() &&
                             this->user().allows(common::TypeRule::ReassignSequence));
    menuButtons()->addWidget(btonreasigna);
    connect(btonreasigna, &QPushButton::clicked, this, [this] { reasignaCorrelativo(); });

    lblempresa = new QLabel(documentPage());
    spincorrelativo = new QSpinBox(documentPage());
    spincorrelativo->setObjectName(QStringLiteral("spincorrelativo"));
    spincorrelativo->setRange(1, 999999);
    spincorrelativo->setToolTip(QStringLiteral("Modifica Número Correlativo"));
    QGridLayout* header = headerLayout();
    header->addWidget(new QLabel(QStringLiteral("Empresa"), documentPage()), 5, 0);
    header->addWidget(lblempresa, 5, 1, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Correlativo "), documentPage()), 6, 0);
    header->addWidget(spincorrelativo, 6, 1);
    // Qt calls slots in connection order, so a handler that the base constructor connected to this
    // signal has already run when the name is copied.
    connect(editrut, &QLineEdit::editingFinished, this,
            [this] { lblempresa->setText(lblnombre->text()); });

    pnelpago = new QGroupBox(QStringLiteral("Pago"), documentPage());
    radioefectivo = new QRadioButton(QStringLiteral("EFECTIVO"), pnelpago);
    radiotransferencia = new QRadioButton(QStringLiteral("TRANSFERENCIA"), pnelpago);
    radiocheque = new QRadioButton(QStringLiteral("CHEQUE"), pnelpago);
    editcheque = new QLineEdit(pnelpago);
    datecheque = new QDateEdit(pnelpago);
    datecheque->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* payment = new QHBoxLayout(pnelpago);
    for (QWidget* w :
         std::initializer_list<QWidget*>{radioefectivo, radiotransferencia, radiocheque})
        payment->addWidget(w);
    payment->addWidget(new QLabel(QStringLiteral("# Cheque"), pnelpago));
    payment->addWidget(editcheque);
    payment->addWidget(new QLabel(QStringLiteral("Fecha Cheque"), pnelpago));
    payment->addWidget(datecheque);
    // Adding the base's button to this layout makes it a child of the panel, so disabling the
    // panel disables the button too.
    payment->addWidget(btonpago);
    // Only a stored document is paid, by whoever may store a voucher.
    pnelpago->setEnabled(false);
    radiocheque->setChecked(true);
    datecheque->setDate(QDate::currentDate());
    // The button carries no disabled state of its own; from here on the panel alone decides
    // whether it can be pressed.
    btonpago->setEnabled(true);
    connect(btonpago, &QPushButton::clicked, this, [this] { pay(); });
    header->addWidget(pnelpago, 7, 0, 1, 8);
}

bool Tformcompras::readyForNewDocument() {
    return !purchaseTypeOfSelector(cboxtipodocumento->currentText().toStdString()).empty();
}

void Tformcompras::fillNewDocument(TaxDocument& document) {
    document.tipo = purchaseTypeOfSelector(cboxtipodocumento->currentText().toStdString());
    // The type must be set before this call, and the caller must have filled in the process year
    // and month, since the next number depends on all three.
    document.correlativo =
        nextCorrelative(bd(), document.tipo, document.anoProceso, document.mesProceso);
    // Kept apart from the document because the user can change the spin box before storing.
    proposedCorrelative_ = document.correlativo;
}

void Tformcompras::pay() {
    const TaxDocument document = documentOnScreen();
    if (payDocumentOnScreen(
            this, bd(), parameters(), user(), TaxBook::Purchases, document,
            {radioefectivo, radiotransferencia, radiocheque, editcheque, datecheque}))
        attempt([this] { showMonth(); });
}

void Tformcompras::showExtraFields(const TaxDocument& document) {
    // The tests run from cheap to costly: the database is searched only when the user may insert
    // and the document has a number.
    pnelpago->setEnabled(user().canInsert() && document.numero != 0 &&
                         findStoredDocument(bd(), TaxBook::Purchases, document.key()));
    // The cast drops any fraction, and the spin box clamps the value to its range of 1 to 999999.
    spincorrelativo->setValue(static_cast<int>(document.correlativo));
    lblempresa->setText(lblnombre->text());
    const bool reference =
        purchaseSelectorShowsReference(cboxtipodocumento->currentText().toStdString());
    // The choice follows the selector on the menu page, not the document's type. This method only
    // turns the reference fields on; otherwise their visibility stays as it was.
    if (reference) {
        editfactura->setVisible(true);
        lblfactura->setVisible(true);
    }
}

void Tformcompras::readExtraFields(TaxDocument& document) const {
    document.correlativo = spincorrelativo->value();
}

// Proposes an account for the first item from the register row of the document's RUT, where the
// Region column supplies the code. An account already typed in the first cell is left alone.
void Tformcompras::afterDetails() {
    if (!griditems->item(0, 0) || griditems->item(0, 0)->text().isEmpty()) {
        const TaxDocument d = documentOnScreen();
        const db::Value account =
            documentsConnection(bd(), TaxBook::Purchases)
                .scalar("SELECT Region FROM " + bookSql(bd(), TaxBook::Purchases).registers +
                            " WHERE Rut = ?",
                        {db::Value{d.rut}});
        if (const auto* code = std::get_if<std::string>(&account)) {
            // setItem does nothing for a row that does not exist, so an empty grid gets its first
            // row beforehand.
            if (griditems->rowCount() == 0)
                griditems->setRowCount(1);
            griditems->setItem(0, 0, new QTableWidgetItem(QString::fromStdString(*code)));
        }
    }
}

StoreOptions Tformcompras::storeOptions() const {
    StoreOptions options = TaxDocumentWindow::storeOptions();
    // Limited to new documents, so that a proposal left over from an earlier entry does not travel
    // with a modification.
    if (options.mode == StoreMode::New)
        options.proposedCorrelative = proposedCorrelative_;
    return options;
}

// The list is reloaded before the message, so the user reads the count with the new numbers
// already on screen. An exception while renumbering skips both.
void Tformcompras::reasignaCorrelativo() {
    attempt([this] {
        const common::ProcessPeriod& period = bd().state().process;
        const int renumbered = reassignCorrelatives(bd(), user(), period.year(), period.month());
        showMonth();
        ui::showInformation(this, QStringLiteral("Correlativos reasignados : ") +
                                      QString::number(renumbered));
    });
}

} // namespace tesela::taxdocs

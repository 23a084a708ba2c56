/*
 * Looks up a sales invoice, takes payment rows for it and books them. The search button, Enter and
 * the arrow keys lead to showInvoice(), the one place that changes invoice_, and booking works on
 * that held invoice rather than on the number in the field. After a booking the invoice is read
 * again, so the window goes on with its new balance and emptied rows.
 */
#include "payments/windows/tformpagofactura.h"

#include "common/access/current_user.h"
#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "output/windows/string_grid_window.h"
#include "payments/payment_voucher.h"
#include "platform/ui/message_boxes.h"
#include "store/parameters/company_parameters.h"
#include "vouchers/voucher_numbering.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::payments {

Tformpagofactura::Tformpagofactura(store::TBD& bd, const store::CompanyParameters& parameters,
                                   const common::CurrentUser& user, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters), user_(user) {
    setWindowTitle(QStringLiteral("Pago de Facturas"));
    build();
}

void Tformpagofactura::build() {
    editfactura = makeNumberField(this);
    // The filter sees the keys before the spin box does, which would otherwise use the arrows to
    // step the number.
    editfactura->installEventFilter(this);
    btonbusca = new QPushButton(QStringLiteral("&Busca"), this);
    lbelcliente = new QLabel(this);
    lbeltotal = new QLabel(this);
    lbelsaldo = new QLabel(this);
    editfecha = makeDateField(this);
    setDateField(*editfecha, paymentVoucherDate(bd_));
    connect(btonbusca, &QPushButton::clicked, this, &Tformpagofactura::busca);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Factura"), this));
    search->addWidget(editfactura);
    search->addWidget(btonbusca);
    search->addWidget(lbelcliente, 1);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(new QLabel(QStringLiteral("Total"), this));
    amounts->addWidget(lbeltotal);
    amounts->addWidget(new QLabel(QStringLiteral("Saldo"), this));
    amounts->addWidget(lbelsaldo);
    amounts->addWidget(new QLabel(QStringLiteral("Fecha"), this));
    amounts->addWidget(editfecha);
    amounts->addStretch();

    // One list serves all the rows. A combo selects the first item added to it, so a row the user
    // never touches still carries the first type.
    const auto types = invoicePaymentTypes({});
    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(QStringLiteral("Tipo"), this), 0, 1);
    rows->addWidget(new QLabel(QStringLiteral("Cuenta"), this), 0, 2);
    rows->addWidget(new QLabel(QStringLiteral("Número"), this), 0, 3);
    rows->addWidget(new QLabel(QStringLiteral("Monto "), this), 0, 4);
    for (int i = 0; i < kInvoicePaymentRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        combotipo[k] = new QComboBox(this);
        for (const std::string& type : types)
            combotipo[k]->addItem(QString::fromStdString(type));
        editcuenta[k] = new QLineEdit(this);
        editnumero[k] = makeNumberField(this);
        editmonto[k] = makeAmountField(this);
        rows->addWidget(new QLabel(QString::number(i + 1) + QStringLiteral(".-"), this), i + 1, 0);
        rows->addWidget(combotipo[k], i + 1, 1);
        rows->addWidget(editcuenta[k], i + 1, 2);
        rows->addWidget(editnumero[k], i + 1, 3);
        rows->addWidget(editmonto[k], i + 1, 4);
    }
    btonacepta = new QPushButton(QStringLiteral("&ACEPTA"), this);
    btonsale = new QPushButton(QStringLiteral("&Sale"), this);
    connect(btonacepta, &QPushButton::clicked, this, &Tformpagofactura::acepta);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btonacepta);
    buttons->addWidget(btonsale);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addLayout(amounts);
    layout->addLayout(rows);
    layout->addLayout(buttons);
}

// Returning true consumes the key. Other keys, and events of other objects, go on to the base
// class.
bool Tformpagofactura::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editfactura && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            busca();
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            output::runShowingErrors(this, [&] {
                // The last argument is true for Down and false for Up, which picks the direction
                // of the search from the number in the field.
                const auto found =
                    neighbourSalesInvoice(bd_, editfactura->value(), key == Qt::Key_Down);
                // With no neighbour in that direction, the number and the invoice on screen stay
                // as they are.
                if (found) {
                    editfactura->setValue(found->numero);
                    showInvoice(found);
                }
            });
            // Consumed even when nothing was found or an error was shown, so the spin box never
            // steps to a number that may have no invoice.
            return true;
        }
    }
    return forms::Tformform::eventFilter(watched, event);
}

void Tformpagofactura::busca() {
    output::runShowingErrors(this, [&] {
        const auto found = findSalesInvoice(bd_, editfactura->value());
        if (!found)
            ui::showWarning(this, QStringLiteral("Factura no existe"));
        // Also called when nothing was found: it empties invoice_ and the labels, so acepta()
        // can't book against the invoice shown before.
        showInvoice(found);
    });
}

void Tformpagofactura::showInvoice(const std::optional<SalesInvoice>& invoice) {
    invoice_ = invoice;
    // Done at each change of invoice, so amounts typed for one can't be booked on the next.
    clearRows();
    if (!invoice) {
        lbelcliente->clear();
        lbeltotal->clear();
        lbelsaldo->clear();
        return;
    }
    lbelcliente->setText(QString::fromStdString(invoice->rut + "  " + invoice->nombre));
    lbeltotal->setText(QString::fromStdString(common::formatAmount(invoice->total)));
    lbelsaldo->setText(QString::fromStdString(common::formatAmount(invoice->saldo())));
}

// Resets only the numbers and amounts. The types and accounts stay, ready for another invoice paid
// in the same way.
void Tformpagofactura::clearRows() {
    for (int i = 0; i < kInvoicePaymentRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        editnumero[k]->setValue(0);
        editmonto[k]->setValue(0);
    }
}

void Tformpagofactura::acepta() {
    // A number typed but not searched for doesn't count; an invoice must have been found first.
    if (!invoice_) {
        ui::showWarning(this, QStringLiteral("Factura no existe"));
        return;
    }
    InvoicePaymentRequest request;
    request.factura = invoice_->numero;
    request.fecha = dateOfField(*editfecha);
    // Every row is passed on, those with amount 0 included, in the order type, account, number,
    // amount.
    for (int i = 0; i < kInvoicePaymentRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        request.rows[k] = {combotipo[k]->currentText().toStdString(),
                           editcuenta[k]->text().trimmed().toStdString(), editnumero[k]->value(),
                           editmonto[k]->value()};
    }
    output::runShowingErrors(this, [&] {
        user_.requireRight(common::Right::Insert);
        // The balance counts only when the total is positive. Total 1000 with balance 0 is refused
        // as paid; total 0 with balance 0 goes on, unless the invoice is flagged as paid.
        if (invoice_->flaggedPaid || (invoice_->total > 0 && invoice_->saldo() <= 0))
            common::raiseUserError(kInvoicePaid);
        const auto folio = askNumber_(this, 0, vouchers::nextVoucherNumber(bd_, "I"),
                                      {QStringLiteral("Pago Facturas")});
        // Without a number nothing is booked, and the rows keep what was typed.
        if (!folio)
            return;
        request.folio = *folio;
        const auto outcome = payInvoice(bd_, user_, parameters_.accounts, request);
        // Read again by number so that invoice_ carries the state after the booking, which the
        // paid test above uses next time. This also clears the rows, so the amounts aren't left
        // for a second click. If payInvoice() fails, this line isn't reached and the entries
        // remain.
        showInvoice(findSalesInvoice(bd_, request.factura));
        // Must follow showInvoice(), which writes the same label; the balance reported by the
        // booking is the one left on screen.
        lbelsaldo->setText(QString::fromStdString(common::formatAmount(outcome.saldo)));
    });
}

} // namespace tesela::payments

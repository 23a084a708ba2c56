/*
 * Edits a payment plan in a fixed set of rows and posts it as a voucher. The controls themselves
 * hold the plan: a handler gathers it with plan(), lets a payment function alter that copy, and
 * writes it back with showPlan(). The showing_ flag is up during the write-back, so that signals
 * raised by the program's own changes don't start another recalculation. Posting checks the user's
 * right and the plan, asks for the voucher number, stores the payment and then closes the window
 * as accepted.
 */
#include "payments/windows/tformpagoanalisis.h"

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "output/windows/string_grid_window.h"
#include "payments/bank_reconciliation.h"
#include "payments/payment_voucher.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"
#include "vouchers/voucher_numbering.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tesela::payments {

Tformpagoanalisis::Tformpagoanalisis(store::TBD& bd, const common::CurrentUser& user, Payee payee,
                                     PaymentSide side, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), user_(user), payee_(std::move(payee)), side_(side) {
    setWindowTitle(QStringLiteral("Pago de Documentos"));
    // The order matters: build() reads the payee, the side and the data module, and showPlan()
    // writes into controls that build() creates.
    build();
    showPlan(openPaymentPlan(bd_));
}

void Tformpagoanalisis::build() {
    lbeltipoaux = new QLabel(QString::fromStdString(payee_.tipoAuxiliar), this);
    lbelrut = new QLabel(QString::fromStdString(payee_.auxiliar), this);
    lbelnombre = new QLabel(QString::fromStdString(payee_.nombre), this);
    const bool collect = side_ == PaymentSide::Collect;
    lbelnumero = new QLabel(
        collect ? QStringLiteral("Número depósito") : QStringLiteral("Número cheque"), this);
    auto* header = new QHBoxLayout;
    header->addWidget(lbeltipoaux);
    header->addWidget(lbelrut);
    header->addWidget(lbelnombre, 1);

    auto* rows = new QGridLayout;
    rows->addWidget(lbelnumero, 0, 1);
    rows->addWidget(new QLabel(QStringLiteral("Vencimiento"), this), 0, 2);
    rows->addWidget(new QLabel(QStringLiteral("Monto "), this), 0, 3);
    rows->addWidget(new QLabel(QStringLiteral("Banco"), this), 0, 4);
    // Read once, outside the loop, and shared by the bank lists of all the rows.
    const auto banks = bankAccounts(bd_);
    auto* instalments = new QHBoxLayout;
    instalments->addWidget(new QLabel(QStringLiteral("Cuotas"), this));
    // Grid row 0 holds the headings, so payment row i sits on grid row i + 1. The lambdas capture
    // i by value because they run long after the loop has ended.
    for (int i = 0; i < kPaymentRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        rows->addWidget(new QLabel(QString::number(i + 1) + QStringLiteral(".-"), this), i + 1, 0);
        editnumero[k] = makeNumberField(this);
        editvence[k] = makeDateField(this);
        editmonto[k] = makeAmountField(this, true);
        combobanco[k] = new QComboBox(this);
        fillBankAccounts(*combobanco[k], banks);
        lbelbanco[k] = new QLabel(this);
        rows->addWidget(editnumero[k], i + 1, 1);
        rows->addWidget(editvence[k], i + 1, 2);
        rows->addWidget(editmonto[k], i + 1, 3);
        rows->addWidget(combobanco[k], i + 1, 4);
        rows->addWidget(lbelbanco[k], i + 1, 5);
        // editingFinished waits for Enter or loss of focus, so the other rows aren't renumbered at
        // each digit typed.
        connect(editnumero[k], &QDoubleSpinBox::editingFinished, this,
                [this, i] { numberLeft(i); });
        // Unlike the number's signal, dateChanged also fires when the program sets the date, which
        // is why its handler depends on showing_.
        connect(editvence[k], &QDateEdit::dateChanged, this, [this, i] { dueDateChanged(i); });
        // activated is sent only for a choice made by the user, so the setCurrentIndex in
        // showPlan() doesn't come back to bankChosen().
        connect(combobanco[k], &QComboBox::activated, this, [this, i] { bankChosen(i); });
        radiocuotas[k] = new QRadioButton(QString::number(i + 1), this);
        instalments->addWidget(radiocuotas[k]);
        // clicked fires even on the button already selected, so the same number of instalments can
        // be split again after amounts were edited.
        connect(radiocuotas[k], &QRadioButton::clicked, this,
                [this, i] { chooseInstalments(i + 1); });
    }
    instalments->addStretch();

    editapagar = makeAmountField(this, true);
    btontotaliza = new QPushButton(QStringLiteral("Totaliza"), this);
    editfechapago = makeDateField(this);
    const int year = bd_.state().process.year();
    // Keeps the payment date within the process year: for 2024, from 1 January to 31 December
    // 2024.
    editfechapago->setDateRange(QDate(year, 1, 1), QDate(year, 12, 31));
    btongenera = new QPushButton(QStringLiteral("GENERA"), this);
    connect(btontotaliza, &QPushButton::clicked, this, &Tformpagoanalisis::totaliza);
    connect(btongenera, &QPushButton::clicked, this, &Tformpagoanalisis::genera);
    auto* footer = new QHBoxLayout;
    footer->addWidget(new QLabel(QStringLiteral("A pagar"), this));
    footer->addWidget(editapagar);
    footer->addWidget(btontotaliza);
    footer->addWidget(new QLabel(QStringLiteral("Fecha pago"), this));
    footer->addWidget(editfechapago);
    footer->addStretch();
    footer->addWidget(btongenera);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(rows);
    layout->addLayout(instalments);
    layout->addLayout(footer);
}

PaymentPlan Tformpagoanalisis::plan() const {
    PaymentPlan plan;
    for (int i = 0; i < kPaymentRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The values go in by position, so their order must follow the fields of PaymentRow:
        // number, due date, amount, bank.
        plan.rows[k] = {editnumero[k]->value(), dateOfField(*editvence[k]), editmonto[k]->value(),
                        chosenCode(*combobanco[k])};
    }
    plan.total = editapagar->value();
    plan.fechaPago = dateOfField(*editfechapago);
    return plan;
}

void Tformpagoanalisis::showPlan(const PaymentPlan& plan) {
    // Raised before the first control is touched. Otherwise the date set in row 0 would call
    // dueDateChanged(), which would gather a plan made of new and old rows and write it back.
    showing_ = true;
    for (int i = 0; i < kPaymentRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const PaymentRow& row = plan.rows[k];
        editnumero[k]->setValue(row.numero);
        setDateField(*editvence[k], row.vencimiento);
        editmonto[k]->setValue(row.monto);
        const int index = combobanco[k]->findData(QString::fromStdString(row.banco));
        // findData gives -1 for a code that isn't in the list. The combo then goes to its first
        // entry, while the label beside it still shows the plan's own code.
        combobanco[k]->setCurrentIndex(index < 0 ? 0 : index);
        lbelbanco[k]->setText(QString::fromStdString(row.banco));
    }
    editapagar->setValue(plan.total);
    setDateField(*editfechapago, plan.fechaPago);
    showing_ = false;
}

void Tformpagoanalisis::totaliza() {
    // If the sum fails, setValue isn't reached and the total already entered stays.
    output::runShowingErrors(this, [&] { editapagar->setValue(movedTotal(bd_, side_)); });
}

void Tformpagoanalisis::chooseInstalments(int count) {
    output::runShowingErrors(this, [&] {
        PaymentPlan current = plan();
        // Works on a copy, so an error here skips showPlan() and leaves the controls as they were.
        splitIntoInstalments(bd_, side_, current, count);
        showPlan(current);
    });
}

void Tformpagoanalisis::numberLeft(int row) {
    if (showing_)
        return;
    PaymentPlan current = plan();
    numberFollowingRows(current, row);
    showPlan(current);
}

void Tformpagoanalisis::dueDateChanged(int row) {
    // Rows count from 0. Of five rows, index 4 is the last and has no due date after it to adjust,
    // so only 0 to 3 go on.
    if (showing_ || row > 3)
        return;
    PaymentPlan current = plan();
    spaceFollowingDueDates(current, row);
    showPlan(current);
}

void Tformpagoanalisis::bankChosen(int row) {
    PaymentPlan current = plan();
    fillBankFrom(current, row, chosenCode(*combobanco[static_cast<std::size_t>(row)]));
    showPlan(current);
}

void Tformpagoanalisis::genera() {
    // Taken once, before any dialog opens, so the plan that is checked is the same one that is
    // posted.
    const PaymentPlan current = plan();
    const bool done = output::runShowingErrors(this, [&] {
        user_.requireRight(common::Right::Insert);
        checkPayment(bd_, side_, current);
        const std::string tipo = voucherTypeOf(side_);
        const auto folio = askNumber_(
            this, side_ == PaymentSide::Collect ? 0 : 1, vouchers::nextVoucherNumber(bd_, tipo),
            {QString::fromStdString(payee_.tipoAuxiliar), QString::fromStdString(payee_.nombre),
             QString::fromStdString(payee_.auxiliar)});
        // This leaves only the lambda and counts as a run without errors, so nothing is stored and
        // the test of storedFolio_ below keeps the window open.
        if (!folio)
            return;
        const auto posted = generatePayment(bd_, user_, payee_, side_, current, *folio);
        // Set only after generatePayment() has returned, with the number it reports rather than
        // the one the user answered.
        storedFolio_ = posted.folio;
        // A warning doesn't undo the payment: it is shown and the window still closes as accepted.
        if (posted.libraryWarning)
            ui::showWarning(this, QString::fromStdString(*posted.libraryWarning));
    });
    if (done && storedFolio_)
        accept();
}

} // namespace tesela::payments

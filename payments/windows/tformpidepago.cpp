/*
 * Runs a small modal dialog that collects the number and the account of one voucher. The
 * constructor lays out the fields, ask() fills in the number and the date, runs the dialog and,
 * when it is accepted, hands over what request() reads from the fields. The account can be typed
 * or come from pickAccount(), and both end up in the same edit field, which is the one place
 * request() looks.
 */
#include "payments/windows/tformpidepago.h"

#include "forms/tformlista.h"
#include "payments/windows/payment_widgets.h"
#include "registers/account_choice.h"
#include "store/datamodule/data_module.h"
#include "vouchers/voucher_numbering.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace tesela::payments {

Tformpidepago::Tformpidepago(store::TBD& bd, QWidget* parent) : forms::Tformform(parent), bd_(bd) {
    setWindowTitle(QStringLiteral("Especifica Comprobante"));
    lbeltipo = new QLabel(QStringLiteral("INGRESO"), this);
    editnumero = new QSpinBox(this);
    // The spin box clamps what setValue() gives it, so a proposal of 0 would show as 1 and one
    // above the largest folio as that folio.
    editnumero->setRange(1, static_cast<int>(vouchers::kLargestFolio));
    editcuenta = new QLineEdit(this);
    btoncuenta = new QToolButton(this);
    btoncuenta->setText(QStringLiteral("..."));
    editfecha = makeDateField(this);
    editfecha->setEnabled(false); // dated as every generated voucher
    btonacepta = new QPushButton(QStringLiteral("&Acepta"), this);
    btoncancela = new QPushButton(QStringLiteral("&Cancela"), this);
    btonacepta->setDefault(true);
    connect(btoncuenta, &QToolButton::clicked, this, &Tformpidepago::pickAccount);
    connect(btonacepta, &QPushButton::clicked, this, &QDialog::accept);
    connect(btoncancela, &QPushButton::clicked, this, &QDialog::reject);

    auto* account = new QHBoxLayout;
    account->addWidget(editcuenta);
    account->addWidget(btoncuenta);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tipo"), lbeltipo);
    form->addRow(QStringLiteral("&Número"), editnumero);
    form->addRow(QStringLiteral("Cuenta"), account);
    form->addRow(QStringLiteral("Fecha"), editfecha);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btonacepta);
    buttons->addWidget(btoncancela);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

// The account field is not touched here: a second call on the same dialog starts with the account
// left by the first.
std::optional<ReceiptVoucherRequest> Tformpidepago::ask(std::int64_t proposed,
                                                        const db::Date& fecha) {
    editnumero->setValue(static_cast<int>(proposed));
    setDateField(*editfecha, fecha);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return request();
}

// Blanks around the account are dropped, so " 1101 " gives "1101"; an empty field gives an empty
// account, which the caller has to deal with.
ReceiptVoucherRequest Tformpidepago::request() const {
    return {editnumero->value(), editcuenta->text().trimmed().toStdString()};
}

void Tformpidepago::pickAccount() {
    db::Table& chart = bd_.Cuentas();
    // Held in a named local so that it lasts as long as the pick list: declared before the list,
    // it is destroyed after it.
    registers::ImputableAccountsOnly postable(chart);
    forms::Tformlista list(bd_.session(), this);
    list.listDataSet(chart, QStringLiteral("CUENTAS CONTABLES"), "Cuenta;Descripcion", "Cuenta");
    if (const auto chosen = list.choose())
        editcuenta->setText(QString::fromStdString(*chosen));
}

} // namespace tesela::payments

/*
 * Takes the data of one cheque from typed fields, prints it and records it in the audit log.
 * showEvent() sets the starting date and city, pickDate() writes its choice into the same text
 * field the user may type in, and print() reads all the fields at once. The date therefore travels
 * as text and is parsed again when it is needed. print() also refreshes the cheque layout in the
 * shared company parameters, so the form prints with the layout currently stored.
 */
#include "payments/windows/tformuncheque.h"

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/number_format.h"
#include "common/core/user_error.h"
#include "output/windows/string_grid_window.h"
#include "payments/cheque_layout_grid.h"
#include "payments/cheque_print.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "store/parameters/company_parameters_load.h"
#include "vouchers/windows/month_calendar.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace tesela::payments {

// The parameters are taken by non-const reference because print() reloads the cheque layout into
// them. All four references must outlive the window.
Tformuncheque::Tformuncheque(store::TBD& bd, store::CompanyParameters& parameters,
                             const common::CurrentUser& user, common::LinePrinter& printer,
                             QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters), user_(user), printer_(printer) {
    setWindowTitle(QStringLiteral("Imprime un Cheque"));
    editmonto = new QLineEdit(this);
    editciudad = new QLineEdit(this);
    editfecha = new QLineEdit(this);
    btoncalendario = new QToolButton(this);
    btoncalendario->setText(QStringLiteral("..."));
    btoncalendario->setToolTip(QStringLiteral("Calendario"));
    editpaguese = new QLineEdit(this);
    checkorden = new QCheckBox(QStringLiteral("A la orden"), this);
    checkportador = new QCheckBox(QStringLiteral("O al portador"), this);
    btonimprime = new QPushButton(QStringLiteral("Imprime"), this);
    btonsale = new QPushButton(QStringLiteral("Sale"), this);
    connect(btonimprime, &QPushButton::clicked, this, &Tformuncheque::print);
    connect(btoncalendario, &QToolButton::clicked, this, &Tformuncheque::pickDate);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::close);

    auto* date = new QHBoxLayout;
    date->addWidget(editfecha);
    date->addWidget(btoncalendario);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Monto"), editmonto);
    form->addRow(QStringLiteral("Ciudad"), editciudad);
    form->addRow(QStringLiteral("Fecha"), date);
    form->addRow(QStringLiteral("Páguese a"), editpaguese);
    auto* strike = new QGroupBox(QStringLiteral("Tacha"), this);
    auto* strikeLayout = new QHBoxLayout(strike);
    strikeLayout->addWidget(checkorden);
    strikeLayout->addWidget(checkportador);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btonimprime);
    buttons->addWidget(btonsale);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(strike);
    layout->addLayout(buttons);
}

// Done at each showing and not in the constructor, so a window kept open for days or shown again
// does not start with an old date. Amount, payee and strike boxes keep what they held.
void Tformuncheque::showEvent(QShowEvent* event) {
    forms::Tformform::showEvent(event);
    editfecha->setText(QString::fromStdString(common::dateToText(common::currentDateParts())));
    editciudad->setText(QStringLiteral("Santiago"));
}

// The calendar opens on the typed date, or on today when the text cannot be read as a date.
// Closing it without a choice leaves the field as it was.
void Tformuncheque::pickDate() {
    const auto current = common::dateFromText(editfecha->text().toStdString());
    const QDate start = current ? output::pickerDate(*current) : QDate::currentDate();
    // The choice is written as day, month and year, for example 05/03/2024. In Qt "MM" is the
    // month, while "mm" would give minutes.
    if (const auto chosen = vouchers::pickDateInCalendar(this, start, true))
        editfecha->setText(chosen->toString(QStringLiteral("dd/MM/yyyy")));
}

// The steps run inside one runShowingErrors call, so the first one that throws ends the rest and
// its message is shown. The user type comes first: a typist is refused before any field is read.
void Tformuncheque::print() {
    output::runShowingErrors(this, [&] {
        if (user_.userType() == common::UserType::Digitador)
            common::raiseUserError("Usuario DIGITADOR no puede imprimir cheques");
        // Everything typed is checked before the layout is read or anything is printed.
        const std::string dateText = editfecha->text().toStdString();
        // An unreadable date yields no value; the message quotes the text exactly as typed.
        const auto date = common::dateFromText(dateText);
        if (!date)
            common::raiseUserError("'" + dateText + "' no es una fecha válida");
        Cheque cheque;
        cheque.amount = wholeNumberOf(editmonto->text().toStdString());
        cheque.city = editciudad->text().toStdString();
        cheque.date = *date;
        cheque.payee = editpaguese->text().toStdString();
        cheque.strikeOrder = checkorden->isChecked();
        cheque.strikeBearer = checkportador->isChecked();
        // Replaces the layout in parameters_, which other users of the same object will then see
        // too. It must come before printing, which takes parameters_.cheques.
        store::reloadChequeLayout(bd_.state().companyFolder(), parameters_);
        printOneCheque(printer_, parameters_.cheques, cheque);
        // Written after printOneCheque() returns, so a print that throws leaves no entry. The
        // entry holds the amount and the payee.
        bd_.audit().grababitacora("Imprime Cheque " + common::wholeNumberText(cheque.amount) + " " +
                                  cheque.payee);
    });
}

} // namespace tesela::payments

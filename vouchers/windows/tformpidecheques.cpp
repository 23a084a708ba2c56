/*
 * Shows one bank movement in a modal form and hands the typed version back. prepare has to succeed
 * before the window is shown: it loads the heading, the bank list and the movement returned by
 * openBankMovement. acepta builds a new movement from the boxes and passes it to
 * acceptBankMovement, closing the window as accepted only if nothing was thrown.
 */
#include "vouchers/windows/tformpidecheques.h"

#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/month.h"
#include "common/core/number_parse.h"
#include "common/core/user_error.h"
#include "platform/ui/eliding_label.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace tesela::vouchers {

namespace pidecheques_window {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The mask admits digits, not real dates: 31/02/2024 can be typed, and it is readDate that has to
// judge it. An untouched box still returns its two slashes from text(), not an empty string.
QLineEdit* dateEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setInputMask(QStringLiteral("99/99/9999;_"));
    return edit;
}

// A typed date; UserError naming the field when it is not one.
db::Date readDate(const QLineEdit* edit, const std::string& caption) {
    const auto date = common::dateFromText(edit->text().toStdString());
    if (!date)
        common::raiseUserError("Fecha no válida en " + caption);
    return *date;
}

} // namespace pidecheques_window

using pidecheques_window::qs;

// bd and parameters are kept as references, so both must outlive the window.
Tformpidecheques::Tformpidecheques(store::TBD& bd, const store::CompanyParameters& parameters,
                                   QWidget* parent)
    : Tformform(parent), bd_(bd), parameters_(parameters) {
    setObjectName("formpidecheques");
    setWindowTitle(QStringLiteral("Formulario Ingreso Cheques"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowModality(Qt::WindowModal);
    build();
}

void Tformpidecheques::build() {
    lbelempresa = new ui::ElidingLabel;
    lbelempresa->setObjectName("lbelempresa");
    lbelmes = new QLabel;
    lbelmes->setObjectName("lbelmes");
    QFont bold = lbelempresa->font();
    bold.setBold(true);
    lbelempresa->setFont(bold);
    lbelmes->setFont(bold);
    cboxmovimiento = new QComboBox;
    cboxmovimiento->setObjectName("cboxmovimiento");
    for (std::string_view movement : kBankMovements)
        cboxmovimiento->addItem(qs(std::string(movement)));
    editnumero = new QLineEdit;
    editnumero->setObjectName("editnumero");
    // Nine digits fit in a 32-bit int. An empty box can still be accepted, because acepta reads it
    // as 0 without asking the validator.
    editnumero->setValidator(new QIntValidator(0, 999999999, editnumero));
    editfechadocumento = pidecheques_window::dateEdit("editfechadocumento");
    editfechavencimiento = pidecheques_window::dateEdit("editfechavencimiento");
    cboxbanco = new QComboBox;
    cboxbanco->setObjectName("cboxbanco");
    btonacepta = new QPushButton(QStringLiteral("&Acepta"));
    btonacepta->setObjectName("btonacepta");
    // Push buttons in a dialog are auto-default unless told otherwise; with both turned off, Enter
    // in a box clicks neither.
    btonacepta->setAutoDefault(false);
    btoncancela = new QPushButton(QStringLiteral("&Cancela"));
    btoncancela->setObjectName("btoncancela");
    btoncancela->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Movimiento"), cboxmovimiento);
    form->addRow(QStringLiteral("&Número Documento"), editnumero);
    form->addRow(QStringLiteral("Fecha &Documento"), editfechadocumento);
    form->addRow(QStringLiteral("Fecha &Vencimiento"), editfechavencimiento);
    form->addRow(QStringLiteral("&Banco"), cboxbanco);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btonacepta);
    buttons->addWidget(btoncancela);
    // Installing the layout on the dialog makes it parent, and so owner, of the widgets created
    // above without one.
    auto* layout = new QVBoxLayout(this);
    // Aligned inside the label, not through addWidget as lbelmes is: a layout alignment would hold
    // it to its size hint instead of the full width.
    lbelempresa->setAlignment(Qt::AlignHCenter);
    layout->addWidget(lbelempresa);
    layout->addWidget(lbelmes, 0, Qt::AlignHCenter);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(btonacepta, &QPushButton::clicked, this, &Tformpidecheques::acepta);
    connect(btoncancela, &QPushButton::clicked, this, &QDialog::reject);
}

bool Tformpidecheques::prepare() {
    lbelempresa->setFullText(qs(bd_.state().company.Nombre));
    const common::ProcessPeriod& period = bd_.state().process;
    lbelmes->setText(qs(common::processMonthText(period.month(), period.year())));
    // Emptied first so a second prepare does not list the banks twice, and filled before the
    // movement's bank is searched for in it below.
    cboxbanco->clear();
    for (const std::string& description : parameters_.banks.descriptions())
        cboxbanco->addItem(qs(description));
    const std::vector<std::string> codes = parameters_.banks.codes();
    try {
        const BankMovement movement =
            openBankMovement(bd_, codes.empty() ? std::string(store::kDefaultBank) : codes.front());
        // findText gives -1 for a text that is not listed, and max turns that into 0, the first
        // movement.
        cboxmovimiento->setCurrentIndex(
            std::max(0, cboxmovimiento->findText(qs(movement.movimiento))));
        // Zero shows as an empty box, which acepta reads back as 0. Rounding to an integer avoids
        // the six-digit default format for doubles, which would show 1234567 as 1.23457e+06.
        editnumero->setText(movement.numero == 0 ? QString()
                                                 : QString::number(static_cast<qint64>(
                                                       std::llround(movement.numero))));
        editfechadocumento->setText(qs(common::dateToText(movement.fechaDocumento)));
        editfechavencimiento->setText(qs(common::dateToText(movement.fechaVencimiento)));
        if (const auto description = parameters_.banks.descriptionOf(movement.bankCode))
            cboxbanco->setCurrentIndex(std::max(0, cboxbanco->findText(qs(*description))));
    } catch (...) {
        // This window is not on screen yet, so the message goes over its parent.
        ui::reportCurrentException(parentWidget());
        return false;
    }
    return true;
}

void Tformpidecheques::acepta() {
    try {
        BankMovement movement;
        movement.movimiento = cboxmovimiento->currentText().toStdString();
        movement.numero = editnumero->text().trimmed().toDouble();
        movement.fechaDocumento =
            pidecheques_window::readDate(editfechadocumento, "Fecha Documento");
        movement.fechaVencimiento =
            pidecheques_window::readDate(editfechavencimiento, "Fecha Vencimiento");
        movement.bankCode =
            parameters_.banks.codeOf(cboxbanco->currentText().toStdString()).value_or("");
        acceptBankMovement(bd_, movement);
    } catch (...) {
        ui::reportCurrentException(this);
        return;
    }
    // Reached only when acceptBankMovement returned normally; after an error the window stays open
    // with the typed values.
    accept();
}

} // namespace tesela::vouchers

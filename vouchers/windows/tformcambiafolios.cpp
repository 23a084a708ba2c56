/*
 * Window that changes the number of one voucher or numbers the whole year again. Leaving the
 * current number field looks the voucher up and keeps its key in current_, which the single change
 * then uses; the run over all vouchers drops that key, since its number may have moved. The
 * database work is done by the functions of voucher_renumbering.h, and what they raise is caught
 * here and shown as a message. Zero stands for "no number" throughout.
 */
#include "vouchers/windows/tformcambiafolios.h"

#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "vouchers/voucher_renumbering.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <exception>
#include <utility>

namespace tesela::vouchers {

namespace cambiafolios_window {

// A voucher number is at most eight digits; anything else typed reads as 0.
QLineEdit* numberField(const char* name, const QString& hint) {
    // The field has no parent yet: the layout it is added to gives it one, and the validator
    // belongs to the field. Eight digits match the largest number accepted, 99 999 999.
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setToolTip(hint);
    field->setMaxLength(8);
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), field));
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) +
                           16);
    return field;
}

// Empty text fails the conversion and gives 0, while "00012" reads as 12. Callers need to test
// only for 0.
std::int64_t numberIn(const QLineEdit* field) {
    bool ok = false;
    const qlonglong value = field->text().trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

QLabel* note(const QString& text) {
    auto* label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QHBoxLayout* labelled(const QString& caption, QLineEdit* field) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    row->addWidget(label);
    row->addWidget(field);
    row->addStretch(1);
    return row;
}

} // namespace cambiafolios_window

Tformcambiafolios::Tformcambiafolios(store::TBD& bd, common::CurrentUser user, QWidget* parent)
    : Tformform(parent), bd_(bd), user_(std::move(user)) {
    setObjectName("formcambiafolios");
    setWindowTitle(QStringLiteral("Cambia Numeración"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    build();
}

void Tformcambiafolios::build() {
    using namespace cambiafolios_window;
    auto* notes = new QVBoxLayout;
    notes->addWidget(note(QStringLiteral("Se recomienda respaldar información")));
    notes->addWidget(note(QStringLiteral("No interrumpa el proceso")));
    notes->addWidget(note(QStringLiteral("Espere mensaje:    \"Proceso Terminado\"")));

    editactual = numberField("editactual", QStringLiteral("Número que tiene hoy el comprobante"));
    editnuevo = numberField("editnuevo", QStringLiteral("Número que tendrá el comprobante"));
    btonprocede = new QPushButton(QStringLiteral("Procede"));
    btonprocede->setObjectName("btonprocede");
    auto* one = new QGroupBox(QStringLiteral("Cambia un comprobante"));
    auto* oneLayout = new QVBoxLayout(one);
    oneLayout->addLayout(labelled(QStringLiteral("Número Comprobante Actual"), editactual));
    oneLayout->addLayout(labelled(QStringLiteral("Número Nuevo Comprobante"), editnuevo));
    oneLayout->addWidget(btonprocede, 0, Qt::AlignLeft);

    editinicial =
        numberField("editinicial", QStringLiteral("Número del primer comprobante del año"));
    btonprocedetodos = new QPushButton(QStringLiteral("Procede"));
    btonprocedetodos->setObjectName("btonprocedetodos");
    progreso = new QProgressBar;
    progreso->setObjectName("progreso");
    // A range of 0 to 0 would make Qt show a busy animation, so the idle bar has a maximum of 1.
    progreso->setRange(0, 1);
    progreso->setValue(0);
    auto* all = new QGroupBox(QStringLiteral("Todos"));
    auto* allLayout = new QVBoxLayout(all);
    allLayout->addLayout(labelled(QStringLiteral("Número nuevo Inicial"), editinicial));
    allLayout->addWidget(btonprocedetodos, 0, Qt::AlignLeft);
    allLayout->addWidget(progreso);

    btonsale = new QPushButton(QStringLiteral("Sale"));
    btonsale->setObjectName("btonsale");
    // Enter in a number field must not close the window.
    btonsale->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btonsale);

    auto* groups = new QHBoxLayout;
    groups->addWidget(one, 1);
    groups->addWidget(all, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(notes);
    layout->addLayout(groups);
    layout->addStretch(1);
    layout->addLayout(bottom);

    // This signal comes on Enter as well as on losing the focus, so the lookup can run several
    // times for one number; findCurrent() returns early on repeats.
    connect(editactual, &QLineEdit::editingFinished, this, &Tformcambiafolios::findCurrent);
    connect(btonprocede, &QPushButton::clicked, this, &Tformcambiafolios::renumberOne);
    connect(btonprocedetodos, &QPushButton::clicked, this, &Tformcambiafolios::renumberAll);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::reject);
}

void Tformcambiafolios::findCurrent() {
    const std::int64_t folio = cambiafolios_window::numberIn(editactual);
    // Compares the number only. That the voucher is still stored is checked by renumberVoucher()
    // inside its transaction.
    if (current_ && current_->folio == folio)
        return;
    current_.reset();
    if (folio == 0)
        return;
    // Called as a slot, so an exception must not escape into Qt's event loop. After a failure
    // current_ stays empty and the typed number remains, so the next call tries the lookup again.
    try {
        current_ = findVoucherNumbered(bd_, folio);
    } catch (...) {
        ui::reportCurrentException(this);
        return;
    }
    if (current_)
        return;
    // Emptied before the box so that losing the focus to it finds nothing to check again.
    editactual->clear();
    ui::showInformation(this, QStringLiteral("Comprobante NO Existe"));
    editactual->setFocus();
}

void Tformcambiafolios::renumberOne() {
    findCurrent(); // the number may have been typed without leaving the field
    const std::int64_t newFolio = cambiafolios_window::numberIn(editnuevo);
    if (!current_ || newFolio == 0) {
        ui::showInformation(this, QStringLiteral("Debe ingresar valores "));
        return;
    }
    try {
        user_.requireRight(common::Right::Modify);
        // False means the new number equals the old one and nothing was written. After a change
        // from 8 to 9, key and field both take 9, so a further change starts from the voucher's
        // present number without another lookup.
        if (renumberVoucher(bd_, user_, *current_, newFolio)) {
            current_->folio = newFolio;
            editactual->setText(QString::number(newFolio));
        }
    } catch (...) {
        ui::reportCurrentException(this);
        return;
    }
    ui::showInformation(this, QStringLiteral(" Proceso Terminado "));
}

void Tformcambiafolios::renumberAll() {
    const std::int64_t start = cambiafolios_window::numberIn(editinicial);
    if (start == 0)
        return;
    // The run is one transaction: nothing else of the window may start while it walks.
    setEnabled(false);
    // The exception is held instead of being reported in the catch, so that success and failure
    // both enable the window and clear the old key before a message box opens.
    std::exception_ptr failure;
    try {
        // Inside the try, so a refused right is reported like any other failure and the window is
        // enabled again.
        user_.requireRight(common::Right::Modify);
        (void)renumberAllVouchers(bd_, user_, start,
                                  [this](int step, int total) { showProgress(step, total); });
    } catch (...) {
        failure = std::current_exception();
    }
    setEnabled(true);
    // Numbers moved under the voucher found for "Número Comprobante Actual": look it up again.
    current_.reset();
    editactual->clear();
    if (failure)
        ui::reportException(this, failure);
    else
        ui::showInformation(this, QStringLiteral("Proceso terminado "));
}

// Called by renumberAllVouchers() after each step. With three voucher tables moved twice, five
// document tables, the number map and the commit, the total is 1 + 6 + 5 + 1 = 13; the last step
// comes after the commit.
void Tformcambiafolios::showProgress(int done, int total) {
    progreso->setRange(0, total > 0 ? total : 1);
    progreso->setValue(done);
    // The run holds this thread, so the bar is repainted only if events are processed here. User
    // input is excluded because a click or key handled now would run in the middle of the open
    // transaction.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tesela::vouchers

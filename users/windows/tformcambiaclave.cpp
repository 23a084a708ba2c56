/*
 * Shows two masked password edits and passes their texts to a change callback supplied by the
 * owner. accept() copies both texts, empties the edits and runs the callback; a normal return
 * closes the dialog, while a std::exception goes to the error reporter and leaves it open. The
 * edits are also emptied on every show, which clears what a cancelled attempt left in them. The
 * dialog does not compare the two texts itself, so the callback has to refuse a mismatch.
 */
#include "users/windows/tformcambiaclave.h"

#include "platform/ui/message_boxes.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace tesela::users {

namespace {

QLineEdit* maskedEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    return edit;
}

void showPasswordRefusal(QWidget* parent, const QString& message) {
    ui::showError(parent, message);
}

} // namespace

// accept() calls reportError_ without testing it, so it starts with a working default;
// setErrorReporter() must be given a callable function too.
Tformcambiaclave::Tformcambiaclave(QWidget* parent) : QDialog(parent), reportError_(&showPasswordRefusal) {
    setObjectName("formcambiaclave");
    setWindowTitle(QStringLiteral("Cambio de Palabra Clave"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lbelmotivo = new QLabel;
    lbelmotivo->setObjectName("lbelmotivo");
    lbelmotivo->setWordWrap(true);
    editnueva = maskedEdit("editnueva");
    editrepite = maskedEdit("editrepite");
    auto* newLabel = new QLabel(QStringLiteral("&Nueva Palabra Clave"));
    newLabel->setBuddy(editnueva);
    auto* repeatLabel = new QLabel(QStringLiteral("&Repita la Palabra Clave"));
    repeatLabel->setBuddy(editrepite);
    auto* fields = new QFormLayout;
    fields->addRow(newLabel, editnueva);
    fields->addRow(repeatLabel, editrepite);

    auto* buttons = new QDialogButtonBox;
    btonok = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    btonok->setObjectName("btonok");
    btonok->setDefault(true);
    btoncancel = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    btoncancel->setObjectName("btoncancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &Tformcambiaclave::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Installing the layout on the dialog makes it the parent of the label, edits and buttons
    // created above without one, so it also deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbelmotivo);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(360);
}

void Tformcambiaclave::setReason(const QString& text) {
    lbelmotivo->setText(text);
    // Hidden when empty, so the layout leaves no blank row above the edits.
    lbelmotivo->setVisible(!text.isEmpty());
}

void Tformcambiaclave::accept() {
    const std::string typed = editnueva->text().toStdString();
    const std::string repeated = editrepite->text().toStdString();
    // Emptied before the callback runs, so a refusal finds both edits blank for the next attempt;
    // the copies above must therefore be taken first.
    clearEdits();
    try {
        if (changeAction_)
            changeAction_(typed, repeated);
    } catch (const std::exception& error) {
        reportError_(this, QString::fromUtf8(error.what()));
        editnueva->setFocus();
        return;
    }
    QDialog::accept();
}

void Tformcambiaclave::showEvent(QShowEvent* event) {
    clearEdits();
    editnueva->setFocus();
    QDialog::showEvent(event);
}

void Tformcambiaclave::clearEdits() {
    editnueva->clear();
    editrepite->clear();
}

} // namespace tesela::users

/*
 * Asks for a user and password and leaves the check to an action set by the caller. setUsers fills
 * the list; accept passes both values to the action and closes the dialog only if no exception
 * comes back. A refusal is shown through reportError_ and the dialog stays open for another try.
 */
#include "users/windows/tformacceso.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>

namespace tesela::users {

namespace {

void showErrorBox(QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, QStringLiteral("Error"), message);
}

} // namespace

Tformacceso::Tformacceso(QWidget* parent) : QDialog(parent), reportError_(&showErrorBox) {
    setObjectName("formacceso");
    setWindowTitle(QStringLiteral("Selección de Usuario"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    editusuario = new QComboBox;
    editusuario->setObjectName("editusuario");
    // Only names given to setUsers can be chosen, not typed.
    editusuario->setEditable(false);
    editclave = new QLineEdit;
    editclave->setObjectName("editclave");
    editclave->setEchoMode(QLineEdit::Password);
    editclave->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                                   Qt::ImhSensitiveData);

    auto* userLabel = new QLabel(QStringLiteral("&Usuario"));
    userLabel->setBuddy(editusuario);
    auto* passwordLabel = new QLabel(QStringLiteral("&Palabra Clave"));
    passwordLabel->setBuddy(editclave);
    auto* fields = new QFormLayout;
    fields->addRow(userLabel, editusuario);
    fields->addRow(passwordLabel, editclave);

    auto* buttons = new QDialogButtonBox;
    btonok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btonok->setObjectName("btonok");
    btonok->setDefault(true);
    btoncancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btoncancel->setObjectName("btoncancel");
    // OK runs this class's accept, so the action decides before the dialog closes; Cancel closes
    // it without calling the action.
    connect(buttons, &QDialogButtonBox::accepted, this, &Tformacceso::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(320);
}

void Tformacceso::setUsers(const std::vector<std::string>& names, const std::string& proposed) {
    editusuario->clear();
    for (const auto& name : names)
        editusuario->addItem(QString::fromStdString(name));
    // findText gives -1 for a name that is not in the list, and the first user is then selected.
    const int index = editusuario->findText(QString::fromStdString(proposed));
    editusuario->setCurrentIndex(index >= 0 ? index : 0);
}

void Tformacceso::accept() {
    const std::string user = editusuario->currentText().toStdString();
    const std::string password = editclave->text().toStdString();
    // Emptied before the check, so a refused password is no longer in the field while the error
    // message is up and must be typed again.
    editclave->clear();
    try {
        // With no action set the dialog simply accepts, so an accepted result alone does not prove
        // a login.
        if (acceptAction_)
            acceptAction_(user, password);
    } catch (const std::exception& error) {
        reportError_(this, QString::fromUtf8(error.what()));
        editclave->setFocus();
        return;
    }
    QDialog::accept();
}

bool Tformacceso::event(QEvent* event) {
    // Coming back from another window also drops a half-typed password.
    if (event->type() == QEvent::WindowActivate)
        editclave->clear();
    return QDialog::event(event);
}

void Tformacceso::showEvent(QShowEvent* event) {
    editclave->clear();
    editclave->setFocus();
    QDialog::showEvent(event);
    // Asked before the main window shows: centred on the screen, not on a hidden parent.
    if (const QScreen* screen = this->screen()) {
        // frameGeometry includes the title bar and move() places that same outer frame, so the two
        // agree. On a free area of 1920 by 1040 at the origin, a frame of 340 by 160 lands near
        // (790, 440).
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace tesela::users

#include "forms/tformform.h"

#include "forms/enter_key.h"
#include "forms/screen_reference.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace tesela::forms {

namespace {

// Sees Enter before the control that has the focus, as the old forms' key preview did. Only the
// first delivery counts: a key a control ignores travels up to the window, which swallows it.
class EnterKeyFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isPlainEnter(*key))
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget != QApplication::focusWidget())
            return false;
        auto* form = qobject_cast<Tformform*>(widget->window());
        return form && form->handleEnter(widget);
    }
};

void installEnterKeyFilter() {
    static QPointer<EnterKeyFilter> installed;
    if (installed || !qApp)
        return;
    installed = new EnterKeyFilter(qApp);
    qApp->installEventFilter(installed);
}

} // namespace

Tformform::Tformform(QWidget* parent) : QDialog(parent) {
    setObjectName("formform");
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    installEnterKeyFilter();
}

// A control that loses the focus while the window is destroyed still signals (a line edit's
// editingFinished) into the handlers of a window whose own part is already gone: the window's
// controls are cut from it first.
Tformform::~Tformform() {
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

QString Tformform::windowScreenReference() const {
    return ownReference_.isEmpty() ? screenReferenceOf(objectName()) : ownReference_;
}

bool Tformform::handleEnter(QWidget* focused) {
    switch (enterHandlingFor(focused)) {
    case EnterHandling::Control:
    case EnterHandling::Grid:
        return false;
    case EnterHandling::PressButton:
        if (auto* button = qobject_cast<QAbstractButton*>(focused); button && button->isEnabled())
            button->click();
        return true;
    case EnterHandling::NextControl:
        focusNextChild();
        return true;
    }
    return false;
}

void Tformform::showEvent(QShowEvent* event) {
    setScreenReference(windowScreenReference());
    QDialog::showEvent(event);
}

void Tformform::leaveByEscape() {
    close();
}

void Tformform::keyPressEvent(QKeyEvent* event) {
    // Enter that no control took never closes the window nor presses a default button.
    if (isPlainEnter(*event)) {
        event->accept();
        return;
    }
    // Escape leaves a window shown on its own the way its "&Sale" button does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !isModal()) {
        event->accept();
        leaveByEscape();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tesela::forms

/*
 * Builds message boxes with Spanish captions and reduces the button pressed to a MessageAnswer.
 * The helpers for questions and notices all end in showMessage, which fills in a missing title and
 * then either asks the installed hook or runs a modal QMessageBox. The hook is one static object
 * shared by the whole program, and ScopedMessageHook swaps it for the length of a scope.
 */
#include "platform/ui/message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace tesela::ui {

namespace {
MessageHook& hook() {
    static MessageHook installed;
    return installed;
}

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The two captions of a box and the answer each stands for; a single-button box gives the same
// answer on both sides.
struct ButtonPair {
    QString accept;
    MessageAnswer acceptAnswer;
    QString reject; // empty: a single button
    MessageAnswer rejectAnswer;
};

ButtonPair buttonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return {"Aceptar", MessageAnswer::Ok, {}, MessageAnswer::Ok};
    case MessageButtons::OkCancel:
        return {"Aceptar", MessageAnswer::Ok, "Cancelar", MessageAnswer::Cancel};
    case MessageButtons::YesNo:
        return {QString::fromUtf8("Sí"), MessageAnswer::Yes, "No", MessageAnswer::No};
    case MessageButtons::OkNo:
        return {"Aceptar", MessageAnswer::Ok, "No", MessageAnswer::No};
    }
    // Reached only by a value outside the enumeration, which gets a single button.
    return {"Aceptar", MessageAnswer::Ok, {}, MessageAnswer::Ok};
}

MessageAnswer showModal(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(iconOf(request.kind), request.title, request.text, QMessageBox::NoButton,
                    parent);
    const ButtonPair pair = buttonsOf(request.buttons);
    QPushButton* accept = box.addButton(pair.accept, QMessageBox::AcceptRole);
    QPushButton* reject = nullptr;
    if (!pair.reject.isEmpty())
        reject = box.addButton(pair.reject, QMessageBox::RejectRole);
    box.setDefaultButton(accept);
    // Escape or closing the window counts as the rejecting button, so an OkCancel box gives
    // Cancel; a box with one button gives its only answer.
    box.setEscapeButton(reject ? reject : accept);
    box.exec();
    return box.clickedButton() == accept ? pair.acceptAnswer : pair.rejectAnswer;
}

bool ask(QWidget* parent, MessageButtons buttons, MessageKind kind, const QString& text,
         const QString& title) {
    // The request takes the title before the text, the reverse of this function's parameters; both
    // are QString, so a swap would still compile.
    const MessageAnswer answer = showMessage(parent, {kind, buttons, title, text});
    // Either positive answer counts, so a hook may answer Ok to a yes/no question and still be
    // taken as agreement.
    return answer == MessageAnswer::Ok || answer == MessageAnswer::Yes;
}
} // namespace

void setMessageHook(MessageHook newHook) {
    hook() = std::move(newHook);
}

// The old hook is moved out in the initializer, before the body overwrites it. Nested scopes must
// end in reverse order, or an outer hook would be put back too early.
ScopedMessageHook::ScopedMessageHook(MessageHook newHook) : previous_(std::move(hook())) {
    hook() = std::move(newHook);
}

ScopedMessageHook::~ScopedMessageHook() {
    hook() = std::move(previous_);
}

QString defaultTitle(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QString::fromUtf8("Información");
    case MessageKind::Warning:
        return QStringLiteral("Advertencia");
    case MessageKind::Error:
        return QStringLiteral("Error");
    case MessageKind::Question:
        return QString::fromUtf8("Confirmación");
    }
    return {};
}

MessageAnswer showMessage(QWidget* parent, const MessageRequest& request) {
    // The request is copied so the title can be filled in before the hook is asked; a hook
    // therefore sees the same caption as the user would.
    MessageRequest shown = request;
    if (shown.title.isEmpty())
        shown.title = defaultTitle(shown.kind);
    if (hook())
        return hook()(shown);
    return showModal(parent, shown);
}

bool confirmOkCancel(QWidget* parent, const QString& text, const QString& title, MessageKind kind) {
    return ask(parent, MessageButtons::OkCancel, kind, text, title);
}

bool askYesNo(QWidget* parent, const QString& text, const QString& title, MessageKind kind) {
    return ask(parent, MessageButtons::YesNo, kind, text, title);
}

bool confirmOkNo(QWidget* parent, const QString& text, const QString& title, MessageKind kind) {
    return ask(parent, MessageButtons::OkNo, kind, text, title);
}

void showInformation(QWidget* parent, const QString& text, const QString& title) {
    showMessage(parent, {MessageKind::Information, MessageButtons::Ok, title, text});
}

void showWarning(QWidget* parent, const QString& text, const QString& title) {
    showMessage(parent, {MessageKind::Warning, MessageButtons::Ok, title, text});
}

void showError(QWidget* parent, const QString& text, const QString& title) {
    showMessage(parent, {MessageKind::Error, MessageButtons::Ok, title, text});
}

} // namespace tesela::ui

#pragma once
// The program's message boxes with Spanish buttons. Every box goes through one hook, so
// window tests answer them without a modal loop.

#include <QString>
#include <functional>

class QWidget;

namespace tesela::ui {

enum class MessageKind { Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, OkNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    MessageKind kind = MessageKind::Information;
    MessageButtons buttons = MessageButtons::Ok;
    QString title;
    QString text;
};

// Answers a box instead of showing it. An empty hook shows the real box.
using MessageHook = std::function<MessageAnswer(const MessageRequest&)>;
void setMessageHook(MessageHook hook);

// Installs a hook for a scope (a test) and puts the previous one back afterwards.
class ScopedMessageHook {
public:
    explicit ScopedMessageHook(MessageHook hook);
    ~ScopedMessageHook();
    ScopedMessageHook(const ScopedMessageHook&) = delete;
    ScopedMessageHook& operator=(const ScopedMessageHook&) = delete;

private:
    MessageHook previous_;
};

// Shows a box (or asks the hook). An empty title takes the kind's Spanish caption.
MessageAnswer showMessage(QWidget* parent, const MessageRequest& request);

// "Aceptar"/"Cancelar": true for "Aceptar".
bool confirmOkCancel(QWidget* parent, const QString& text, const QString& title = {},
                     MessageKind kind = MessageKind::Question);
// "Sí"/"No": true for "Sí".
bool askYesNo(QWidget* parent, const QString& text, const QString& title = {},
              MessageKind kind = MessageKind::Question);
// "Aceptar"/"No": true for "Aceptar".
bool confirmOkNo(QWidget* parent, const QString& text, const QString& title = {},
                 MessageKind kind = MessageKind::Question);
void showInformation(QWidget* parent, const QString& text, const QString& title = {});
void showWarning(QWidget* parent, const QString& text, const QString& title = {});
void showError(QWidget* parent, const QString& text, const QString& title = {});

// The caption a box of this kind takes when the caller gives none.
QString defaultTitle(MessageKind kind);

} // namespace tesela::ui

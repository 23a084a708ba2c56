/*
 * Sends an exception to the installed handler, or shows its message in an error box when there is
 * none. The handler is one for the whole program, and setting an empty one brings the box back.
 */
#include "platform/ui/error_report.h"

#include "platform/ui/message_boxes.h"

#include <QString>
#include <stdexcept>

namespace tesela::ui {

namespace {
ErrorHandler& handler() {
    static ErrorHandler installed;
    return installed;
}

QString messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Error desconocido");
    }
}
} // namespace

void setErrorHandler(ErrorHandler newHandler) {
    handler() = std::move(newHandler);
}

void reportException(QWidget* parent, std::exception_ptr error) {
    if (!error)
        return;
    if (handler()) {
        handler()(parent, error);
        return;
    }
    showError(parent, messageOf(error));
}

// Outside a catch block current_exception() is null, and reportException() then does nothing.
void reportCurrentException(QWidget* parent) {
    reportException(parent, std::current_exception());
}

} // namespace tesela::ui

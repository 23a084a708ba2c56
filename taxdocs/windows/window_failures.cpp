/*
 * Runs a window's action and turns the two expected exception types into an error box and a false
 * result; an exception of another type passes on to the caller.
 */
#include "taxdocs/windows/window_failures.h"

#include "common/core/user_error.h"
#include "platform/db/error.h"
#include "platform/ui/message_boxes.h"

#include <QString>

namespace tesela::taxdocs {

bool runShowingFailures(QWidget* window, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const common::UserError& error) {
        ui::showError(window, QString::fromUtf8(error.what()));
    } catch (const db::EngineError& error) {
        ui::showError(window, QString::fromUtf8(error.what()));
    }
    return false;
}

} // namespace tesela::taxdocs

/*
 * Keeps the menu actions in a map where a missing key and an empty action mean the same, and
 * brings entry windows to the front.
 */
#include "forms/menu_actions.h"

#include <QWidget>

namespace tesela::forms {

void MenuActions::set(common::MenuCommand command, MenuAction action) {
    if (action)
        actions_[command] = std::move(action);
    else
        actions_.erase(command);
}

MenuAction MenuActions::find(common::MenuCommand command) const {
    const auto found = actions_.find(command);
    return found == actions_.end() ? MenuAction() : found->second;
}

void bringUp(QWidget& window, bool maximised) {
    if (maximised)
        window.showMaximized();
    else
        window.show();
    // Showing a window that is already visible does not lift it above the others.
    window.raise();
    window.activateWindow();
}

} // namespace tesela::forms

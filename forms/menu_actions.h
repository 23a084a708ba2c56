#pragma once
// The actions of the main menu's entries, by command. Each windows library registers the
// entries whose windows it owns; the main window looks an entry up here when it is chosen, and
// an entry without an action stays in the menu, disabled, saying it comes with a later version.

#include "common/access/menu_command.h"

#include <functional>
#include <map>

class QWidget;

namespace tesela::forms {

// Runs a menu entry: shows its window (modally when the entry says so) or prints. The main
// window is the parent of what it shows. Throws to report a failure.
using MenuAction = std::function<void(QWidget* mainWindow)>;

class MenuActions {
public:
    // Registers the action of an entry; an empty action removes it.
    void set(common::MenuCommand command, MenuAction action);
    // The action of an entry; empty while this version of the program has none.
    MenuAction find(common::MenuCommand command) const;

private:
    std::map<common::MenuCommand, MenuAction> actions_;
};

// A non-modal window of an entry brought to the front (maximised when the window is a list that
// wants the whole screen).
void bringUp(QWidget& window, bool maximised);

} // namespace tesela::forms

#pragma once
// How the tax documents' windows run an action: a refused rule (UserError) or a failure of the
// engine is shown in an error box over the window, as the message it carries.

#include <functional>

class QWidget;

namespace tesela::taxdocs {

// False when the action failed (and the box was shown).
bool runShowingFailures(QWidget* window, const std::function<void()>& action);

} // namespace tesela::taxdocs

#pragma once
// Controls whose window comes with a later version of the program stay in place, disabled,
// and say so when pointed at.

class QAction;
class QWidget;

namespace tesela::forms {

inline constexpr const char* kNotYetAvailableText = "Disponible en una próxima versión";

void markNotYetAvailable(QWidget* control);
void markAvailable(QWidget* control);
void markNotYetAvailable(QAction* action);
void markAvailable(QAction* action);
bool isMarkedNotYetAvailable(const QAction* action);

} // namespace tesela::forms

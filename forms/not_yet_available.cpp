/*
 * Disables controls and uses the tooltip text itself as the mark, so the same text must be
 * compared when the mark is removed or asked for.
 */
#include "forms/not_yet_available.h"

#include <QAction>
#include <QWidget>

namespace tesela::forms {

namespace {
QString text() {
    return QString::fromUtf8(kNotYetAvailableText);
}
} // namespace

void markNotYetAvailable(QWidget* control) {
    control->setEnabled(false);
    control->setToolTip(text());
}

void markAvailable(QWidget* control) {
    control->setEnabled(true);
    // A tooltip set by someone else is kept.
    if (control->toolTip() == text())
        control->setToolTip({});
}

void markNotYetAvailable(QAction* action) {
    action->setEnabled(false);
    action->setToolTip(text());
}

// Only the mark is removed; the action's enabled state is left as it is.
void markAvailable(QAction* action) {
    if (action->toolTip() == text())
        action->setToolTip({});
}

bool isMarkedNotYetAvailable(const QAction* action) {
    return action->toolTip() == text();
}

} // namespace tesela::forms

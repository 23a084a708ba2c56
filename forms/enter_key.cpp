/*
 * The answer comes from walking up the parents from the focused widget, so a part inside a grid or
 * memo gets the handling of its owner. The walk ends with the focused widget's own window, and a
 * null focus falls through to NextControl.
 */
#include "forms/enter_key.h"

#include "platform/ui/data_grid.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

namespace tesela::forms {

EnterHandling enterHandlingFor(const QWidget* focused) {
    const QWidget* window = focused ? focused->window() : nullptr;
    for (const QWidget* w = focused; w; w = w->parentWidget()) {
        if (qobject_cast<const ui::DataGrid*>(w))
            return EnterHandling::Grid;
        if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
            qobject_cast<const QTableWidget*>(w))
            return EnterHandling::Control;
        if (w == window)
            break;
    }
    // Only the focused widget itself counts as a button, not its parents.
    if (qobject_cast<const QAbstractButton*>(focused))
        return EnterHandling::PressButton;
    return EnterHandling::NextControl;
}

bool isPlainEnter(const QKeyEvent& event) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    // Qt sets KeypadModifier on the keypad's Enter, which would otherwise fail the comparison
    // below.
    const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier;
}

} // namespace tesela::forms

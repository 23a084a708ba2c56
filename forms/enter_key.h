#pragma once
// What Enter does in a control of the program's windows. Entry is done from the keyboard:
// Enter moves on to the next field, as the accountants who type vouchers all day expect,
// except where Enter has a meaning of its own (a new line in a memo, the next column of a grid,
// pressing the focused button).

class QKeyEvent;
class QWidget;

namespace tesela::forms {

enum class EnterHandling {
    Control,     // memos, rich edits, string grids: the control keeps Enter
    Grid,        // data grids: the grid moves to its next column (and wraps)
    PressButton, // a focused button is pressed
    NextControl, // anything else: Enter is swallowed and the focus moves on
};

// For the control that has the focus (or a part of one: a grid's cell editor counts as the
// grid, a spin box's inner edit as the spin box).
EnterHandling enterHandlingFor(const QWidget* focused);

// Return or the keypad's Enter, without Shift, Ctrl or Alt.
bool isPlainEnter(const QKeyEvent& event);

} // namespace tesela::forms

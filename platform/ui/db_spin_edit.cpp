/*
 * Ties a spin box to a field in both directions: refresh() shows the field's number, or the
 * minimum when it is null or cannot be read, and onValueChanged() writes the user's number back.
 */
#include "platform/ui/db_spin_edit.h"

namespace tesela::ui {

DBSpinEdit::DBSpinEdit(QWidget* parent) : QSpinBox(parent), link_(this) {
    setRange(0, 99999999);
    // Typed digits are written when finished, not at each key.
    setKeyboardTracking(false);
    connect(this, &QSpinBox::valueChanged, this, &DBSpinEdit::onValueChanged);
    connect(&link_, &FieldLink::refreshNeeded, this, [this] { refresh(); });
    refresh();
}

void DBSpinEdit::refresh() {
    // setValue() emits valueChanged when the number differs. The flag keeps that from being
    // written: a field holding 100000000 shows as 99999999 and stays as it is.
    refreshing_ = true;
    auto field = link_.field();
    setEnabled(field.has_value());
    setReadOnly(!link_.canModify());
    int shown = minimum();
    if (field && !field->isNull()) {
        try {
            shown = static_cast<int>(field->asInteger());
        } catch (...) {
            shown = minimum();
        }
    }
    setValue(shown);
    refreshing_ = false;
}

void DBSpinEdit::onValueChanged(int value) {
    if (refreshing_)
        return;
    auto field = link_.field();
    if (field && !field->isNull() && field->asInteger() == value)
        return;
    if (!link_.write([&](db::Field f) { f.setAsInteger(value); }))
        refresh();
}

} // namespace tesela::ui

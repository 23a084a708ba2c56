/*
 * Gives a bound edit a mask of its own, which DBEdit::refresh() reads through the virtual
 * oldMask().
 */
#include "platform/ui/db_mask_edit.h"

namespace tesela::ui {

DBMaskEdit::DBMaskEdit(QWidget* parent) : DBEdit(parent) {}

void DBMaskEdit::setEditMask(const QString& oldMask) {
    mask_ = oldMask;
    refresh(true);
}

QString DBMaskEdit::oldMask() const {
    return mask_.isEmpty() ? DBEdit::oldMask() : mask_;
}

} // namespace tesela::ui

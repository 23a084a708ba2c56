/*
 * Shows a field in a line edit and writes back what the user typed. The field link signals when to
 * show the field again, and refresh() takes mask, alignment, length limit and text from it. Enter,
 * loss of the focus or the source's update request runs commit(), which turns the text into a
 * value and writes it through the link. QLineEdit's modified flag marks text not written yet, and
 * it decides whether commit() has work and whether refresh() may replace the text.
 */
#include "platform/ui/db_edit.h"

#include "platform/ui/error_report.h"

#include <QKeyEvent>
#include <QTimer>
#include <stdexcept>

namespace tesela::ui {

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_(this) {
    connect(&link_, &FieldLink::refreshNeeded, this, &DBEdit::refresh);
    connect(&link_, &FieldLink::updateRequested, this, [this] { commit(); });
    refresh(true);
}

QString DBEdit::oldMask() const {
    auto field = link_.field();
    return field ? QString::fromStdString(field->props().editMask) : QString();
}

void DBEdit::applyMask(const EditMask& mask) {
    mask_ = mask;
    if (inputMask() != mask_.qtInputMask())
        setInputMask(mask_.qtInputMask());
}

// A running commit() counts as typing: a field change raised by its own write can come back here,
// and commit() refreshes by itself once the write is done.
void DBEdit::refresh(bool rowChanged) {
    // Text the user is still typing survives a change of state, not a change of row.
    if (!rowChanged && ((hasFocus() && isModified()) || committing_))
        return;
    refreshing_ = true;
    auto field = link_.field();
    setEnabled(field.has_value());
    if (!field) {
        applyMask(EditMask());
        clear();
    } else {
        applyMask(EditMask::parse(oldMask()));
        const bool numeric = field->type() == db::FieldType::Float ||
                             field->type() == db::FieldType::Integer ||
                             field->type() == db::FieldType::AutoInc;
        setAlignment(numeric ? Qt::AlignRight | Qt::AlignVCenter
                             : Qt::AlignLeft | Qt::AlignVCenter);
        // Qt takes the length from an input mask when there is one. 32767 is QLineEdit's default
        // and lifts the limit left by an earlier field.
        if (mask_.empty())
            setMaxLength(field->type() == db::FieldType::String && field->size() > 0 ? field->size()
                                                                                     : 32767);
        setReadOnly(!link_.canModify());
        QString text;
        if (!mask_.empty())
            text = mask_.toShownText(QString::fromStdString(field->editText()));
        else
            text = QString::fromStdString(hasFocus() ? field->editText() : field->displayText());
        setText(text);
    }
    setModified(false);
    refreshing_ = false;
}

// With a mask, text() drops the blanks, while displayText() keeps one character per place, and
// toValue() reads by position.
QString DBEdit::typedValue() const {
    return mask_.empty() ? text() : mask_.toValue(displayText());
}

bool DBEdit::commit() {
    if (committing_ || !isModified())
        return true;
    // An error box can take the focus, and focusOutEvent() then calls commit() again; the flag
    // makes that inner call return at once.
    committing_ = true;
    bool ok = false;
    // A mask left wholly blank passes as an empty value, even with required places; one filled in
    // part is refused before the field sees it.
    if (!mask_.empty() && !mask_.blankText(displayText()) && !mask_.complete(displayText())) {
        reportException(this, std::make_exception_ptr(
                                  std::runtime_error(incompleteMaskMessage().toStdString())));
    } else {
        const std::string typed = typedValue().toStdString();
        ok = link_.write([&](db::Field field) {
            if (field.editText() != typed)
                field.setEditText(typed);
        });
    }
    committing_ = false;
    if (ok) {
        setModified(false);
        refresh(false);
    } else if (link_.canModify()) {
        // Refused: the text stays for the user to correct, with the focus back on it.
        setModified(true);
        // Deferred because commit() may be running inside focusOutEvent(), before the change of
        // focus is over.
        QTimer::singleShot(0, this, [this] {
            setFocus();
            selectAll();
        });
    }
    return ok;
}

void DBEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!isModified() && mask_.empty())
        if (auto field = link_.field()) {
            refreshing_ = true;
            setText(QString::fromStdString(field->editText()));
            setModified(false);
            refreshing_ = false;
        }
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    const bool written = commit();
    QLineEdit::focusOutEvent(event);
    if (written && !isModified())
        refresh(false);
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commit();
        break;
    case Qt::Key_Escape:
        // The flag is cleared first, or refresh(false) would keep the typed text while the edit
        // has the focus.
        if (isModified()) {
            // Esc gives the field's value back, as the old edits did.
            setModified(false);
            refresh(false);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace tesela::ui

/*
 * Edits a date field, holding a changed date as pending until Enter, a calendar pick or loss of
 * focus commits it to the field. The flag refreshing_ keeps a reload's own setDate from counting
 * as an edit.
 */
#include "platform/ui/db_date_edit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>

namespace tesela::ui {

DBDateEdit::DBDateEdit(QWidget* parent) : QDateEdit(parent), link_(this) {
    setLocale(QLocale(QLocale::Spanish, QLocale::Chile));
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // The smallest date stands for "no date" and shows blank.
    setMinimumDate(emptyDate());
    setSpecialValueText(QStringLiteral(" "));
    calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!refreshing_)
            pending_ = true;
    });
    connect(calendarWidget(), &QCalendarWidget::clicked, this, [this] { commit(); });
    connect(calendarWidget(), &QCalendarWidget::activated, this, [this] { commit(); });
    connect(&link_, &FieldLink::refreshNeeded, this, &DBDateEdit::refresh);
    refresh(true);
}

QDate DBDateEdit::emptyDate() {
    return QDate(1752, 9, 14);
}

QDate DBDateEdit::shownDate() const {
    return date() == emptyDate() ? QDate() : date();
}

void DBDateEdit::refresh(bool rowChanged) {
    // A reload within the same row must not wipe a date still being entered; a change of row
    // discards it.
    if (!rowChanged && pending_ && hasFocus())
        return;
    refreshing_ = true;
    auto field = link_.field();
    setEnabled(field.has_value());
    setReadOnly(!link_.canModify());
    QDate shown = emptyDate();
    if (field)
        if (auto d = field->asDate())
            shown = QDate(d->year, d->month, d->day);
    setDate(shown.isValid() ? shown : emptyDate());
    pending_ = false;
    refreshing_ = false;
}

// Returns true when nothing is pending, so false means that a write failed.
bool DBDateEdit::commit() {
    if (!pending_)
        return true;
    const QDate chosen = shownDate();
    const bool written = link_.write([&](db::Field field) {
        if (chosen.isNull())
            field.clear();
        else
            field.setAsDate(db::Date{chosen.year(), chosen.month(), chosen.day()});
    });
    // Cleared even after a failed write: were it still set while the editor has focus, refresh
    // would return early and leave the refused date showing.
    pending_ = false;
    refresh(false);
    return written;
}

bool DBDateEdit::chooseDate(const QDate& date) {
    setDate(date.isValid() ? date : emptyDate());
    // setDate signals only a date that differs, so the flag is set by hand and choosing the date
    // already shown still writes it.
    pending_ = true;
    return commit();
}

void DBDateEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && !isReadOnly()) {
        setDate(emptyDate());
        pending_ = true;
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        commit();
    QDateEdit::keyPressEvent(event);
}

void DBDateEdit::focusOutEvent(QFocusEvent* event) {
    // The base class goes first because it can turn typed text into a date, which sets pending_
    // for the commit below.
    QDateEdit::focusOutEvent(event);
    commit();
}

} // namespace tesela::ui

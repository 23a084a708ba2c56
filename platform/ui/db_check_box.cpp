/*
 * Keeps a check box and a field in step through link_. The link's refresh signal reloads the box
 * from the field, and a click writes the field; when the write fails the box is reloaded, so it
 * drops the click and shows the field again.
 */
#include "platform/ui/db_check_box.h"

namespace tesela::ui {

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent), link_(this) {
    connect(&link_, &FieldLink::refreshNeeded, this, [this] { refresh(); });
    connect(this, &QCheckBox::clicked, this, &DBCheckBox::onClicked);
    refresh();
}

void DBCheckBox::setValues(const QString& checked, const QString& unchecked) {
    checkedValue_ = checked;
    uncheckedValue_ = unchecked;
    refresh();
}

void DBCheckBox::refresh() {
    auto field = link_.field();
    setEnabled(field && link_.canModify());
    bool on = false;
    // No field, a null, or a text other than the checked value leaves the box unchecked: with "S"
    // and "N", " s " checks it and "X" does not.
    if (field && !field->isNull()) {
        if (field->type() == db::FieldType::String)
            on = QString::fromStdString(field->asString())
                     .trimmed()
                     .compare(checkedValue_, Qt::CaseInsensitive) == 0;
        else
            on = field->asBoolean();
    }
    const QSignalBlocker block(this);
    setChecked(on);
}

void DBCheckBox::onClicked(bool checked) {
    const bool written = link_.write([&](db::Field field) {
        if (field.type() == db::FieldType::String)
            field.setAsString((checked ? checkedValue_ : uncheckedValue_).toStdString());
        else
            field.setAsBoolean(checked);
    });
    if (!written)
        refresh();
}

} // namespace tesela::ui

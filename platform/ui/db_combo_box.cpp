/*
 * Shows a text field as one of a list of choices, each item carrying its stored value as item
 * data. A reload looks the field's trimmed text up in that data; a pick writes the data to the
 * field, or reloads if the write fails.
 */
#include "platform/ui/db_combo_box.h"

namespace tesela::ui {

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), link_(this) {
    setEditable(false);
    connect(&link_, &FieldLink::refreshNeeded, this, [this] { refresh(); });
    connect(this, &QComboBox::activated, this, &DBComboBox::onActivated);
    refresh();
}

void DBComboBox::setChoices(const QStringList& texts, const QStringList& values) {
    const QSignalBlocker block(this);
    clear();
    // Values of another length are ignored altogether: three texts with two values store the
    // texts.
    for (qsizetype i = 0; i < texts.size(); ++i)
        addItem(texts.at(i), values.size() == texts.size() ? values.at(i) : texts.at(i));
    refresh();
}

void DBComboBox::refresh() {
    auto field = link_.field();
    setEnabled(field && link_.canModify());
    const QSignalBlocker block(this);
    if (!field || field->isNull()) {
        setCurrentIndex(-1);
        return;
    }
    // A stored value that is not among the choices shows no choice.
    setCurrentIndex(findData(QString::fromStdString(field->asString()).trimmed()));
}

void DBComboBox::onActivated(int index) {
    const QString value = itemData(index).toString();
    if (!link_.write([&](db::Field field) { field.setAsString(value.toStdString()); }))
        refresh();
}

} // namespace tesela::ui

/*
 * Fills a combo with the rows of a list dataset and stores the chosen row's key in the bound
 * field. Each item carries the joined display fields as text and the key, as a string, as data;
 * refresh() finds the item by that key and onActivated() writes it. Changes in the list only mark
 * it dirty, and the reading follows from a timer or when the popup opens.
 */
#include "platform/ui/db_lookup_combo.h"

#include "platform/ui/data_source.h"
#include "platform/ui/dataset_walk.h"
#include "platform/ui/error_report.h"

#include <QTimer>

namespace tesela::ui {

DBLookupCombo::DBLookupCombo(QWidget* parent) : QComboBox(parent), link_(this) {
    setEditable(false);
    connect(&link_, &FieldLink::refreshNeeded, this, [this] { refresh(); });
    connect(this, &QComboBox::activated, this, &DBLookupCombo::onActivated);
    refresh();
}

void DBLookupCombo::setListSource(DataSource* list, const QString& keyField,
                                  const QString& displayFields) {
    if (list_)
        disconnect(list_, nullptr, this, nullptr);
    list_ = list;
    keyField_ = keyField;
    displayFields_ = displayFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& f : displayFields_)
        f = f.trimmed();
    if (list_) {
        connect(list_, &DataSource::dataChanged, this, &DBLookupCombo::listChanged);
        connect(list_, &DataSource::dataSetChanged, this, &DBLookupCombo::listChanged);
        // Editing the list changes its state too, so a reload is asked for only when the list
        // closes or the combo has no items yet.
        connect(list_, &DataSource::stateChanged, this, [this](db::DataSetState state) {
            if (state == db::DataSetState::Inactive || count() == 0)
                listChanged();
        });
    }
    listChanged();
}

// Several signals in a row cost one reading: the first timer that reads clears listDirty_, and the
// later ones find nothing to do.
void DBLookupCombo::listChanged() {
    listDirty_ = true;
    // Read after the list's own event is over: reading moves the list dataset.
    QTimer::singleShot(0, this, [this] {
        if (listDirty_)
            reloadList();
    });
}

void DBLookupCombo::reloadList() {
    db::DataSet* list = list_ ? list_->effectiveDataSet() : nullptr;
    // listDirty_ stays true on this way out, so the next list signal or opening the popup tries
    // again.
    if (list && list->active() && !DataSetWalk::canWalk(*list))
        return; // the list is being edited: read it when it is posted
    listDirty_ = false;
    const QSignalBlocker block(this);
    clear();
    if (!list || !list->active()) {
        refresh();
        return;
    }
    try {
        DataSetWalk walk(*list);
        const auto key = list->field(keyField_.toStdString());
        std::vector<db::Field> shown;
        for (const QString& name : displayFields_)
            shown.push_back(list->field(name.toStdString()));
        for (list->first(); !list->eof(); list->next()) {
            QStringList parts;
            for (const auto& field : shown)
                parts << QString::fromStdString(field.displayText());
            addItem(parts.join(QStringLiteral(" - ")), QString::fromStdString(key.asString()));
        }
    } catch (...) {
        reportCurrentException(this);
    }
    refresh();
}

void DBLookupCombo::showPopup() {
    if (listDirty_)
        reloadList();
    QComboBox::showPopup();
}

void DBLookupCombo::refresh() {
    auto field = link_.field();
    setEnabled(field && link_.canModify());
    const QSignalBlocker block(this);
    if (!field || field->isNull()) {
        setCurrentIndex(-1);
        return;
    }
    // A key that is not in the list gives -1: the combo shows no choice and the field keeps its
    // value.
    setCurrentIndex(findData(QString::fromStdString(field->asString())));
}

// Qt emits activated only for a choice by the user, so setCurrentIndex() in refresh() does not
// write. A refused write puts the field's own value back.
void DBLookupCombo::onActivated(int index) {
    const QString key = itemData(index).toString();
    if (!link_.write([&](db::Field field) { field.setAsString(key.toStdString()); }))
        refresh();
}

} // namespace tesela::ui

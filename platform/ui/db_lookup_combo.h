#pragma once
// A drop-down list of the rows of another dataset (the list), bound to a field that stores
// the list's key: e.g. an account code chosen by its code and description. The list is read
// whole when it changes and the user or the control needs it.

#include "platform/ui/data_source.h"
#include "platform/ui/field_link.h"

#include <QComboBox>
#include <QPointer>
#include <QStringList>

namespace tesela::ui {

class DBLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupCombo(QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    void setFieldName(const QString& name) { link_.setFieldName(name); }
    // The list: its key field (what the bound field stores) and the fields shown, ";"-separated.
    void setListSource(DataSource* list, const QString& keyField, const QString& displayFields);
    FieldLink& link() { return link_; }

    // Reads the list again now.
    void reloadList();
    void showPopup() override;

private:
    void refresh();
    void onActivated(int index);
    void listChanged();

    FieldLink link_;
    QPointer<DataSource> list_;
    QString keyField_;
    QStringList displayFields_;
    bool listDirty_ = true;
};

} // namespace tesela::ui

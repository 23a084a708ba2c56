#pragma once
// A drop-down list of fixed choices bound to a text field. Each choice may store a value
// other than the text it shows ("INGRESO" stores "I").

#include "platform/ui/field_link.h"

#include <QComboBox>
#include <QStringList>

namespace tesela::ui {

class DataSource;

class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    void setFieldName(const QString& name) { link_.setFieldName(name); }
    // The choices; `values` (same length) are what the field stores, else the texts.
    void setChoices(const QStringList& texts, const QStringList& values = {});
    FieldLink& link() { return link_; }

private:
    void refresh();
    void onActivated(int index);

    FieldLink link_;
};

} // namespace tesela::ui

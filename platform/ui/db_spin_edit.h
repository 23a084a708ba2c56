#pragma once
// A spin box bound to a whole-number field; written on Enter, on leaving it, or on each
// arrow step.

#include "platform/ui/field_link.h"

#include <QSpinBox>

namespace tesela::ui {

class DataSource;

class DBSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit DBSpinEdit(QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    void setFieldName(const QString& name) { link_.setFieldName(name); }
    FieldLink& link() { return link_; }

private:
    void refresh();
    void onValueChanged(int value);

    FieldLink link_;
    bool refreshing_ = false;
};

} // namespace tesela::ui

#pragma once
// A check box bound to a logical field, or to a text field that holds one value when checked
// and another when not ("S"/"N" unless told otherwise).

#include "platform/ui/field_link.h"

#include <QCheckBox>

namespace tesela::ui {

class DataSource;

class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    explicit DBCheckBox(const QString& text, QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    void setFieldName(const QString& name) { link_.setFieldName(name); }
    // The texts a text field takes; compared without case when read.
    void setValues(const QString& checked, const QString& unchecked);
    FieldLink& link() { return link_; }

private:
    void refresh();
    void onClicked(bool checked);

    FieldLink link_;
    QString checkedValue_ = QStringLiteral("S");
    QString uncheckedValue_ = QStringLiteral("N");
};

} // namespace tesela::ui

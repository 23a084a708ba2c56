#pragma once
// What every bound control shares: its data source and field name, when it must show the
// field again, and the write path (auto edit, errors shown, never thrown into Qt).

#include "platform/ui/data_source.h"
#include "platform/ui/engine.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace tesela::ui {

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QWidget* control);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    void setFieldName(const QString& name);
    const QString& fieldName() const { return fieldName_; }

    // The field on the current row, while the source is active and the dataset has it.
    std::optional<db::Field> field() const;
    // The control may change the field: it is a stored field, not read-only, and the dataset
    // is being edited or the source edits on first change.
    bool canModify() const;
    // Puts the dataset into edit state when needed and writes; failures are shown and
    // give false.
    bool write(const std::function<void(db::Field)>& assign);

signals:
    // Show the field again. rowChanged: another row (or none) is current, so any text the
    // control held back belongs to the old row.
    void refreshNeeded(bool rowChanged);
    // The source asks for pending text to be written (before a post).
    void updateRequested();

private:
    void onFieldChanged(int fieldIndex);

    QWidget* control_;
    QPointer<DataSource> source_;
    QString fieldName_;
    bool writing_ = false;
};

} // namespace tesela::ui

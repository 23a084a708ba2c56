/*
 * Connects a control to a field by source and name. Signals of the source become refreshNeeded,
 * with true when the row or dataset may be another, or updateRequested before a post. field()
 * looks the field up at each call, so nothing is held across a change of dataset, and write() is
 * the one path by which a value goes back.
 */
#include "platform/ui/field_link.h"

#include "platform/ui/data_source.h"
#include "platform/ui/engine.h"
#include "platform/ui/error_report.h"

#include <QWidget>

namespace tesela::ui {

FieldLink::FieldLink(QWidget* control) : QObject(control), control_(control) {}

void FieldLink::setDataSource(DataSource* source) {
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &DataSource::currentChanged, this, [this] { emit refreshNeeded(true); });
        connect(source_, &DataSource::dataSetChanged, this, [this] { emit refreshNeeded(true); });
        connect(source_, &DataSource::stateChanged, this, [this] { emit refreshNeeded(false); });
        connect(source_, &DataSource::fieldChanged, this, &FieldLink::onFieldChanged);
        connect(source_, &DataSource::updateRecordRequested, this, &FieldLink::updateRequested);
        // Qt clears QPointers before it emits destroyed, so the control already finds no field
        // when it refreshes.
        connect(source_, &QObject::destroyed, this, [this] { emit refreshNeeded(true); });
    }
    emit refreshNeeded(true);
}

void FieldLink::setFieldName(const QString& name) {
    fieldName_ = name;
    emit refreshNeeded(true);
}

std::optional<db::Field> FieldLink::field() const {
    if (!source_ || !source_->isActive() || fieldName_.isEmpty())
        return std::nullopt;
    return source_->dataSet()->findField(fieldName_.toStdString());
}

bool FieldLink::canModify() const {
    auto f = field();
    if (!f || f->kind() != db::FieldKind::Data || f->props().readOnly)
        return false;
    return source_->isEditing() || source_->autoEdit();
}

// A negative index stands for any field. Fields that are not stored refresh on every change, since
// their value may depend on the one that changed.
void FieldLink::onFieldChanged(int fieldIndex) {
    auto f = field();
    if (f && (fieldIndex < 0 || f->index() == fieldIndex || f->kind() != db::FieldKind::Data))
        emit refreshNeeded(false);
}

bool FieldLink::write(const std::function<void(db::Field)>& assign) {
    // writing_ turns away a second write started while the first is still running, for example
    // from a signal it raised.
    if (writing_ || !canModify())
        return false;
    writing_ = true;
    bool written = false;
    try {
        if (source_->beginEdit()) {
            // The edit state may have reopened the row: take the field afresh.
            if (auto f = field()) {
                assign(*f);
                written = true;
            }
        }
    } catch (...) {
        reportCurrentException(control_);
    }
    writing_ = false;
    return written;
}

} // namespace tesela::ui

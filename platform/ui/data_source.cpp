/*
 * Passes a dataset's events on to controls as Qt signals and answers for its state. Changing the
 * dataset or switching the source on or off sends the same three signals, so controls can read
 * everything again. Events stop here while the source is off, and the moves of a reader walking
 * the rows are not announced.
 */
#include "platform/ui/data_source.h"

#include "platform/ui/dataset_walk.h"

namespace tesela::ui {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(db::DataSet* dataSet, QObject* parent) : QObject(parent) {
    setDataSet(dataSet);
}

DataSource::~DataSource() {
    if (dataSet_)
        dataSet_->removeObserver(this);
}

void DataSource::setDataSet(db::DataSet* dataSet) {
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        dataSet_->removeObserver(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->addObserver(this);
    emit dataSetChanged();
    emit stateChanged(state());
    emit currentChanged();
}

void DataSource::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    emit dataSetChanged();
    emit stateChanged(state());
    emit currentChanged();
}

db::DataSetState DataSource::state() const {
    // A source that is off reports Inactive whatever the dataset does, so beginEdit and
    // updateRecord do nothing then.
    return enabled_ && dataSet_ ? dataSet_->state() : db::DataSetState::Inactive;
}

bool DataSource::isEditing() const {
    const auto s = state();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

bool DataSource::beginEdit() {
    if (isEditing())
        return true;
    if (!autoEdit_ || state() != db::DataSetState::Browse)
        return false;
    dataSet_->edit();
    // Tells the state after edit(), not merely that edit() was called.
    return isEditing();
}

void DataSource::updateRecord() {
    if (isEditing())
        emit updateRecordRequested();
}

void DataSource::dataSetEvent(db::DataSet& dataSet, db::DataSetEvent event, int fieldIndex) {
    // Handled before the enabled check, since the pointer has to go even while the source is off;
    // the destructor and setDataSet then leave the dead dataset alone.
    if (event == db::DataSetEvent::Destroyed) {
        dataSet_ = nullptr;
        emit dataSetChanged();
        emit stateChanged(db::DataSetState::Inactive);
        emit currentChanged();
        return;
    }
    // A grid reading rows moves the dataset and puts it back: the controls need not know.
    if (!enabled_ || DataSetWalk::isWalking(dataSet))
        return;
    switch (event) {
    case db::DataSetEvent::Opened:
    case db::DataSetEvent::Closed:
        emit stateChanged(state());
        emit currentChanged();
        break;
    case db::DataSetEvent::Scrolled:
        emit currentChanged();
        break;
    case db::DataSetEvent::StateChanged:
        emit stateChanged(state());
        break;
    case db::DataSetEvent::FieldChanged:
        emit fieldChanged(fieldIndex);
        break;
    case db::DataSetEvent::DataChanged:
        // Both signals go out, because a post, delete or refresh may also leave another record
        // current.
        emit dataChanged();
        emit currentChanged();
        break;
    case db::DataSetEvent::UpdateRecord:
        // A post is about to run: text typed but not yet committed goes in first.
        emit updateRecordRequested();
        break;
    case db::DataSetEvent::Destroyed:
        break;
    }
}

} // namespace tesela::ui

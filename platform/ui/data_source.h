#pragma once
// The link between a dataset and the controls bound to it: follows the dataset's state and
// current row and tells them in Qt signals, can be switched off (the controls then show
// nothing), and puts the dataset into edit state when a control first writes (auto edit).

#include "platform/ui/engine.h"

#include <QObject>

namespace tesela::ui {

class DataSource : public QObject, private db::DataSetObserver {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(db::DataSet* dataSet, QObject* parent = nullptr);
    ~DataSource() override;

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const { return dataSet_; }
    // The dataset while the source is enabled, else null.
    db::DataSet* effectiveDataSet() const { return enabled_ ? dataSet_ : nullptr; }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    bool autoEdit() const { return autoEdit_; }

    // Inactive when there is no dataset, it is closed or the source is off.
    db::DataSetState state() const;
    bool isActive() const { return state() != db::DataSetState::Inactive; }
    bool isEditing() const;

    // Makes the dataset ready for a control's write: edit state as it is, or after edit()
    // when auto edit is on. False when it stays browsing. Engine errors pass through.
    bool beginEdit();
    // Asks the controls to write what they hold but have not written (before a post).
    void updateRecord();

signals:
    void dataSetChanged(); // another dataset, or the source switched on/off
    void stateChanged(tesela::db::DataSetState state);
    void currentChanged();             // another row (scroll, open, close, reread)
    void fieldChanged(int fieldIndex); // a field of the row being edited
    void dataChanged();                // rows changed (post, delete, cancel, refresh)
    void updateRecordRequested();      // controls: write pending text now

private:
    void dataSetEvent(db::DataSet& dataSet, db::DataSetEvent event, int fieldIndex) override;

    db::DataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    bool autoEdit_ = true;
};

} // namespace tesela::ui

#pragma once
// A date edit with a calendar, dd/MM/yyyy, bound to a date field. An empty date shows blank
// (Delete empties it); what the user chose is written on Enter, on leaving the edit or on
// picking a day in the calendar.

#include "platform/ui/field_link.h"

#include <QDateEdit>

namespace tesela::ui {

class DataSource;

class DBDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    void setFieldName(const QString& name) { link_.setFieldName(name); }
    FieldLink& link() { return link_; }

    // The date shown, or a null QDate when empty.
    QDate shownDate() const;
    // Shows a date (null: empty) as if the user had chosen it, and writes it.
    bool chooseDate(const QDate& date);
    bool commit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh(bool rowChanged);
    static QDate emptyDate();

    FieldLink link_;
    bool refreshing_ = false;
    bool pending_ = false; // the user changed the date and it is not written yet
};

} // namespace tesela::ui

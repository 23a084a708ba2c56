#pragma once
// A line edit bound to a field. It shows the field's display text (formatted) and, while it
// has the focus, its edit text; what the user typed is written on Enter or on leaving it.
// A field with an edit mask (or a mask given to the edit) is entered through that mask.

#include "platform/ui/edit_mask.h"
#include "platform/ui/field_link.h"

#include <QLineEdit>

namespace tesela::ui {

class DataSource;

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    void setFieldName(const QString& name) { link_.setFieldName(name); }
    FieldLink& link() { return link_; }

    // Writes typed text that was not written yet; false when the field refused it.
    bool commit();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The mask in the old notation: the field's, unless the edit has its own.
    virtual QString oldMask() const;
    void refresh(bool rowChanged);

private:
    void applyMask(const EditMask& mask);
    QString typedValue() const;

    FieldLink link_;
    EditMask mask_;
    bool committing_ = false;
    bool refreshing_ = false;
};

} // namespace tesela::ui

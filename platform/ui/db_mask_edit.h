#pragma once
// A bound edit with its own edit mask in the old notation ("0.00.000;1;_"), over the
// field's own mask if it has one.

#include "platform/ui/db_edit.h"

namespace tesela::ui {

class DBMaskEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBMaskEdit(QWidget* parent = nullptr);

    void setEditMask(const QString& oldMask);
    const QString& editMask() const { return mask_; }

protected:
    QString oldMask() const override;

private:
    QString mask_;
};

} // namespace tesela::ui

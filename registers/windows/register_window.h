#pragma once
// The base of the auxiliary register windows: Tformtablas over one register's dataset, with
// its buttons going through the register's editor (checks, mirror, guards, rights). The grid
// only shows the rows; a row is entered and changed in the data panel, and while one is open
// the grid and the search controls are off, so the row is left only by "&Acepta" or
// "&Cancela" (leaving by the grid would store it without its checks and mirror). Closing with
// a row open accepts it first; a refused row keeps the window open.

#include "forms/tformtablas.h"
#include "registers/register_editor.h"

#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QFormLayout;

namespace tesela::store {
class TBD;
}
namespace tesela::ui {
class DBEdit;
}

namespace tesela::registers {

QString qtText(std::string_view text);

class RegisterWindow : public forms::Tformtablas {
    Q_OBJECT
public:
    RegisterWindow(store::TBD& bd, RegisterKind kind, common::CurrentUser user,
                   QWidget* parent = nullptr);
    ~RegisterWindow() override;

    RegisterEditor& editor() const { return *editor_; }
    store::TBD& bd() const { return bd_; }
    // The control that edits a field; null when the window has none.
    QWidget* fieldControl(std::string_view field) const;

public slots:
    void ingresa() override;
    void acepta() override;
    void cancela() override;
    void elimina() override;
    void sale() override;

protected:
    // Another register on the same window (personnel, control and others share one).
    void switchKind(RegisterKind kind);
    // The form of the data panel, where the derived windows add their fields.
    QFormLayout& form() const { return *form_; }
    // A bound edit for a field, added to the form under its caption.
    ui::DBEdit* addEdit(const QString& caption, const char* field, const char* name,
                        int widthInChars = 0);
    // Any other control for a field, added to the form.
    void addControl(const QString& caption, const char* field, QWidget* control);
    // Leaving the edit with a RUT that does not validate warns " RUT INVALIDO " and keeps the
    // focus there; a valid one is put back in its formatted form. Only for registers keyed by
    // RUT (not control entries).
    void checkRutOnLeaving(ui::DBEdit* edit);
    // Controls that move the table (order, search, import): off while a row is open.
    void addBrowseControl(QWidget* control);
    void focusField(std::string_view field);
    void onStateChanged(db::DataSetState state) override;
    void closeEvent(QCloseEvent* event) override;
    // The main window clears the orders and ranges left on the shared auxiliaries each time it
    // becomes active: coming back, the window restricts them to its type again.
    void changeEvent(QEvent* event) override;

private:
    void showTable();
    void followRowState();

    store::TBD& bd_;
    std::unique_ptr<RegisterEditor> editor_;
    QFormLayout* form_ = nullptr;
    std::map<std::string, QWidget*, std::less<>> controls_; // by field name
    std::vector<QPointer<QWidget>> browseControls_;
};

} // namespace tesela::registers

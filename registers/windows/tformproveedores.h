#pragma once
// Tformproveedores, "Proveedores": the supplier register. Ordered by company name or RUT with
// an incremental search, the RUT checked on leaving its field and again on "&Acepta", the
// expense account ("Cuenta Gasto") typed under the account mask or picked from the imputable,
// enabled accounts, and "Lee Excel" to bring suppliers from the worksheet "proveedores".

#include "registers/windows/register_window.h"

#include <functional>
#include <optional>
#include <string>

class QPushButton;

namespace tesela::db {
class DataSet;
class Session;
} // namespace tesela::db
namespace tesela::output {
class ImportResultWindow;
}
namespace tesela::ui {
class DataSource;
class DBComboBox;
class DBMaskEdit;
} // namespace tesela::ui

namespace tesela::registers {

class RegisterSearchPanel;

class Tformproveedores : public RegisterWindow {
    Q_OBJECT
public:
    // Shows the accounts offered (the chart restricted to imputable, enabled accounts) and
    // gives the code chosen, or nothing when the user cancelled.
    using AccountChooser =
        std::function<std::optional<std::string>(db::DataSet& accounts, QWidget* parent)>;

    // `accountMask`: the company's account mask ("0.00.000"), the input mask of "Cuenta Gasto".
    Tformproveedores(store::TBD& bd, common::CurrentUser user, const std::string& accountMask,
                     QWidget* parent = nullptr);
    ~Tformproveedores() override;

    void setAccountChooser(AccountChooser chooser) { chooseAccount_ = std::move(chooser); }

    RegisterSearchPanel* searchPanel() const { return pnelbusca; }
    ui::DBMaskEdit* accountEdit() const { return editcuenta; }
    QPushButton* accountButton() const { return btoncuenta; }
    QPushButton* excelButton() const { return btonleeexcel; }
    ui::DBComboBox* permanenceCombo() const { return cboxpermanencia; }
    output::ImportResultWindow* importResultWindow() const;

public slots:
    void eligeCuenta(); // the button beside "Cuenta Gasto"
    void leeExcel();    // "Lee Excel"

private:
    void buildFields(const std::string& accountMask);

    AccountChooser chooseAccount_;
    RegisterSearchPanel* pnelbusca = nullptr;
    ui::DBMaskEdit* editcuenta = nullptr;
    ui::DBComboBox* cboxpermanencia = nullptr;
    QPushButton* btoncuenta = nullptr;
    QPushButton* btonleeexcel = nullptr;
    QPointer<output::ImportResultWindow> importResult_;
};

// The pick list of the program over the accounts offered ("CUENTAS CONTABLES",
// "Cuenta;Descripcion", key "Cuenta").
std::optional<std::string> chooseAccountFromList(db::Session& session, db::DataSet& accounts,
                                                 QWidget* parent);

// The permanence of a counterpart ("&Permanencia"): "Temporal" stores 1, "Definitivo" 0.
ui::DBComboBox* makePermanenceCombo(ui::DataSource* source);

} // namespace tesela::registers

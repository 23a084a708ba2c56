#pragma once
// Tformcambiacuenta ("Cambia Cuentas Contables", caption "Importar Información"): the chart of
// the year in a grid; "Cuenta a cambiar" and "Se llamará" take the grid's current account as
// the account to replace and its replacement (imputable accounts only); "&Cambiar" asks and
// moves the year's voucher lines and analysis rows from one to the other.

#include "common/access/current_user.h"
#include "forms/tformform.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tesela::store {
class TBD;
}
namespace tesela::ui {
class DataGrid;
class DataSource;
} // namespace tesela::ui

namespace tesela::registers {

class Tformcambiacuenta : public forms::Tformform {
    Q_OBJECT
public:
    Tformcambiacuenta(store::TBD& bd, common::CurrentUser user, QWidget* parent = nullptr);
    ~Tformcambiacuenta() override;

    const std::string& accountToReplace() const { return from_; }
    const std::string& replacement() const { return to_; }

    ui::DataGrid* gridcuentas = nullptr;
    QPushButton* btoncuentaorigen = nullptr; // "Cuenta a cambiar"
    QLineEdit* editorigen = nullptr;
    QPushButton* btoncuentanueva = nullptr; // "Se llamará"
    QLineEdit* editnueva = nullptr;
    QLabel* lbelnota = nullptr;
    QPushButton* btoncambiar = nullptr;
    QPushButton* btonsale = nullptr;

public slots:
    void takeAccountToReplace();
    void takeReplacement();
    void cambiar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    // The grid's current account, when it takes lines; "" after telling why not.
    std::string imputableGridAccount();
    void showChoice(QLineEdit* edit, const std::string& code);

    store::TBD& bd_;
    common::CurrentUser user_;
    ui::DataSource* dscuentas = nullptr;
    std::string from_;
    std::string to_;
};

} // namespace tesela::registers

#pragma once
// Tformpidecuenta, "Pide Cuenta Contable": the account chooser of the centralizations and the
// sales receipts. A title set by the caller, a drop-down of the imputable, enabled accounts
// ("Cuenta  Descripcion", 20 rows), the chosen account's description under it, "&Acepta" and
// "&Cancela". The chooser restricts the chart itself while it is shown and lifts the
// restriction afterwards; the chart is left on the chosen account.

#include "forms/tformform.h"

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace tesela::store {
class TBD;
}

namespace tesela::registers {

class Tformpidecuenta : public forms::Tformform {
    Q_OBJECT
public:
    explicit Tformpidecuenta(store::TBD& bd, QWidget* parent = nullptr);

    // Shows the chooser modally under the title; the chosen code, or nothing after "&Cancela".
    std::optional<std::string> choose(const QString& title);

    // The code selected in the list ("" while none).
    std::string selectedCode() const;
    // Selects an account of the list as the user would; false when it is not listed.
    bool selectAccount(const std::string& code);

    QLabel* lbeltitulo = nullptr;
    QComboBox* lboxcuenta = nullptr;
    QLabel* lbeldescripcion = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btoncancela = nullptr;

private:
    void build();
    void fillList();
    void showDescription();

    store::TBD& bd_;
};

} // namespace tesela::registers

#pragma once
// Tformclientes, "Clientes": the customer register, like the suppliers' with "Com&una",
// "Regió&n" (free text here) and "Tipo" ("Normal", "V.I.P."), without the spreadsheet import
// or the expense account.

#include "registers/windows/register_window.h"

namespace tesela::ui {
class DBComboBox;
}

namespace tesela::registers {

class RegisterSearchPanel;

class Tformclientes : public RegisterWindow {
    Q_OBJECT
public:
    Tformclientes(store::TBD& bd, common::CurrentUser user, QWidget* parent = nullptr);

    RegisterSearchPanel* searchPanel() const { return pnelbusca; }
    ui::DBComboBox* kindCombo() const { return cboxtipo; }

private:
    RegisterSearchPanel* pnelbusca = nullptr;
    ui::DBComboBox* cboxtipo = nullptr;
};

// Puts the order and search panel under the window's title.
void placeSearchPanel(forms::Tformtablas& window, QWidget* panel);

} // namespace tesela::registers

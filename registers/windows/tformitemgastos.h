#pragma once
// Tformitemgastos, "Item de Gastos": the expense items, shown by item; a new one is numbered
// after the last one when it is stored.

#include "registers/windows/register_window.h"

namespace tesela::registers {

class Tformitemgastos : public RegisterWindow {
    Q_OBJECT
public:
    Tformitemgastos(store::TBD& bd, common::CurrentUser user, QWidget* parent = nullptr);
};

} // namespace tesela::registers

#pragma once
// Tformhonorarios, "Honorarios": the fee earners, like the suppliers' window with
// "Pro&fesión" and without a company name; ordered by RUT or name.

#include "registers/windows/register_window.h"

namespace tesela::registers {

class RegisterSearchPanel;

class Tformhonorarios : public RegisterWindow {
    Q_OBJECT
public:
    Tformhonorarios(store::TBD& bd, common::CurrentUser user, QWidget* parent = nullptr);

    RegisterSearchPanel* searchPanel() const { return pnelbusca; }

private:
    RegisterSearchPanel* pnelbusca = nullptr;
};

} // namespace tesela::registers

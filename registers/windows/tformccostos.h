#pragma once
// Tformccostos, "Centro de Costos": the cost centres of the process year, and "Imprimir".

#include "registers/windows/register_window.h"

class QPushButton;

namespace tesela::common {
class LinePrinter;
}

namespace tesela::registers {

class Tformccostos : public RegisterWindow {
    Q_OBJECT
public:
    Tformccostos(store::TBD& bd, common::CurrentUser user, common::LinePrinter& printer,
                 QWidget* parent = nullptr);

    QPushButton* printButton() const { return btonimprimir; }

public slots:
    void imprimir(); // "Imprimir"

private:
    common::LinePrinter& printer_;
    QPushButton* btonimprimir = nullptr;
};

} // namespace tesela::registers

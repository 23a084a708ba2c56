#pragma once
// Tformactivofijo, "ACTIVOFIJO": the fixed assets (made anew for each use), mirrored into the
// auxiliaries by code with their description, and "Listado Corr.Monetaria".

#include "registers/windows/register_window.h"

class QPushButton;

namespace tesela::common {
class LinePrinter;
}

namespace tesela::registers {

class Tformactivofijo : public RegisterWindow {
    Q_OBJECT
public:
    Tformactivofijo(store::TBD& bd, common::CurrentUser user, common::LinePrinter& printer,
                    const std::string& accountMask, QWidget* parent = nullptr);

    QPushButton* listingButton() const { return btonlistado; }

public slots:
    void listado(); // "Listado Corr.Monetaria"

private:
    common::LinePrinter& printer_;
    QPushButton* btonlistado = nullptr;
};

} // namespace tesela::registers

#pragma once
// Tformfolios, "Imprime Hojas Foliadas": a run of blank numbered sheets with the company block,
// for the books printed on pre-numbered paper. "Folio desde" and "Folio hasta" both inclusive,
// the folio zero-padded to "Número de dígitos".

#include "forms/tformform.h"

class QPushButton;
class QSpinBox;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::ledgers {

class Tformfolios : public forms::Tformform {
    Q_OBJECT
public:
    Tformfolios(store::TBD& bd, common::LinePrinter& printer, QWidget* parent = nullptr);

    QSpinBox* spindesde = nullptr;
    QSpinBox* spinhasta = nullptr;
    QSpinBox* spindigito = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btonSale = nullptr;

public slots:
    void printSheets(); // "&Acepta"

private:
    store::TBD& bd_;
    common::LinePrinter& printer_;
};

} // namespace tesela::ledgers

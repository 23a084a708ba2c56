#pragma once
// Tformauxiliares, "Auxiliares": the printed list of the auxiliaries of one type. The
// "&Información" entries choose the type and print at once, without showing the window.

#include "forms/tformform.h"

#include <string_view>

class QComboBox;
class QPushButton;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::registers {

class Tformauxiliares : public forms::Tformform {
    Q_OBJECT
public:
    Tformauxiliares(store::TBD& bd, common::LinePrinter& printer, QWidget* parent = nullptr);

    // Prints the auxiliaries of `type`; a type without any is told in an error box.
    void printType(std::string_view type);

    QComboBox* typeCombo() const { return cboxtipo; }
    QPushButton* printButton() const { return btonimprime; }

public slots:
    void imprime(); // "&Imprime": the type chosen in the list

private:
    store::TBD& bd_;
    common::LinePrinter& printer_;
    QComboBox* cboxtipo = nullptr;
    QPushButton* btonimprime = nullptr;
};

} // namespace tesela::registers

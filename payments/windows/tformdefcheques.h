#pragma once
// Tformdefcheques, "Define Cheques en Impresora": the cheque layout of the company (section
// `Cheques` of empresa.Ini) in a grid of "Variable", "Columna" and "Fila" ("Valores en PIXEL "),
// changed row by row with "Cambia Valores", the font with "Define Font", the sheet's
// distribution with two spin edits, stored with "Almacena configuración"; a sample cheque shows
// where each text falls (the row being changed in red) and "Imprime Hoja de Prueba" prints the
// position marks with the sheet's cheques.

#include "forms/tformform.h"
#include "payments/cheque_layout_grid.h"
#include "store/parameters/cheque_layout.h"

#include <QFont>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::payments {

class ChequeSample;

class Tformdefcheques : public forms::Tformform {
    Q_OBJECT
public:
    // Asks for a font starting at the given one; nothing when cancelled.
    using FontChooser = std::function<std::optional<QFont>(QWidget* parent, const QFont& start)>;

    Tformdefcheques(store::TBD& bd, store::CompanyParameters& parameters,
                    common::LinePrinter& printer, QWidget* parent = nullptr);

    void setFontChooser(FontChooser chooser) { chooseFont_ = std::move(chooser); }

    QTableWidget* gridcheque = nullptr;
    QPushButton* btoncambia = nullptr;
    QGroupBox* groupcambia = nullptr;
    QLabel* labelvariable = nullptr;
    QLineEdit* editcolumna = nullptr;
    QLineEdit* editfila = nullptr;
    QPushButton* btoncambiaok = nullptr;
    QPushButton* btoncancela = nullptr;
    QPushButton* btonfont = nullptr;
    QPushButton* btonalmacena = nullptr;
    QSpinBox* spindistancia = nullptr;
    QSpinBox* spincantidad = nullptr;
    QPushButton* btonprueba = nullptr;
    QPushButton* btonsale = nullptr;
    ChequeSample* sample = nullptr;

    // "readcheques" and "ininombres".
    void readLayout();
    // The layout held in memory (as last read, stored, or changed by the font and spin edits).
    const store::ChequeLayout& heldLayout() const;

public slots:
    void changeValues();
    void applyChange();
    void cancelChange();
    void defineFont();
    void store();
    void printTestSheet();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ChequeLayoutGrid shownGrid() const;
    void fillGrid(const ChequeLayoutGrid& grid);

    store::TBD& bd_;
    store::CompanyParameters& parameters_;
    common::LinePrinter& printer_;
    FontChooser chooseFont_;
    int changing_ = -1;
};

} // namespace tesela::payments

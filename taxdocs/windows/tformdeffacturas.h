#pragma once
// Tformdeffacturas, "Definición Impresión Factura": where each field of a sales document goes on
// the company's pre-printed invoice form. Two grids (the header fields with X, Y and length, the
// item fields with X), the row of the first item and the space between items, the font, and the
// two stores "Almacena Datos" and "Almacena Item" on the section "Factura" of empresa.Ini.

#include "forms/tformform.h"

#include <QFont>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tesela::common {
struct ProgramState;
}

namespace tesela::taxdocs {

struct InvoiceLayout;

class Tformdeffacturas : public forms::Tformform {
    Q_OBJECT
public:
    // The font dialog; nothing when the user cancels it. Tests answer it without a dialog.
    using FontChooser = std::function<std::optional<QFont>(const QFont& current, QWidget* parent)>;

    // The layout of `section` ("Factura"; "Guia" and "Boleta" have titles too) on the empresa.Ini
    // of the company open in `state` at the moment each key is read or written.
    explicit Tformdeffacturas(const common::ProgramState& state, QWidget* parent = nullptr,
                              std::string section = "Factura");

    void setFontChooser(FontChooser chooser) { chooseFont_ = std::move(chooser); }

    // Every key of the section into the controls (done each time the window is shown).
    void readLayout();

    // Header grid: "Nombre del Campo", "Eje X", "Eje Y", "Largo".
    QTableWidget* gridcampos = nullptr;
    // Item grid: "Nombre del Campo", "Eje X".
    QTableWidget* griditems = nullptr;
    QSpinBox* editfilaitem = nullptr; // "Fila Inicio de los Item"
    QSpinBox* editsalto = nullptr;    // "Espacio entre líneas"
    QLineEdit* editfont = nullptr;    // font name
    QSpinBox* editfontsize = nullptr; // font size in points; 0: the listings' size
    QPushButton* btonfont = nullptr;
    QPushButton* btonalmacenadatos = nullptr;
    QPushButton* btonalmacenaitem = nullptr;
    QPushButton* btonsale = nullptr;

public slots:
    void eligeFont();
    // "Almacena Datos": the header keys and the font. A cell that is not a position is told and
    // nothing is written.
    void almacenaDatos();
    // "Almacena Item": the item keys, "Fila Item" and "Fila Salto".
    void almacenaItem();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void fillGrids(const InvoiceLayout& layout);
    // The layout as the controls hold it; UserError naming the first cell that is not a
    // position.
    InvoiceLayout editedLayout() const;

    const common::ProgramState& state_;
    std::string section_;
    FontChooser chooseFont_;
};

} // namespace tesela::taxdocs

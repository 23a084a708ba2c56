#pragma once
// Tformglobal, "Global": the printer settings of listings (font, page size, line feed,
// printer, margins, printing the time) with a font sample, the test sheet, and saving.
// Saving hands the edited settings to the caller, which writes the "Impresora" section, and
// to the line-printer toolkit, which recomputes its page measures.

#include "common/config/printer_settings.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace tesela::common {

class LinePrinter;

class Tformglobal : public QDialog {
    Q_OBJECT
public:
    using SaveSettings = std::function<void(const PrinterSettings&)>;
    using PrinterNames = std::function<QStringList()>;

    Tformglobal(LinePrinter& toolkit, SaveSettings save, QWidget* parent = nullptr);

    // Where the list of installed printers comes from (the system's by default).
    void setPrinterSource(PrinterNames source);
    // The toolkit's settings with the values of the controls.
    PrinterSettings editedSettings() const;
    // Fills the controls from the toolkit's settings; done each time the window is shown.
    void loadSettings();

    QListWidget* lboxfuentes = nullptr;
    QSpinBox* editsize = nullptr;
    QSpinBox* editancho = nullptr;
    QSpinBox* editalto = nullptr;
    QSpinBox* editlinea = nullptr;
    QListWidget* lboximpresoras = nullptr;
    QSpinBox* editimpresora = nullptr;
    QSpinBox* editsuperior = nullptr;
    QSpinBox* editizquierdo = nullptr;
    QSpinBox* editderecho = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* cboxfecha = nullptr;
    QPushButton* btonguarda = nullptr;
    QPushButton* btonsale = nullptr;
    QPushButton* btonprueba = nullptr;

public slots:
    void save();           // "&Guarda Configuración"
    void printTestSheet(); // "Hoja de Prueba", with the values on screen

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void fillFonts();
    void selectFont(const QString& family);
    void showFontSample();
    void showError(const QString& message);

    LinePrinter& toolkit_;
    SaveSettings save_;
    PrinterNames printerNames_;
};

} // namespace tesela::common

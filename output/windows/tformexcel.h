#pragma once
// Tformexcel, "Planilla Excel": reads a worksheet into the grid `gridie` for the spreadsheet
// import of the query windows. "Lee XLS" asks for the file and reads the first sheet, or the
// sheet named beside "Lee desde la hoja (pestaña)"; the result window "Procesando" tells the
// columns read and the cells that could not be read. "Acepta" hands the grid to the caller
// (row 0 the column names) with the option "Sobre escribe Información". With
// "Actualiza de Inmediato" the window accepts by itself once the result window is closed.
//
// Reading runs in the window's own thread under a progress panel that repaints as rows are
// placed; meanwhile "&Cancela" (or Escape, or closing the window) stops the reading instead of
// closing. A stop while the file is read leaves the grid as it was; once the grid has begun to
// fill, a stop empties it.

#include "common/export/string_grid_export.h"
#include "output/windows/tformhoja.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}

namespace tesela::output {

class Tformhoja;
struct SheetGrid;

class Tformexcel : public QDialog {
    Q_OBJECT
public:
    // The printer lists the result lines; without one the result window cannot print.
    explicit Tformexcel(common::LinePrinter* printer = nullptr, QWidget* parent = nullptr);

    // The grid as it stands: row 0 the column names, then the rows read.
    common::StringGrid grid() const;
    bool overwrite() const;    // "Sobre escribe Información"
    bool updateAtOnce() const; // "Actualiza de Inmediato"
    // The result window of the last reading, while it is open.
    Tformhoja* resultWindow() const { return resultWindow_; }

    QPushButton* btonlee = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btoncancela = nullptr;
    QCheckBox* cboxhoja = nullptr;
    QLineEdit* edithoja = nullptr;
    QCheckBox* cboxsobreescribe = nullptr;
    QCheckBox* cboxactualiza = nullptr;
    QLabel* lbelarchivo = nullptr;
    QTableWidget* gridie = nullptr;

public slots:
    // "Lee XLS": the open dialog, then the reading. False when cancelled or unreadable.
    bool chooseAndRead();
    // Reads the file into the grid and opens the result window; a file that cannot be read is
    // told in an error box and leaves the grid as it was. False also when stopped.
    bool readFile(const QString& path);
    // While reading: the reading stops at its next row. Otherwise the window closes.
    void reject() override;

    bool reading() const { return reading_; }

private:
    class Reading;

    bool showGrid(const SheetGrid& read, Reading& reading);
    void showResult(std::vector<std::string> lines);

    common::LinePrinter* printer_;
    QPointer<Tformhoja> resultWindow_;
    bool reading_ = false;
    bool stopAsked_ = false;
};

} // namespace tesela::output

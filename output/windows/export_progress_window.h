#pragma once
// "Progreso exportación": the rows written so far of an export, "/" + the row count beside
// them, and a bar. It repaints now and then while the export runs, without letting the user
// act on the windows meanwhile.

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

namespace tesela::output {

class ExportProgressWindow : public QDialog {
    Q_OBJECT
public:
    ExportProgressWindow(int total, QWidget* parent = nullptr);

    // The data row just written (0 before the first).
    void advance(int row);

    QLabel* lbelfila = nullptr;
    QLabel* lbeltotal = nullptr;
    QProgressBar* barra = nullptr;

private:
    QElapsedTimer sinceRepaint_;
};

} // namespace tesela::output

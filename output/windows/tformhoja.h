#pragma once
// Tformhoja, "Procesando": what reading a spreadsheet found (the title line, the number of
// columns read, one line per cell that could not be read), with "Imprime" to list those lines
// and "Cierra".

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace tesela::common {
class LinePrinter;
}

namespace tesela::output {

class Tformhoja : public QDialog {
    Q_OBJECT
public:
    // Without a printer "Imprime" is disabled.
    Tformhoja(std::vector<std::string> lines, common::LinePrinter* printer,
              QWidget* parent = nullptr);

    const std::vector<std::string>& lines() const { return lines_; }

    QListWidget* lboxlineas = nullptr;
    QPushButton* btonimprime = nullptr;
    QPushButton* btoncierra = nullptr;

public slots:
    void print(); // "Imprime"

private:
    std::vector<std::string> lines_;
    common::LinePrinter* printer_;
};

} // namespace tesela::output

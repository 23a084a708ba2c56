#pragma once
// What a spreadsheet import did: the rows added and replaced, the lines left out and every cell
// that did not go in, one line each, so that nothing is dropped without the user knowing.

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace tesela::output {

class ImportResultWindow : public QDialog {
    Q_OBJECT
public:
    explicit ImportResultWindow(const std::vector<std::string>& lines, QWidget* parent = nullptr);

    QStringList lines() const;

    QListWidget* lboxresultado = nullptr;
    QPushButton* btoncierra = nullptr;
};

} // namespace tesela::output

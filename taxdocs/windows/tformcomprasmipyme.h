#pragma once
// "Exportar Libro de Compra a MiPyme": the process month's purchase documents in the layout of
// the tax authority's small-business system, cut into files of at most 50 documents, written
// all or none in the folder the save dialog chooses.

#include "forms/tformform.h"
#include "taxdocs/tax_file_lines.h"

#include <functional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::taxdocs {

class Tformcomprasmipyme : public forms::Tformform {
    Q_OBJECT
public:
    Tformcomprasmipyme(store::TBD& bd, store::CompanyParameters& parameters,
                       QWidget* parent = nullptr);

    // The buttons' actions, for the tests.
    void showMonth();
    void aMiPyme();
    void aCsv();

    QPushButton* btonmipyme = nullptr;
    QPushButton* btoncsv = nullptr;
    QLabel* lblregistros = nullptr;
    QTableWidget* griddocumentos = nullptr;
    QPlainTextEdit* memo = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool attempt(const std::function<void()>& action);

    store::TBD& bd_;
    store::CompanyParameters& parameters_;
    std::vector<TaxFileDocument> documents_;
};

} // namespace tesela::taxdocs

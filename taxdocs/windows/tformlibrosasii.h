#pragma once
// "Declaraciones Juradas Compras y Ventas": the purchase and sales book files of the tax
// authority for a period of process months ("Desde" … "Hasta"), shown in the grid and the memo
// and saved with "A CSV" in the folder the save dialog chooses.

#include "forms/tformform.h"
#include "taxdocs/tax_file_documents.h"

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::taxdocs {

class Tformlibrosasii : public forms::Tformform {
    Q_OBJECT
public:
    Tformlibrosasii(store::TBD& bd, store::CompanyParameters& parameters,
                    QWidget* parent = nullptr);

    TaxFilePeriod period() const;
    // The memo's lines, as "A CSV" saves them.
    std::vector<std::string> memoLines() const;

    // The buttons' actions, for the tests.
    void muestra(TaxBook book);
    void libro(TaxBook book);
    void aCsv();

    QComboBox* cboxmesdesde = nullptr;
    QSpinBox* spinanodesde = nullptr;
    QPushButton* btonlibrocompras = nullptr;
    QPushButton* btonmuestracompras = nullptr;
    QPushButton* btoncsvcompras = nullptr;
    QLabel* lblregistroscompras = nullptr;
    QComboBox* cboxmeshasta = nullptr;
    QSpinBox* spinanohasta = nullptr;
    QPushButton* btonlibroventas = nullptr;
    QPushButton* btonmuestraventas = nullptr;
    QPushButton* btoncsvventas = nullptr;
    QLabel* lblregistrosventas = nullptr;
    QTableWidget* griddocumentos = nullptr;
    QPlainTextEdit* memo = nullptr;
    QPushButton* btonsale = nullptr;

private:
    bool attempt(const std::function<void()>& action);
    void showDocuments(const std::vector<TaxFileDocument>& documents);

    store::TBD& bd_;
    store::CompanyParameters& parameters_;
};

// The documents in a grid: type, number, RUT, name, date and the amounts (shared with the
// small-business window).
void showTaxFileDocuments(QTableWidget& grid, const std::vector<TaxFileDocument>& documents);
// The rates of the files: the company's VAT and I.L.A. rate texts.
TaxFileRates taxFileRatesOf(const store::CompanyParameters& parameters);

} // namespace tesela::taxdocs

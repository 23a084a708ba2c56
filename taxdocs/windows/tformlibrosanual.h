#pragma once
// Tformlibrosanual, "Libros Anuales": the sales, purchase and fee-receipt books of a span of the
// process year, by the tax period of each document. One read-only grid a book, the chosen one
// shown; "A Planilla" exports it, "A PDF" prints the book month after month with its type,
// month and span totals ("En una línea": one line a document in sales and purchases).

#include "forms/tformform.h"
#include "taxdocs/annual_book.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::taxdocs {

class Tformlibrosanual : public forms::Tformform {
    Q_OBJECT
public:
    Tformlibrosanual(store::TBD& bd, const store::CompanyParameters& parameters,
                     common::LinePrinter& printer, QWidget* parent = nullptr);

    AnnualBook chosenBook() const;
    // The book, span and layout the controls ask for.
    AnnualBookRequest request() const;
    QTableWidget* gridOf(AnnualBook book) const;

    QDateEdit* editdesde = nullptr;
    QDateEdit* edithasta = nullptr;
    QComboBox* editlibro = nullptr;
    QCheckBox* cboxunalinea = nullptr; // "En una línea"
    QPushButton* btonplanilla = nullptr;
    QPushButton* btonpdf = nullptr;
    QPushButton* btonsale = nullptr;
    QTableWidget* Ventas = nullptr;
    QTableWidget* COMPRAS = nullptr;
    QTableWidget* BolHonorarios = nullptr;

public slots:
    // Reads the chosen book's documents of the span into its grid and shows only that grid.
    void selectDocuments();
    void exportBook(); // "A Planilla"
    void printBook();  // "A PDF"

protected:
    void changeEvent(QEvent* event) override;

private:
    store::TBD& bd_;
    const store::CompanyParameters& parameters_;
    common::LinePrinter& printer_;
    common::StringGrid shown_;
};

} // namespace tesela::taxdocs

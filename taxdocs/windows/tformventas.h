#pragma once
// Tformventas, "Documentos de Ventas": the month's sales documents, their entry with the
// purchase order, guide, sale terms and branch, the sales book, the imports (register file,
// workbook, receipts with I.L.A.), the branch selector and the printed invoice.

#include "taxdocs/windows/tax_document_window.h"

namespace tesela::taxdocs {

class Tformventas : public TaxDocumentWindow {
    Q_OBJECT
public:
    Tformventas(store::TBD& bd, store::CompanyParameters& parameters, common::CurrentUser user,
                common::LinePrinter& printer, QWidget* parent = nullptr);

    // "&Sucursal": shows or hides the branch selector; while shown the month is one branch's.
    void toggleBranch();
    void leeBoletasIla();
    // "&Imprime": the document on the company's invoice form.
    void printInvoice();
    // "Pago": the stored document on screen settled by the payment panel's means.
    void pay();

    // Page "Menu".
    QPushButton* btonsucursal = nullptr;
    QComboBox* cboxsucursal = nullptr;
    QLabel* lblsucursal = nullptr;
    QPushButton* btonpagoboletas = nullptr;
    QPushButton* btonboletasila = nullptr;
    // Page "Ventas".
    QLineEdit* editreferencia = nullptr; // "O.Compra"
    QLineEdit* editglosa = nullptr;      // "Guía  Nº"
    QLineEdit* edittipopago = nullptr;   // "Condiciones de Venta"
    QComboBox* cboxvendedor = nullptr;   // "Sucursal"
    QPushButton* btonimprimefactura = nullptr;
    QGroupBox* pnelpago = nullptr; // "Pago": means, deposit number and date, the button
    QRadioButton* radioefectivo = nullptr;
    QRadioButton* radiotransferencia = nullptr;
    QRadioButton* radiodeposito = nullptr;
    QLineEdit* editdeposito = nullptr;
    QDateEdit* datedeposito = nullptr;

protected:
    void fillNewDocument(TaxDocument& document) override;
    void showExtraFields(const TaxDocument& document) override;
    void readExtraFields(TaxDocument& document) const override;
    std::optional<std::string> branchFilter() const override;

private:
    void fillBranches();
    // A stored document can be printed on its form.
    bool printable(const TaxDocument& document) const;
};

} // namespace tesela::taxdocs

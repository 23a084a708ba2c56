#pragma once
// Tformcompras, "Documentos de Compras": the month's purchase documents, their entry with the
// type chosen on the menu page and the month's correlative, the purchase book, the imports
// (register file, workbook) and "Reasigna Correlativo".

#include "taxdocs/windows/tax_document_window.h"

class QSpinBox;

namespace tesela::taxdocs {

class Tformcompras : public TaxDocumentWindow {
    Q_OBJECT
public:
    Tformcompras(store::TBD& bd, store::CompanyParameters& parameters, common::CurrentUser user,
                 common::LinePrinter& printer, QWidget* parent = nullptr);

    void reasignaCorrelativo();
    // "Pago": the stored document on screen settled by the payment panel's means.
    void pay();

    // Page "Menu".
    QComboBox* cboxtipodocumento = nullptr; // "&Tipo de Documento"
    QPushButton* btonreasigna = nullptr;
    // Page "Compras".
    QLabel* lblempresa = nullptr;        // "Empresa"
    QSpinBox* spincorrelativo = nullptr; // "Modifica Número Correlativo"
    QGroupBox* pnelpago = nullptr;       // the payment panel, placed for the payments
    QRadioButton* radioefectivo = nullptr;
    QRadioButton* radiotransferencia = nullptr;
    QRadioButton* radiocheque = nullptr;
    QLineEdit* editcheque = nullptr;
    QDateEdit* datecheque = nullptr;

protected:
    bool readyForNewDocument() override;
    void fillNewDocument(TaxDocument& document) override;
    void showExtraFields(const TaxDocument& document) override;
    void readExtraFields(TaxDocument& document) const override;
    void afterDetails() override;
    StoreOptions storeOptions() const override;

private:
    std::optional<double> proposedCorrelative_;
};

} // namespace tesela::taxdocs

#pragma once
// Tformbolhonorarios, "Boletas de Honorarios Recibidas": the month's fee receipts, their entry
// (retention from the company's rate, the net payable, the expense lines), the fee book and the
// list of receipts not yet centralized, the month's centralization, the year's certificates and
// their summary, the workbook import and export, "Reasigna Correlativo" and "Elimina Mes
// Completo". "&Cancela" discards the receipt and touches nothing else (a fee earner registered
// meanwhile stays).

#include "taxdocs/fee_receipt.h"
#include "taxdocs/fee_store.h"
#include "taxdocs/windows/document_window.h"

#include <optional>

class QDateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tesela::ui {
class DataGrid;
class DataSource;
} // namespace tesela::ui

namespace tesela::taxdocs {

class Tformbolhonorarios : public DocumentWindow {
    Q_OBJECT
public:
    Tformbolhonorarios(store::TBD& bd, store::CompanyParameters& parameters,
                       common::CurrentUser user, common::LinePrinter& printer,
                       QWidget* parent = nullptr);
    ~Tformbolhonorarios() override;

    FeeReceipt receiptOnScreen() const;
    bool editingReceipt() const { return mode_.has_value(); }

    // The buttons' actions, for the menu entries and the tests.
    void ingresa();
    void modifica();
    void detalles() override;
    bool acepta() override;
    void cancela(bool ask = true) override;
    void elimina(bool ask = true) override;
    // "&Elimina" of the page "Menu": the receipt current in the grid.
    void eliminaActual(bool ask = true);
    void printBook(bool centralized);
    void centraliza();
    void certificados();
    void resumen();
    void desdeExcel();
    void aExcel();
    void reasignaCorrelativo();
    void eliminaMesCompleto(bool ask = true);

    // --- Page "Menu"
    ui::DataGrid* gridmenu = nullptr;
    QLineEdit* editprimernumero = nullptr; // "Primer número" of the certificates
    QPushButton* btoningresa = nullptr;
    QPushButton* btonmodifica = nullptr;
    QPushButton* btoneliminamenu = nullptr;
    QPushButton* btonimprime = nullptr;
    QPushButton* btonnocentralizados = nullptr;
    QPushButton* btoncentraliza = nullptr;
    QPushButton* btoncertificados = nullptr;
    QPushButton* btonresumen = nullptr;
    QPushButton* btondesdeexcel = nullptr;
    QPushButton* btonexcel = nullptr;
    QPushButton* btonreasigna = nullptr;
    QPushButton* btoneliminames = nullptr;
    QPushButton* btonsale = nullptr;

    // --- Page "Honorarios"
    QComboBox* cboxtipo = nullptr;
    QLineEdit* editnumero = nullptr;
    QLineEdit* editrut = nullptr;
    QPushButton* btonlista = nullptr;
    QLabel* lblnombre = nullptr;
    QDateEdit* datefecha = nullptr;
    QDateEdit* datevencimiento = nullptr;
    QSpinBox* spincorrelativo = nullptr;
    QLineEdit* editcuenta = nullptr;
    QLabel* lbldescuenta = nullptr;
    QLineEdit* editbruto = nullptr;
    QLabel* lblretencion = nullptr; // the rate + "% Retención"
    QLineEdit* editretencion = nullptr;
    QLineEdit* editliquido = nullptr;

protected:
    bool documentOnPage() const override { return editingReceipt(); }
    void showMonth() override;
    void releaseMonth() override;
    void onItemChanged(int row, int column) override;

private:
    void buildMenuPage();
    void buildReceiptPage();
    FeeRate rate() const;
    void showReceipt(const FeeReceipt& receipt);
    void setEditing(bool editing, bool newReceipt);
    std::optional<FeeKey> currentKey() const;
    void onRutLeft();
    void registerUnknownEarner(const std::string& rut);
    void chooseEarner();
    void onNumberLeft();
    void onAmountLeft(QLineEdit* edit);
    void onAccountLeft();
    std::vector<FeeItem> itemsOnScreen() const;
    int firstCertificate() const;

    ui::DataSource* source_ = nullptr;
    std::optional<FeeStoreMode> mode_;
    FeeReceipt loaded_;
    double proposedCorrelative_ = 0;
};

} // namespace tesela::taxdocs

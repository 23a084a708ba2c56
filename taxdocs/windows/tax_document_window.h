#pragma once
// What "Documentos de Ventas" and "Documentos de Compras" share: the page "Menu" with the
// month's documents and the book, import and deletion buttons, and the document page with the
// header, the amounts and the item grid.

#include "taxdocs/document_checks.h"
#include "taxdocs/document_import.h"
#include "taxdocs/document_store.h"
#include "taxdocs/tax_document.h"
#include "taxdocs/windows/document_window.h"
#include "taxdocs/windows/window_texts.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tesela::ui {
class DataGrid;
class DataSource;
} // namespace tesela::ui

namespace tesela::taxdocs {

class TaxDocumentWindow : public DocumentWindow {
    Q_OBJECT
public:
    TaxDocumentWindow(TaxBook book, store::TBD& bd, store::CompanyParameters& parameters,
                      common::CurrentUser user, common::LinePrinter& printer,
                      QWidget* parent = nullptr);
    ~TaxDocumentWindow() override;

    TaxBook book() const { return book_; }
    // The document as the fields hold it now.
    TaxDocument documentOnScreen() const;
    bool editingDocument() const;

    // The buttons' actions, for the menu entries and the tests.
    void ingresa();
    void modifica();
    void detalles() override;
    bool acepta() override;
    void cancela(bool ask = true) override;
    void elimina(bool ask = true) override;
    void printBook(bool centralized);
    // "&Centraliza": the month's pending documents into one voucher; true when one was stored.
    bool centraliza();
    void eliminaMesCompleto(bool ask = true);
    void leeDesdeSii();
    void desdeExcel();
    void aExcel();

    // --- Page "Menu"
    ui::DataGrid* gridmenu = nullptr;
    QPushButton* btoningresa = nullptr;
    QPushButton* btonmodifica = nullptr;
    QPushButton* btonimprime = nullptr;
    QPushButton* btonnocentralizados = nullptr;
    QPushButton* btoncentraliza = nullptr;
    QPushButton* btonexcel = nullptr;
    QPushButton* btondesdeexcel = nullptr;
    QPushButton* btoneliminames = nullptr;
    QPushButton* btonsii = nullptr;
    QPushButton* btonsale = nullptr;
    QCheckBox* chkunalinea = nullptr;

    // --- Document page
    QLineEdit* editrut = nullptr;
    QPushButton* btonlista = nullptr;
    QLabel* lblnombre = nullptr;
    QComboBox* cboxtipo = nullptr;
    QLineEdit* editnumero = nullptr;
    QDateEdit* datefecha = nullptr;
    QDateEdit* datevencimiento = nullptr;
    QLineEdit* editcuenta = nullptr;
    QLabel* lbldescuenta = nullptr;
    QLineEdit* editfactura = nullptr;
    QLabel* lblfactura = nullptr;
    QCheckBox* chkpagada = nullptr;
    QLineEdit* editneto = nullptr;
    QLineEdit* editexento = nullptr;
    QLineEdit* editiva = nullptr;
    QLabel* lbliva = nullptr;
    QLineEdit* editotros = nullptr; // sales: I.L.A.; purchases: "&IMPUESTOS"
    QLabel* lblotros = nullptr;
    QLineEdit* edittotal = nullptr;
    QPushButton* btonpago = nullptr;

protected:
    // The book's own controls, placed by the derived window.
    QGridLayout* headerLayout() const { return header_; }
    QHBoxLayout* menuButtons() const { return menuButtons_; }

    // What differs between the books.
    virtual void fillNewDocument(TaxDocument& document) = 0;
    virtual bool readyForNewDocument() { return true; }
    virtual void showExtraFields(const TaxDocument& document) = 0;
    virtual void readExtraFields(TaxDocument& document) const = 0;
    virtual void afterDetails() {}
    virtual StoreOptions storeOptions() const;
    virtual std::optional<std::string> branchFilter() const { return std::nullopt; }

    const TaxRates& rates() const { return rates_; }
    // Re-reads the month's documents into the grid ("Mes" index, process month).
    void showMonth() override;
    void showDocument(const TaxDocument& document);
    void setEditing(bool editing, bool newDocument);
    QString accountType() const;
    void importWith(const std::function<ImportResult(const std::filesystem::path&)>& run,
                    const QString& title);
    ImportContext importContext() const;

    bool documentOnPage() const override { return editingDocument(); }
    void releaseMonth() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenuPage();
    void buildDocumentPage();
    void onRutLeft();
    void onNumberLeft();
    void onAmountLeft(QLineEdit* edit);
    void onTypeChanged();
    void chooseFromList();
    // The receivable or payable account: its description shown as it is left, F4 lists the
    // chart's accounts of the book's type ("CLIENTES", "PROVEEDORES").
    void onAccountLeft();
    void pickAccount();
    // The item grid: the account checked as it is left, cells the account does not ask for
    // emptied, the line's total from its quantity and unit price.
    void onItemChanged(int row, int column) override;
    void registerUnknownParty(const std::string& rut);
    std::vector<DocumentItem> itemsOnScreen() const;
    void showItems(const std::vector<DocumentItem>& items);
    std::optional<DocumentKey> currentKey() const;

    TaxBook book_;
    TaxRates rates_;
    ui::DataSource* source_ = nullptr;
    QGridLayout* header_ = nullptr;
    QHBoxLayout* menuButtons_ = nullptr;
    std::optional<StoreMode> mode_; // while a document is on its page
    TaxDocument loaded_;            // what the fields started from
    std::string lastAccount_;       // of the last document accepted this run
};

} // namespace tesela::taxdocs

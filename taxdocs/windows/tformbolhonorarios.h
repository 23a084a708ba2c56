#pragma once
// Tformbolhonorarios, "Boletas de Honorarios Recibidas": the month's fee receipts, their entry
// (retention from the company's rate, the net payable, the expense lines), the fee book and the
// list of receipts not yet centralized, the month's centralization, the year's certificates and
// their summary, the workbook import and export, "Reasigna Correlativo" and "Elimina Mes
// Completo". A receipt is edited in memory: "&Acepta" stores it whole, "&Cancela" discards it
// and touches nothing else (a fee earner registered meanwhile stays).

#include "common/access/current_user.h"
#include "forms/tformform.h"
#include "taxdocs/fee_receipt.h"
#include "taxdocs/fee_store.h"

#include <functional>
#include <optional>

class QDateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store
namespace tesela::ui {
class DataGrid;
class DataSource;
} // namespace tesela::ui

namespace tesela::taxdocs {

class Tformbolhonorarios : public forms::Tformform {
    Q_OBJECT
public:
    using ModalRunner = std::function<int(QDialog&)>;

    Tformbolhonorarios(store::TBD& bd, store::CompanyParameters& parameters,
                       common::CurrentUser user, common::LinePrinter& printer,
                       QWidget* parent = nullptr);
    ~Tformbolhonorarios() override;

    void setModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }

    FeeReceipt receiptOnScreen() const;
    bool editingReceipt() const { return mode_.has_value(); }

    // The buttons' actions, for the menu entries and the tests.
    void ingresa();
    void modifica();
    void detalles();
    bool acepta();
    void cancela(bool ask = true);
    void elimina(bool ask = true);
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
    QTabWidget* pagecontrol = nullptr;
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
    QPushButton* btondetalles = nullptr;
    QTableWidget* griditems = nullptr;
    QLabel* lblcentralizado = nullptr;
    QPushButton* btonelimina = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btoncancela = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenuPage();
    void buildReceiptPage();
    bool attempt(const std::function<void()>& action);
    int runModal(QDialog& window) const;
    FeeRate rate() const;
    void showMonth();
    void showReceipt(const FeeReceipt& receipt);
    void setEditing(bool editing, bool newReceipt);
    std::optional<FeeKey> currentKey() const;
    void onRutLeft();
    void registerUnknownEarner(const std::string& rut);
    void chooseEarner();
    void onNumberLeft();
    void onAmountLeft(QLineEdit* edit);
    void onAccountLeft();
    void onItemChanged(int row, int column);
    // The pick list of an item cell (double click or F4): accounts that take lines, and as the
    // account asks cost centres, expense items or its auxiliaries.
    void pickForItem(int row, int column);
    void sizeItemColumns();
    std::vector<FeeItem> itemsOnScreen() const;
    int firstCertificate() const;

    store::TBD& bd_;
    store::CompanyParameters& parameters_;
    common::CurrentUser user_;
    common::LinePrinter& printer_;
    ModalRunner runModal_;
    ui::DataSource* source_ = nullptr;
    std::optional<FeeStoreMode> mode_;
    FeeReceipt loaded_;
    double proposedCorrelative_ = 0;
};

} // namespace tesela::taxdocs

#pragma once
// "Boletas de Ventas": the month's daily sales receipts on the page "Menu" with the book, the
// centralization, the import and the deletion of the month; the page "BolVentas" with one day
// row and its item grid.

#include "taxdocs/daily_receipt.h"
#include "taxdocs/daily_receipt_store.h"
#include "taxdocs/windows/document_window.h"

#include <optional>

class QDateEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tesela::taxdocs {

class Tformbolventas : public DocumentWindow {
    Q_OBJECT
public:
    Tformbolventas(store::TBD& bd, store::CompanyParameters& parameters, common::CurrentUser user,
                   common::LinePrinter& printer, QWidget* parent = nullptr);
    ~Tformbolventas() override;

    // The row as the fields hold it now.
    DailyReceiptRow rowOnScreen() const;
    bool editingRow() const { return mode_.has_value(); }
    // The month's rows as the list shows them.
    const std::vector<DailyReceiptRow>& monthRows() const { return rows_; }

    // The buttons' actions, for the menu entries and the tests.
    void ingresa();
    void modifica(int listRow = -1); // -1: the list's current row
    void detalles() override;
    bool acepta() override;
    void cancela(bool ask = true) override;
    void elimina(bool ask = true) override;
    void printBook(bool centralized);
    void centraliza();
    void desdeEscel();
    void eliminaMesCompleto(bool ask = true);
    void showMonth() override;

    // --- Page "Menu"
    QTableWidget* gridmenu = nullptr;
    QPushButton* btontipo = nullptr;
    QLineEdit* editfiltro = nullptr; // the branch filter
    QPushButton* btoningresa = nullptr;
    QPushButton* btonmodifica = nullptr;
    QPushButton* btonimprime = nullptr;
    QPushButton* btonnocentralizados = nullptr;
    QPushButton* btoncentraliza = nullptr;
    QPushButton* btondesdeescel = nullptr;
    QPushButton* btoneliminames = nullptr;
    QPushButton* btonsale = nullptr;

    // --- Page "BolVentas"
    QLineEdit* editdesde = nullptr;
    QLineEdit* edithasta = nullptr;
    QLineEdit* editcantidad = nullptr;
    QDateEdit* datefecha = nullptr;
    QLineEdit* editsucursal = nullptr;
    QLineEdit* editcuenta = nullptr;
    QLabel* lbldescuenta = nullptr;
    QLineEdit* editcuentasb = nullptr;
    QLabel* lbldescuentasb = nullptr;
    QComboBox* cboxtipodoc = nullptr;
    QGroupBox* grpmontos = nullptr;
    QLineEdit* edittotal = nullptr;
    QLineEdit* editsinboletas = nullptr;
    QLineEdit* editexenta = nullptr;
    QLineEdit* editneto = nullptr;
    QLineEdit* editiva = nullptr;
    QLabel* lbliva = nullptr;
    QLabel* lblnotas = nullptr;

protected:
    bool documentOnPage() const override { return editingRow(); }
    // A centralized row is only shown: the window closes over it.
    bool documentMayChange() const override;
    // The account column lists the chart through the account chooser.
    std::optional<std::string> chooseItemAccount() override;
    void onItemChanged(int row, int column) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { New, Modify, View };

    void buildMenuPage();
    void buildRowPage();
    std::optional<std::string> branchFilter() const;
    DailyMonth month() const;
    // The receipts accounts of the parameters: asked for when missing (and stored in the
    // parameters), then both must exist. False when the user cancelled the question.
    bool requireReceiptAccounts();
    std::optional<std::string> pickPostableAccount(const QString& title);
    void showRow(const DailyReceiptRow& row);
    void setEditing(std::optional<Mode> mode);
    void onAmountLeft(QLineEdit* edit);
    void onFirstNumberLeft();
    void onAccountLeft(QLineEdit* edit, QLabel* description);
    std::vector<DailyReceiptItem> itemsOnScreen() const;
    void showItems(const std::vector<DailyReceiptItem>& items);

    common::ExactDecimal vatRate_;
    std::vector<DailyReceiptRow> rows_;
    std::optional<Mode> mode_;
    std::optional<DailyReceiptKey> original_; // of the stored row on the page
    DailyReceiptRow loaded_;
    bool filling_ = false;
};

} // namespace tesela::taxdocs

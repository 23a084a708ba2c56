#pragma once
// Tformcontable, "Comprobante Contable": the vouchers of the year. Page "Menu" lists the
// headers of the process month (tabs by type, the line totals of each, yellow when they
// differ, a filter bar) with the buttons that create, modify, delete, export and import
// vouchers; page "Comprobante" edits one voucher in the user's working tables: the header,
// "&Detalles", the line grid entered from the keyboard, the analysis of each line, the totals,
// "&Actualiza", "&Cancela", "Reversa" and "Trae Comrprobante". The window is the voucher window
// the working-line rules talk to; the work itself is the vouchers library's.

#include "common/access/current_user.h"
#include "forms/tformform.h"
#include "store/datamodule/data_module.h"
#include "vouchers/voucher_key.h"
#include "vouchers/voucher_posting.h"
#include "vouchers/voucher_window_hooks.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QCloseEvent;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::forms {
class Tformlista;
}
namespace tesela::store {
struct CompanyParameters;
}
namespace tesela::ui {
class DataGrid;
class DataSource;
} // namespace tesela::ui

namespace tesela::vouchers {

class Tformpidecomprobante;

// What the voucher window shows its modal windows and pick lists with; tests script them.
struct VoucherWindowRunners {
    // A modal window (the analysis entry, the bank movement, the voucher chooser): its result.
    std::function<int(QDialog& window)> runModal;
    // A pick list already filled: the key chosen, or nothing.
    std::function<std::optional<std::string>(forms::Tformlista& list)> pick;
    // A calendar opening on `start`: the date chosen, or nothing.
    std::function<std::optional<QDate>(QWidget* parent, const QDate& start)> pickDate;
    // A new auxiliary of a type ("PERSONAL", "OTROS", "CONTROL") keyed `key`, entered in its
    // register window: true when it was stored.
    std::function<bool(const std::string& type, const std::string& key)> enterAuxiliary;
};

// The runners the program uses: exec(), the pick list's own choose(), a month calendar and the
// register window of the auxiliaries opened modally on the new key.
VoucherWindowRunners programRunners(store::TBD& bd, const common::CurrentUser& user,
                                    QWidget* parent);

class Tformcontable : public forms::Tformform, public VoucherWindowHooks {
    Q_OBJECT
public:
    // Works on the data module's vouchers with the company's parameters; the rights are those
    // of the login when the window is made.
    Tformcontable(store::TBD& bd, store::CompanyParameters& parameters, common::CurrentUser user,
                  QWidget* parent = nullptr);
    ~Tformcontable() override;

    void setRunners(VoucherWindowRunners runners) { runners_ = std::move(runners); }
    // The listings' printer: the list page's prints are offered once it is given.
    void setPrinter(common::LinePrinter* printer);
    const VoucherWindowRunners& runners() const { return runners_; }

    bool onVoucherPage() const;
    bool editingLines() const { return linesOpen_; }
    bool isNewVoucher() const { return newVoucher_; }
    bool isViewOnly() const { return viewOnly_; }

    // VoucherWindowHooks
    bool isShown() const override;
    void gridToFirstColumn() override;
    void focusAmountColumn() override;
    void refreshDisplay() override;
    bool asksForAnalysis() const override;
    bool analysisIncomplete() override;
    void openAnalysisEntry() override;

    // Page "Menu"
    QStackedWidget* notebook = nullptr;
    QWidget* pagemenu = nullptr;
    QLabel* lbelnota = nullptr;
    QTabBar* tabtipos = nullptr;
    ui::DataSource* dscomprobantes = nullptr;
    ui::DataGrid* gridcomprobantes = nullptr;
    QPushButton* btoningreso = nullptr;
    QPushButton* btonegreso = nullptr;
    QPushButton* btontraspaso = nullptr;
    QPushButton* btonmodifica = nullptr;
    QPushButton* btonelimina = nullptr;
    QPushButton* btonimprime = nullptr;
    QPushButton* btonimpanalisis = nullptr;
    QPushButton* btonresumido = nullptr;
    QPushButton* btonnomina = nullptr;
    QPushButton* btonexcel = nullptr;
    QPushButton* btondesdeexcel = nullptr;
    QPushButton* btoncambiofecha = nullptr;
    QPushButton* btonsale = nullptr;
    QWidget* pnelfecha = nullptr; // "Cambio fecha de proceso"
    QSpinBox* editanoproceso = nullptr;
    QComboBox* cboxmes = nullptr;
    QPushButton* btonaceptafecha = nullptr;
    QPushButton* btoncancelafecha = nullptr;

    // Page "Comprobante"
    QWidget* pagecomprobante = nullptr;
    QLabel* lbeltipo = nullptr;
    QSpinBox* editfolio = nullptr;
    QLineEdit* editfecha = nullptr;
    QPushButton* btonfecha = nullptr;
    QLineEdit* editglosa = nullptr;
    QPushButton* btondetalles = nullptr;
    QPushButton* btontrae = nullptr;
    QSpinBox* editano = nullptr;
    QPushButton* btonactualiza = nullptr;
    QPushButton* btoncancela = nullptr;
    QPushButton* btonreversa = nullptr;
    QWidget* pnellineas = nullptr;
    ui::DataSource* dscontable = nullptr;
    ui::DataGrid* gridcontable = nullptr;
    QLabel* lbeldescuenta = nullptr;
    QPushButton* btonanalisis = nullptr;
    QPushButton* btontotaliza = nullptr;
    QLabel* lbelcentralizacion = nullptr;
    QLabel* lbeldebe = nullptr;
    QLabel* lbelhaber = nullptr;
    QLabel* lbeldiferencia = nullptr;

    // The grid's columns.
    enum LineColumn {
        ColCuenta,
        ColDescripcion,
        ColDocumento,
        ColCentroCosto,
        ColItem,
        ColDebe,
        ColHaber
    };

public slots:
    void nuevo(const std::string& tipo); // "INGRESO", "EGRESO", "TRASPASO" by letter
    void detalles();
    void actualiza();
    void cancela();
    void reversa();
    void trae();
    void modifica();
    void elimina();
    void aExcel();
    // The list page's prints of the list's current voucher (or of a range of numbers).
    void imprime();
    void impAnalisis();
    void resumido();
    void nomina();
    void desdeExcel();
    void cambioFecha();
    void aceptaFecha();
    void fecha();
    void analisis();
    int runAnalysisDialog(QDialog& dialog);
    void totaliza();
    // Alt+Down: the pick list of the grid's column (accounts, or the cost centres and items
    // where the line's account asks for them).
    void listaColumna();
    void sale();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leaveByEscape() override;

private:
    void build();
    QWidget* buildMenuPage();
    QWidget* buildVoucherPage();
    void applyRights();
    void showMenuPage();
    void showVoucherPage();
    void refreshList();
    std::string listFilter() const;
    void setTotalsShown(bool shown);
    void resetTotals();
    void openLines(bool editable);
    void closeLines();
    bool postPendingLine();
    void advanceLine();
    int currentLineRow() const;
    void afterGridSettles(std::function<void()> step);
    void onGridCellChanged(int row, int column, int previousRow, int previousColumn);
    bool leaveAccountColumn();
    void clearUnneededCostCentre();
    void showAccountDescription();
    std::optional<VoucherKey> currentHeaderKey();
    std::string typeLetter() const;
    void afterPost(const PostOutcome& outcome);
    bool run(const std::function<void()>& action);
    bool hasWorkingLines();
    QDate calendarStart() const;

    store::TBD& bd_;
    store::CompanyParameters& parameters_;
    common::CurrentUser user_;
    VoucherWindowRunners runners_;
    std::optional<store::BulkMode> listTotals_; // header totals computed while listed
    bool newVoucher_ = false;
    bool viewOnly_ = false;
    bool linesOpen_ = false;
    bool analysisPending_ = false;
    bool analysisOpen_ = false;
    bool advanceAfterAnalysis_ = false;
    bool movingInGrid_ = false;
    VoucherStamp readStamp_;
    common::LinePrinter* printer_ = nullptr;
    Tformpidecomprobante* pidecomprobante_ = nullptr; // made on the first print
};

} // namespace tesela::vouchers

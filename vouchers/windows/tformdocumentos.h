#pragma once
// Tformdocumentos, "Documentos": the subsidiary ledger of the accounts with auxiliaries. Page
// "Cuenta" takes one account and its auxiliaries, page "Auxiliar" one auxiliary and its
// accounts; each shows the documents of the pair in the grid window "Analisis" and prints the
// reports of its page. The window reads the registers and `Analisis` by itself and leaves no
// range or filter on the shared datasets.

#include "forms/tformform.h"
#include "vouchers/auxiliary_query.h"

#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::vouchers {

class Tformanalisis;

// The choices both pages share: movement dates, due dates, document range, paid documents and
// the "all" box of the page.
struct QueryControls {
    QDateEdit* datedesde = nullptr;
    QDateEdit* datehasta = nullptr;
    QCheckBox* cboxtodos = nullptr; // "&Todos los Auxiliares" / "T&odas las Cuentas"
    QCheckBox* cboxpagados = nullptr;
    QCheckBox* cboxvencimientos = nullptr;
    QDateEdit* datevencedesde = nullptr;
    QDateEdit* datevencehasta = nullptr;
    QCheckBox* cboxdocumentos = nullptr;
    QComboBox* cboxtipodocumento = nullptr;
    QLineEdit* editdesdenumero = nullptr;
    QLineEdit* edithastanumero = nullptr;
    QPushButton* btondetalles = nullptr;
    QPushButton* btonsaldos = nullptr;
    QPushButton* btonanalisis = nullptr;
    QPushButton* btonsale = nullptr;
};

class Tformdocumentos : public forms::Tformform {
    Q_OBJECT
public:
    enum Page { kAccountPage = 0, kAuxiliaryPage = 1 };
    using Today = std::function<db::Date()>;

    // `modes` keeps the last report mode for the whole run.
    Tformdocumentos(store::TBD& bd, const store::CompanyParameters& parameters,
                    common::LinePrinter& printer, ReportModeMemory& modes,
                    QWidget* parent = nullptr);

    // What a menu entry does before showing the window: the page with its boxes reset and
    // its dates set from the process month.
    void openPage(Page page);
    Page page() const;
    void setToday(Today today) { today_ = std::move(today); }

    AccountPageChoice accountChoice() const;
    AuxiliaryPageChoice auxiliaryChoice() const;
    // The grid window, made on first use and kept.
    Tformanalisis& analysisWindow();
    Tformanalisis* analysisWindowIfMade() const;

    // Page "Cuenta"
    QTabWidget* notebook = nullptr;
    QComboBox* lboxcuentas = nullptr;
    QLabel* lbeldescripcion = nullptr;
    QTableWidget* lboxauxiliares = nullptr;
    QRadioButton* rbtonrut = nullptr;
    QRadioButton* rbtonnombre = nullptr;
    QPushButton* btonsale2 = nullptr;
    QueryControls cuenta;
    // Page "Auxiliar"
    QComboBox* lboxauxiliar = nullptr;
    QLabel* lbelrut = nullptr;
    QComboBox* cboxtipoauxiliar = nullptr;
    QTableWidget* lboxcuentasauxiliar = nullptr;
    QPushButton* btondetalleauxiliar = nullptr; // "Detalle x Auxiliar"
    QPushButton* btonsaldoauxiliar = nullptr;   // "Saldo x Auxiliar"
    QueryControls auxiliar;

public slots:
    void chooseAccount(int index);
    void chooseAuxiliaryType(int index);
    void chooseAuxiliary(int index);
    void showAccountAnalysis();
    void showAuxiliaryAnalysis();
    void printAccountReport(AuxiliaryReportMode mode);
    void printAuxiliaryReport(AuxiliaryReportMode mode, bool everyAuxiliaryType);

    // Enter on a list shows the documents, as a double click does.
    bool handleEnter(QWidget* focused) override;

protected:
    bool event(QEvent* event) override;

private:
    QWidget* buildAccountPage();
    QWidget* buildAuxiliaryPage();
    QueryControls buildQueryControls(QWidget* page, bool accountPage);
    void wireQueryControls(QueryControls& controls);
    void resetQueryControls(QueryControls& controls);
    QueryOptions optionsOf(const QueryControls& controls) const;
    void listAccountAuxiliaries();
    void listAuxiliariesOfType();
    void showAnalysis(const std::optional<AnalysisQuery>& query);
    void print(const std::optional<AuxiliaryReport>& report);
    void pageShown(int page);

    store::TBD& bd_;
    const store::CompanyParameters& parameters_;
    common::LinePrinter& printer_;
    ReportModeMemory& modes_;
    Today today_;
    std::vector<AuxiliaryAccount> accounts_;
    std::vector<Auxiliary> accountAuxiliaries_; // the list of page "Cuenta", as shown
    std::vector<Auxiliary> typeAuxiliaries_;    // the drop-down of page "Auxiliar"
    QPointer<Tformanalisis> analysis_;
    // Off after a failed listing, so that its error box does not bring another one.
    bool relistOnActivation_ = true;
};

} // namespace tesela::vouchers

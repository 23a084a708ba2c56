#pragma once
// Tformbalances, "Balances": the four statements for a range of months of the process year, to
// the preview ("Impresora") or to the grid `gridbalance` ("Pantalla") with "A Excel". "&Actualiza"
// gives month totals of two dates (and of one cost centre when ticked) in memory, for this
// window's statements only, until a month range is chosen again: the stored totals stay.

#include "forms/tformform.h"
#include "ledgers/chart_totals.h"
#include "ledgers/statement.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::ledgers {

class Tformbalances : public forms::Tformform {
    Q_OBJECT
public:
    Tformbalances(store::TBD& bd, const store::CompanyParameters& parameters,
                  common::LinePrinter& printer, QWidget* parent = nullptr);

    const std::string& subtitle() const { return subtitle_; }
    bool usingDateTotals() const { return dateTotals_.has_value(); }

    QStackedWidget* pages = nullptr; // "Menu", "Balance"
    QRadioButton* rbtonimpresora = nullptr;
    QRadioButton* rbtonpantalla = nullptr;
    QSpinBox* spinnivel = nullptr;
    QPushButton* btongeneral = nullptr;
    QPushButton* btoncomprobacion = nullptr;
    QPushButton* btonclasificado = nullptr;
    QPushButton* btonresultados = nullptr;
    QCheckBox* cboxcentro = nullptr;
    QLineEdit* editccostos = nullptr;
    QCheckBox* cboxcodigos = nullptr;
    QComboBox* cboxdesde = nullptr;
    QComboBox* cboxhasta = nullptr;
    QDateEdit* datedesde = nullptr;
    QDateEdit* datehasta = nullptr;
    QPushButton* btonactualiza = nullptr;
    QLabel* lbelrecuerde = nullptr;
    QLabel* lbelsiactualiza = nullptr;
    QLabel* lbeldespues = nullptr;
    QTableWidget* gridbalance = nullptr;
    QLabel* lbeltitulo = nullptr;
    QLabel* lbelsubtitulo = nullptr;
    QPushButton* btonvuelve = nullptr;
    QPushButton* btonexcel = nullptr;
    QGroupBox* grupofechas = nullptr;   // "Balance Fechas Específicas"
    QRadioButton* rbtonexcel = nullptr; // "A Excel", offered by the windows that span two years

public slots:
    void runStatement(ledgers::StatementKind kind);
    void updateForDates(); // "&Actualiza"
    void monthRangeChanged();
    void backToMenu(); // "&Vuelve"
    void exportToSpreadsheet();

protected:
    // What the windows built on this one offer: the month range alone (their figures span two
    // years' month columns, so no specific dates or cost centre) and "A Excel" as an output.
    enum class Offer { DatesAndCostCentre, MonthRangeOnly };
    Tformbalances(store::TBD& bd, const store::CompanyParameters& parameters,
                  common::LinePrinter& printer, Offer offer, QWidget* parent);

    // The statement of `kind` for the chosen options; the balances' own four by default.
    virtual Statement buildStatement(StatementKind kind,
                                     const std::vector<ChartAccountTotals>& chart,
                                     const StatementOptions& options);
    virtual StatementOptions options() const;
    virtual std::vector<ChartAccountTotals> chart();
    // The subtitle after a month range is chosen.
    virtual std::string rangeSubtitle(int fromMonth, int toMonth) const;
    void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

    store::TBD& bd() const { return bd_; }
    int processYear() const;

private:
    void buildMenuPage(QWidget* page, Offer offer);
    void buildBalancePage(QWidget* page);
    void showOnScreen(Statement statement);

    store::TBD& bd_;
    const store::CompanyParameters& parameters_;
    common::LinePrinter& printer_;
    std::string subtitle_;
    std::optional<RolledUpTotals> dateTotals_;
    std::string dateCostCentre_;
    std::optional<Statement> shown_;
};

} // namespace tesela::ledgers

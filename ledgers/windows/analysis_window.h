#pragma once
// What the three analysis summary windows share: the date range "Desde" / "Haber" shown as
// "dd/MM/yyyy", "Muestra", the print button, "A Excel", "Sale", the result grid and, in the
// per-account windows, the account lookup `editcuenta` ("Cuenta;descripcion") with the chosen
// account's description in `lbelcuenta`. Each window reads its rows through the logic of
// ledgers/analysis_summaries.h and never filters the data module's chart.

#include "common/export/string_grid_export.h"
#include "forms/tformform.h"
#include "ledgers/analysis_summaries.h"

#include <string>
#include <vector>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
}

namespace tesela::ledgers {

class AnalysisWindow : public forms::Tformform {
    Q_OBJECT
public:
    QDateEdit* editdesde = nullptr;
    QDateEdit* edithasta = nullptr;
    QComboBox* editcuenta = nullptr; // null in the window by account
    QLabel* lbelcuenta = nullptr;
    QPushButton* btonmuestra = nullptr;
    QPushButton* btonimprimir = nullptr;
    QPushButton* btonexcel = nullptr;
    QPushButton* btonsale = nullptr;
    QTableWidget* grid = nullptr;

    AnalysisRange range() const;
    void setRange(const db::Date& from, const db::Date& to);
    // The code of the chosen account; empty while none is chosen.
    std::string account() const;
    // Chooses an account of the lookup, as closing the lookup on it does; false when the
    // lookup does not offer it.
    bool chooseAccount(const std::string& code);

public slots:
    // "Muestra": reads the rows again and shows them.
    void muestra();
    virtual void imprimir() = 0;
    virtual void aExcel() = 0;

protected:
    AnalysisWindow(store::TBD& bd, common::LinePrinter& printer, const QString& caption,
                   const QString& printCaption, bool perAccount, QWidget* parent);

    // Reads the rows of the controls; fills the grid through showGrid().
    virtual void readRows() = 0;
    // The accounts of the lookup.
    virtual std::vector<ChartChoice> lookupAccounts();
    void showGrid(const common::StringGrid& grid, const std::vector<std::string>& kinds);
    // The print question, then the print, failures shown.
    void printWith(const std::function<void()>& print);
    void fillLookup();
    std::string accountHeading() const;
    int year() const;
    void changeEvent(QEvent* event) override;

    QHBoxLayout* buttonRow() const { return buttons_; }
    QVBoxLayout* mainLayout() const { return layout_; }

    store::TBD& bd_;
    common::LinePrinter& printer_;

private:
    void accountChosen();

    QHBoxLayout* buttons_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    std::vector<ChartChoice> accounts_;
};

} // namespace tesela::ledgers

#pragma once
// Tformaexcel, "Libro mayor a Excel": the voucher lines of one imputable account between two
// dates of the process year, shown in a grid and exported with "A Planilla" (sheet
// "Libro Mayor"). The dates start at the first and last day of the process month.

#include "ledgers/account_lines.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace tesela::store {
class TBD;
}
namespace tesela::ui {
class DataGrid;
class DataSource;
} // namespace tesela::ui

namespace tesela::ledgers {

class Tformaexcel : public QDialog {
    Q_OBJECT
public:
    // Works on the data module's chart (Cuentas) and voucher lines (ItContables) of the
    // process year, which must be open; puts them back as they were when it goes.
    explicit Tformaexcel(store::TBD& bd, QWidget* parent = nullptr);
    ~Tformaexcel() override;

    // The account chosen in the list, or "" while none is.
    QString account() const;
    // Chooses an account of the list as the user would; false when it is not in the list.
    bool chooseAccount(const QString& code);

    QComboBox* lboxcuenta = nullptr;
    QLabel* lbeldescripcion = nullptr;
    QDateEdit* editdesde = nullptr;
    QDateEdit* edithasta = nullptr;
    ui::DataGrid* grid = nullptr;
    QPushButton* btonplanilla = nullptr;
    QPushButton* btonsale = nullptr;

public slots:
    void exportToSpreadsheet(); // "A Planilla"
    // Fills the account list again from the chart.
    void reloadAccounts();

private:
    void buildControls();
    void selectLines();

    store::TBD& bd_;
    std::unique_ptr<AccountLines> lines_;
    ui::DataSource* source_ = nullptr;
};

} // namespace tesela::ledgers

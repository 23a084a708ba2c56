#pragma once
// Tformcuentas, "Cuentas Contables": the chart of accounts of the process year. At the left the
// whole chart in code order (read-only grid, every flag of an account in its columns); at the
// right the current account: its code, and while inserting a code edit masked to the level;
// description, level with its up/down button, classification, the flags and the auxiliary
// types. The panels follow the chart's state: "&Ingresa"/"&Elimina" while browsing,
// "&Acepta"/"&Cancela" while an account is open. The window is the accounts window the chart
// rules talk to (AccountsWindowHooks); the work itself is AccountEntry's.

#include "forms/tformform.h"
#include "registers/account_entry.h"
#include "registers/accounts_window_hooks.h"

#include <QString>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QSpinBox;
class QWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::db {
enum class DataSetState;
}
namespace tesela::ui {
class DataGrid;
class DataSource;
class DBCheckBox;
class DBComboBox;
class DBEdit;
} // namespace tesela::ui

namespace tesela::registers {

class Tformcuentas : public forms::Tformform, public AccountsWindowHooks {
    Q_OBJECT
public:
    // Works on the data module's chart; prints through the program's line printer (none: no
    // printing). The rights are those of the login when the window is made.
    Tformcuentas(store::TBD& bd, common::CurrentUser user, common::LinePrinter* printer,
                 QWidget* parent = nullptr);
    ~Tformcuentas() override;

    AccountEntry& entry() { return entry_; }
    // The code typed in the masked code edit, as it would be stored.
    std::string typedCode() const;

    // AccountsWindowHooks
    bool isShown() const override;
    void enterAcceptState() override;
    void maximiseAndFocusCode() override;
    void warn(const std::string& text) override;
    bool confirmYesNo(const std::string& text) override;

    ui::DataGrid* gridcuentas = nullptr;
    QLineEdit* editcuenta = nullptr; // the current account's code, read-only
    QLineEdit* editcodigo = nullptr; // the masked code of a new account
    ui::DBEdit* editdescripcion = nullptr;
    QSpinBox* spinnivel = nullptr;
    ui::DBComboBox* cboxclasificacion = nullptr;
    ui::DBCheckBox* cboxhabilitada = nullptr;
    ui::DBCheckBox* cboxauxiliar = nullptr;
    ui::DBCheckBox* cboxcentrocosto = nullptr;
    ui::DBCheckBox* cboxitemgasto = nullptr;
    QLabel* lbeltipoauxiliar = nullptr;
    ui::DBComboBox* cboxtipoauxiliar = nullptr;
    QLabel* lbeltipocuenta = nullptr;
    ui::DBComboBox* cboxtipocuenta = nullptr;
    QWidget* pnelingresa = nullptr;
    QPushButton* btoningresa = nullptr;
    QPushButton* btonelimina = nullptr;
    QWidget* pnelacepta = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btoncancela = nullptr;
    QPushButton* btonimprime = nullptr;
    QPushButton* btonexcel = nullptr;
    QPushButton* btondesdeexcel = nullptr;
    QPushButton* btonsale = nullptr;

public slots:
    void ingresa();
    void acepta();
    void cancela();
    void elimina();
    void imprime();
    void aExcel();
    void desdeExcel();
    void sale();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    QWidget* buildAccountPanel();
    QWidget* buildButtons();
    void activate();
    void followState(db::DataSetState state);
    void showAccount();
    void showFlags();
    void showCodeEdit(bool shown);
    void applyLevelMask(const std::string& mask);
    void levelStepped(int level);
    void leaveCode();
    void closeForLevels();
    template <class Action> bool run(Action&& action);

    store::TBD& bd_;
    AccountEntry entry_;
    common::LinePrinter* printer_;
    ui::DataSource* dscuentas = nullptr;
    QString codeMask_; // the code edit's mask in the old notation ("0.00;1;_")
    bool settingLevel_ = false;
};

} // namespace tesela::registers

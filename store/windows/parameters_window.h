#pragma once
// The Parameters window ("Parámetros"): edits the selected company's parameters group by group.
// It is thin: the parameters live in a store::CompanyParameters held for the whole run (every
// other window reads them there), and each save button hands its group to the matching save
// function. Created once, hidden by "&Sale", shown again from the main menu.

// Only forward declarations of the project's types here: moc reads this header as C++17 and
// cannot parse the C++20 library headers they bring in.
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace tesela::db {
struct Date;
}
namespace tesela::common {
struct ProgramState;
}

namespace tesela::store {

struct AccountStructure;
struct Bank;
struct ClassTotalTitles;
struct CompanyParameters;
struct DocumentSettings;
struct IncomeStatementSettings;
struct SpecialAccounts;
struct VoucherSettings;

// The audit text of a group saved, followed by the group's title ("Tabla de Bancos").
inline constexpr const char* kParametersSavedAudit = "Actualiza Parametros ";

class TFormparametros : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kModuleName = "Parametros";

    // An account of the chart offered for the income statement tab.
    struct IncomeAccountRow {
        std::string cuenta;
        std::string descripcion;
        std::string tipoCuenta; // shown as "Nivel"
    };
    // Shows a message (errors of the checks, rate warnings); by default a message box.
    using MessageSink = std::function<void(const QString&)>;
    // The pick list of postable, enabled accounts; the code chosen, or nothing on cancel.
    using AccountPicker = std::function<std::optional<std::string>()>;
    // The income and loss accounts of a level, for the income statement tab.
    using IncomeAccountsSource = std::function<std::vector<IncomeAccountRow>(int level)>;
    // Writes an entry of the company's audit log.
    using AuditSink = std::function<void(const std::string& text)>;

    TFormparametros(CompanyParameters& parameters, common::ProgramState& state,
                    QWidget* parent = nullptr);

    // At every company selection: loads the selected company's empresa.Ini into the held
    // parameters and the controls (unsaved edits are lost), sets the process period, and shows
    // the message of each rate that is not a number.
    void leeempresa();
    void leeempresa(const db::Date& today);
    // Shows the held parameters again (after another window saved one of them).
    void showParameters();

    void setMessageSink(MessageSink sink) { messageSink_ = std::move(sink); }
    // Each group saved is logged here.
    void setAuditSink(AuditSink sink) { auditSink_ = std::move(sink); }
    // The small buttons beside the account edits are enabled once a picker is given.
    void setAccountPicker(AccountPicker picker);
    void setIncomeAccountsSource(IncomeAccountsSource source) {
        incomeAccounts_ = std::move(source);
    }

signals:
    // Each time the window comes to the front, with "Parametros".
    void moduleActivated(const QString& moduleName);
    void ownerNameChanged(const QString& ownerName);

protected:
    bool event(QEvent* event) override;
    // Escape leaves the window as "&Sale" does (nothing unsaved is kept).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeOnScreen();
    QWidget* buildAccountingTab();
    QWidget* buildBanksTab();
    QWidget* buildInvoiceAccountsTab();
    QWidget* buildParametersTab();
    QWidget* buildFactorsTab();
    QWidget* buildIncomeStatementTab();
    QLineEdit* addAccountEdit(QFormLayout* form, const QString& caption, const QString& name);
    QPushButton* addButton(const QString& name, const QString& caption);

    void showDocuments();
    void showAccounts();
    void showClassTotals();
    void showReceiptTypes();
    void showBanks();
    void showStructure();
    void showVoucherSettings();
    void showLegalWithholdingRate();
    void showFactors();
    void showIncomeStatement();

    DocumentSettings documentsFromControls() const;
    SpecialAccounts accountsFromControls() const;
    ClassTotalTitles classTotalsFromControls() const;
    std::vector<Bank> bankRowsFromControls() const;
    AccountStructure structureFromControls() const;
    VoucherSettings voucherSettingsFromControls() const;
    std::array<std::string, 12> factorsFromControls() const;
    IncomeStatementSettings incomeStatementFromControls() const;

    // Runs the save of `group`; a refused or failed save shows its message, changes nothing and
    // leaves the edits in the controls to be corrected. True when saved (and then logged).
    bool save(const char* group, const std::function<void()>& action);
    void showMessage(const QString& text);
    void showLevelDigitEdits();
    void refreshIncomeAccounts();
    void keepNumberingExclusive(QCheckBox* ticked);
    void pickAccountInto(QLineEdit* edit);

    CompanyParameters& parameters_;
    common::ProgramState& state_;
    MessageSink messageSink_;
    AuditSink auditSink_;
    bool placed_ = false;
    AccountPicker accountPicker_;
    IncomeAccountsSource incomeAccounts_;

    QTabWidget* pages_ = nullptr;
    QLineEdit* editnombre_ = nullptr;

    QPlainTextEdit* tipodoc_ = nullptr;
    QLineEdit* editila_ = nullptr;
    QCheckBox* editilaventas_ = nullptr;
    QPlainTextEdit* memo1_ = nullptr;
    QCheckBox* cboxnivel2_ = nullptr;
    QPlainTextEdit* memoboletas_ = nullptr;

    QLineEdit* editivadebito_ = nullptr;
    QLineEdit* editivacredito_ = nullptr;
    QLineEdit* editutilidad_ = nullptr;
    QLineEdit* edithonorarios_ = nullptr;
    QLineEdit* editboletas_ = nullptr;
    QLineEdit* editsboletas_ = nullptr;
    QLineEdit* edithonventas_ = nullptr;
    QLineEdit* editclientes_ = nullptr;
    QLineEdit* editproveedores_ = nullptr;
    QLineEdit* editdetventas_ = nullptr;
    QLineEdit* editbanco_ = nullptr;
    QLineEdit* editctahonorarios_ = nullptr;
    QLineEdit* editimpuesto_ = nullptr;
    QLineEdit* editcaja_ = nullptr;
    QCheckBox* editcentralizaabanco_ = nullptr;
    std::vector<QToolButton*> pickButtons_;

    QTableWidget* gridbancos_ = nullptr;

    QSpinBox* nivelescuenta_ = nullptr;
    std::vector<QLineEdit*> dnivel_;
    std::vector<QLabel*> dnivelLabels_;
    QLabel* lbelformato_ = nullptr;
    QLineEdit* editiva_ = nullptr;
    QLineEdit* editrethonorarios_ = nullptr;
    QLabel* lbelretlegal_ = nullptr;
    QCheckBox* btonunico_ = nullptr;
    QCheckBox* btonmensual_ = nullptr;
    QCheckBox* editrespaldabiblioteca_ = nullptr;
    QCheckBox* cboxcomprobantes_ = nullptr;

    std::vector<QLineEdit*> editfactor_;

    QWidget* incomeStatementPage_ = nullptr;
    QSpinBox* editnivel_ = nullptr;
    QTableWidget* gridcuentas_ = nullptr;
    QPlainTextEdit* memoresultado_ = nullptr;
    QLineEdit* editnooperacional_ = nullptr;
    QLineEdit* editantesimpuestos_ = nullptr;
};

} // namespace tesela::store

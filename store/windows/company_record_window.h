#pragma once
// The company data window ("Datos Empresa"): data-aware edits over the register row of the data
// module and the buttons "&Ingresa", "&Acepta", "&Cancela", "&Elimina" and "&Sale". The rules
// live in store::CompanyRecord; the window shows their outcome. Recording, changing or deleting
// a company ends the program, which must be started again: the window hands that end to its
// owner (start-up records it, the main menu shows the message and quits).
//
// "&Ingresa" and "&Elimina" act only for a user with the insert (delete) right who is not a
// "DIGITADOR": the user is handed in before the window is shown from the menu, the buttons
// follow the rights, and the rules check them again where the action runs.

// Only forward declarations of the project's types here: moc reads this header as C++17.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tesela::ui {
class DataSource;
class DBEdit;
} // namespace tesela::ui
namespace tesela::common {
class CurrentUser;
}

namespace tesela::store {

class CompanyRecord;
class TBD;
struct MaintenanceSettings;

class Tformempresas : public QDialog {
    Q_OBJECT

public:
    // The program must end; `message` is what to tell the user first (empty: nothing).
    using ProgramEnd = std::function<void(const QString& message)>;
    // Shows the company selection; false when it was cancelled.
    using ChooseCompany = std::function<bool()>;
    // Where a folder is chosen; empty when the user cancels. By default the folder chooser.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;

    Tformempresas(TBD& bd, const MaintenanceSettings& settings, QWidget* parent = nullptr);
    ~Tformempresas() override;

    // At start-up, with an empty register, "&Ingresa" and "&Elimina" stay disabled, and the
    // first company is recorded without a user.
    void setFirstRecording(bool first);
    // The login in force, whose rights "&Ingresa" and "&Elimina" need (a copy is kept).
    void setActingUser(const common::CurrentUser& user);
    void setProgramEnd(ProgramEnd end) { programEnd_ = std::move(end); }
    void setChooseCompany(ChooseCompany choose) { chooseCompany_ = std::move(choose); }
    void setFolderChooser(FolderChooser chooser) { folderChooser_ = std::move(chooser); }
    // Whether this window asked the program to end since it was last shown.
    bool programEndRequested() const { return endRequested_; }

    ui::DBEdit* edit(const QString& fieldName) const;
    QPushButton* ingresaButton() const { return btoningresa; }
    QPushButton* aceptaButton() const { return btonacepta; }
    QPushButton* cancelaButton() const { return btoncancela; }
    QPushButton* eliminaButton() const { return btonelimina; }
    QPushButton* saleButton() const { return btonsale; }
    QToolButton* folderButton() const { return btoncarpeta; }

public slots:
    void ingresa();
    void acepta();
    void cancela();
    void elimina();
    void sale();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class ButtonSwitch;

    void buildControls();
    ui::DBEdit* addEdit(const QString& fieldName);
    void showRowOpen(bool open);
    void chooseFolder();
    void copyTypedFolder();
    void putIntoAlias(const QString& folder);
    void leaveRutEdit(ui::DBEdit* edit);
    template <class Action> void run(Action&& action);
    void follow(int outcome);
    void endProgram(const QString& message);

    TBD& bd_;
    std::unique_ptr<CompanyRecord> rules_;
    std::unique_ptr<ButtonSwitch> buttonSwitch_;
    ui::DataSource* source_ = nullptr;
    bool firstRecording_ = false;
    bool endRequested_ = false;
    ProgramEnd programEnd_;
    ChooseCompany chooseCompany_;
    FolderChooser folderChooser_;

    QGroupBox* gboxdirectorio = nullptr;
    QLineEdit* editcarpeta = nullptr;
    QToolButton* btoncarpeta = nullptr;
    QPushButton* btoncopia = nullptr;
    QPushButton* btoningresa = nullptr;
    QPushButton* btonacepta = nullptr;
    QPushButton* btoncancela = nullptr;
    QPushButton* btonelimina = nullptr;
    QPushButton* btonsale = nullptr;
    QProgressBar* Gauge1 = nullptr;
};

} // namespace tesela::store

#pragma once
// Tformmcontable, "Sistema de Contabilidad KIVO": the main window. It shows the selected company
// and process month, carries the main menu (gated by the user type), opens the windows of the
// entries, and ends the program: the exit entry in the audit log and, when this program is
// alone on the shared data, the offer of a backup of the company.

#include "desktop/mainwindow/main_menu.h"
#include "platform/db/value.h"

#include <QMainWindow>
#include <QString>
#include <string_view>
#include <utility>
#include <vector>

class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class QPushButton;
class QShowEvent;

namespace tesela::db {
class Session;
}
namespace tesela::store {
struct CompanyParameters;
}
namespace tesela::common {
struct ProgramState;
}
namespace tesela::desktop {

class MainWindowServices;

inline constexpr const char* kMainWindowCaption = "Sistema de Contabilidad KIVO";
inline constexpr const char* kExitAuditText = "Sale del sistema ";
// Followed by the date of the backup made at exit ("15/03/2024").
inline constexpr const char* kBackupAuditText = "Respalda Informacion    ";
inline constexpr const char* kBackupQuestion = "¿Desea respaldar información? ";

class Tformmcontable : public QMainWindow {
    Q_OBJECT
public:
    // `startDate`: the day the program started, which names the exit backup's folder.
    Tformmcontable(common::ProgramState& state, db::Session& session,
                   const store::CompanyParameters& parameters, MainWindowServices& services,
                   const db::Date& startDate, QWidget* parent = nullptr);
    ~Tformmcontable() override;

    // The action of an entry, looked for in the top menu and its submenus; null when none.
    QAction* entryAction(std::string_view topMenu, std::string_view caption) const;
    QAction* topMenuAction(std::string_view caption) const;

    QLabel* companyLabel() const { return lbelempresa; }
    QLabel* monthLabel() const { return lbelfecha; }
    QPushButton* helpButton() const { return btonayuda; }
    QPushButton* exitButton() const { return btonsalir; }
    QPushButton* otherCompanyButton() const { return btonotraempresa; }
    QLabel* userTypePanel() const { return panelTipo_; }
    QLabel* userNamePanel() const { return panelUsuario_; }
    QLabel* ownerPanel() const { return panelPropietario_; }

public slots:
    // Each time the window becomes active.
    void activated();
    // The status bar and the menu as the user type, the company and this version allow.
    void applyMenuRules();
    void refreshLabels();
    // Chooses a menu entry.
    void runCommand(tesela::desktop::MenuCommand command);
    // "Otra empresa".
    void otherCompany();
    // Help of the program ("Ayuda" and the help button).
    void showHelp();
    // A second start of the program asked this one to come to the front.
    void bringToFront();

signals:
    // The exit procedure has run: the program ends.
    void exitCompleted();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QAction* action = nullptr;
        const MenuEntry* entry = nullptr;
        QString topMenu;
        MenuGroup topGroup = MenuGroup::None;
        MenuGroup submenuGroup = MenuGroup::None; // the submenu an entry is in
    };

    void buildMenu();
    void buildPanel();
    void buildStatusBar();
    bool available(MenuCommand command);
    void requireAllowed(const Entry& entry) const;
    void refuseUnready(MenuCommand command) const;
    void runBuiltIn(MenuCommand command);
    void exitProgram();
    bool backupWanted();
    void backUpCompany();
    const Entry* entryOf(MenuCommand command) const;

    common::ProgramState& state_;
    db::Session& session_;
    const store::CompanyParameters& parameters_;
    MainWindowServices& services_;
    db::Date startDate_;
    std::vector<Entry> entries_;
    std::vector<QMenu*> menus_; // top menus and submenus, their titles the captions
    std::vector<std::pair<QAction*, MenuGroup>> topMenus_;
    bool activating_ = false;
    bool exited_ = false;
    QString lastActivationError_;

    QLabel* lbelempresa = nullptr;
    QLabel* lbelfecha = nullptr;
    QPushButton* btonayuda = nullptr;
    QPushButton* btonsalir = nullptr;
    QPushButton* btonotraempresa = nullptr;
    QLabel* panelTipo_ = nullptr;
    QLabel* panelUsuario_ = nullptr;
    QLabel* panelPropietario_ = nullptr;
};

} // namespace tesela::desktop

/*
 * Builds the accounting program's main window from the menu table and keeps it in step with the
 * shared program state. Building records each menu action next to its table entry; that list is
 * then read to enable entries, to find the entry of a command and to check permission again when
 * it runs. Window activation drives the refresh: labels, menu rules, amount formats and views are
 * redone each time. A chosen entry goes through one dispatcher, which checks the user type, then
 * the data the entry needs, and then runs a built-in window or an action from the services.
 * Closing the window runs the exit procedure once, guarded by a flag that also stops later
 * activations.
 */
#include "desktop/mainwindow/tformmcontable.h"

#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/month.h"
#include "common/core/user_error.h"
#include "common/widgets/progress_panel.h"
#include "desktop/mainwindow/main_window_services.h"
#include "desktop/startup/long_lived_objects.h"
#include "desktop/startup/single_instance_guard.h"
#include "desktop/startup/tformlogo.h"
#include "forms/not_yet_available.h"
#include "forms/screen_reference.h"
#include "maintenance/company_backup.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "platform/db/storage.h"
#include "store/parameters/company_parameters.h"
#include "users/login/connected_users_check.h"
#include "users/login/menu_gating.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

namespace tesela::desktop {

namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The button is created without a parent; the layout it is added to later gives it one, and with
// it an owner. Tab focus alone means that a mouse click does not move the keyboard focus here.
QPushButton* makeButton(const QString& caption, const char* name, const QString& hint = {}) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

QLabel* makeStatusPanel(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}

// "Autores" and "Ayuda" are the main window's own; every other entry is an action of the
// registry.
bool showsItsOwnWindow(MenuCommand command) {
    return command == MenuCommand::Authors || command == MenuCommand::Help;
}

} // namespace

// The state, session, parameters and services are held by reference and must outlive the window;
// the start date is copied. The panel has to be built before refreshLabels, which writes into its
// labels. The menu rules are not applied here but on the first activation.
Tformmcontable::Tformmcontable(common::ProgramState& state, db::Session& session,
                               const store::CompanyParameters& parameters,
                               MainWindowServices& services, const db::Date& startDate,
                               QWidget* parent)
    : QMainWindow(parent), state_(state), session_(session), parameters_(parameters),
      services_(services), startDate_(startDate) {
    setObjectName("formmcontable");
    setWindowTitle(QString::fromUtf8(kMainWindowCaption));
    buildMenu();
    buildPanel();
    buildStatusBar();
    resize(900, 560);
    refreshLabels();
}

Tformmcontable::~Tformmcontable() = default;

// Walks the table in order, so a submenu row must come before the rows that belong in it. Each row
// is recorded in entries_ with a pointer into the table, which therefore has to stay in place
// while the window lives.
void Tformmcontable::buildMenu() {
    for (const TopMenu& top : mainMenu()) {
        QMenu* topMenu = menuBar()->addMenu(qt(top.caption));
        // Qt menus do not show the tooltips of their actions unless this is switched on.
        topMenu->setToolTipsVisible(true);
        menus_.push_back(topMenu);
        topMenus_.push_back({topMenu->menuAction(), top.group});
        QMenu* submenu = nullptr;
        MenuGroup submenuGroup = MenuGroup::None;
        for (const MenuEntry& entry : top.entries) {
            if (entry.kind == EntryKind::Submenu) {
                submenu = topMenu->addMenu(qt(entry.caption));
                submenu->setToolTipsVisible(true);
                submenuGroup = entry.group;
                menus_.push_back(submenu);
                entries_.push_back({submenu->menuAction(), &entry, qt(top.caption), top.group});
                continue;
            }
            // Depth decides, not position alone: after a submenu with two rows of depth 1, a row
            // of depth 0 goes back to the top menu although submenu still points to the earlier
            // one.
            const bool inSubmenu = entry.depth > 0 && submenu;
            QMenu* into = inSubmenu ? submenu : topMenu;
            QAction* action = into->addAction(qt(entry.caption));
            // The groups of both enclosing menus are kept with the entry, so that requireAllowed
            // can refuse it when either menu is barred. Outside a submenu the group is None.
            entries_.push_back({action, &entry, qt(top.caption), top.group,
                                inSubmenu ? submenuGroup : MenuGroup::None});
            if (entry.kind == EntryKind::NoAction)
                continue;
            const MenuCommand command = entry.command;
            // The command is captured by value and the entry looked up again on each use, so a
            // menu click and a direct call of runCommand take the same path.
            connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        }
    }
}

void Tformmcontable::buildPanel() {
    auto* central = new QWidget;
    central->setObjectName("pnelcentral");
    auto* panel = new QFrame;
    panel->setObjectName("pnelempresa");
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);

    lbelempresa = new QLabel;
    lbelempresa->setObjectName("lbelempresa");
    lbelempresa->setToolTip(QStringLiteral("Empresa Seleccionada"));
    QFont companyFont = lbelempresa->font();
    companyFont.setPointSize(companyFont.pointSize() + 6);
    companyFont.setBold(true);
    lbelempresa->setFont(companyFont);
    // A plain label has no click signal; eventFilter picks up the mouse release on it.
    lbelempresa->installEventFilter(this);

    lbelfecha = new QLabel;
    lbelfecha->setObjectName("lbelfecha");
    lbelfecha->setToolTip(QStringLiteral("Fecha de Proceso"));
    QFont monthFont = lbelfecha->font();
    monthFont.setPointSize(monthFont.pointSize() + 3);
    lbelfecha->setFont(monthFont);

    btonayuda = makeButton(QStringLiteral("A&yuda"), "btonayuda");
    // Stays hidden until activated() has read the installation's setting.
    btonayuda->hide();
    btonotraempresa = makeButton(QStringLiteral("Otra empresa"), "btonotraempresa");
    btonsalir =
        makeButton(QStringLiteral("&Sale"), "btonsalir", QStringLiteral("Salir del Sistema"));
    connect(btonayuda, &QPushButton::clicked, this, &Tformmcontable::showHelp);
    connect(btonotraempresa, &QPushButton::clicked, this, &Tformmcontable::otherCompany);
    // Goes through closeEvent, so leaving by the button and by the window frame run the same exit
    // procedure.
    connect(btonsalir, &QPushButton::clicked, this, &QWidget::close);

    auto* labels = new QVBoxLayout;
    labels->addWidget(lbelempresa);
    labels->addWidget(lbelfecha);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btonayuda);
    buttons->addWidget(btonotraempresa);
    buttons->addWidget(btonsalir);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addLayout(labels, 1);
    panelLayout->addLayout(buttons);

    auto* layout = new QVBoxLayout(central);
    layout->addWidget(panel);
    layout->addStretch(1);
    setCentralWidget(central);
}

void Tformmcontable::buildStatusBar() {
    panelTipo_ = makeStatusPanel("panelTipoUsuario");
    panelUsuario_ = makeStatusPanel("panelUsuario");
    panelPropietario_ = makeStatusPanel("panelPropietario");
    statusBar()->addWidget(panelTipo_, 1);
    statusBar()->addWidget(panelUsuario_, 2);
    statusBar()->addWidget(panelPropietario_, 3);
    statusBar()->setSizeGripEnabled(false);
}

// Both captions must match, so the same caption under two top menus is told apart. The first match
// is returned.
QAction* Tformmcontable::entryAction(std::string_view topMenu, std::string_view caption) const {
    for (const Entry& entry : entries_)
        if (entry.topMenu == qt(topMenu) && entry.entry->caption == caption)
            return entry.action;
    return nullptr;
}

// menus_ holds submenus too; the check against the menu bar's own actions keeps a submenu with the
// same title from being returned.
QAction* Tformmcontable::topMenuAction(std::string_view caption) const {
    for (QMenu* menu : menus_)
        if (menu->title() == qt(caption) && menuBar()->actions().contains(menu->menuAction()))
            return menu->menuAction();
    return nullptr;
}

const Tformmcontable::Entry* Tformmcontable::entryOf(MenuCommand command) const {
    for (const Entry& entry : entries_)
        if (entry.entry->command == command)
            return &entry;
    return nullptr;
}

// --- Activation and menu rules ----------------------------------------------------------

bool Tformmcontable::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        activated();
    return QMainWindow::event(event);
}

void Tformmcontable::showEvent(QShowEvent* event) {
    forms::setScreenReference(forms::screenReferenceOf(objectName()));
    btonsalir->show();
    btonotraempresa->show();
    QMainWindow::showEvent(event);
}

// Guarded against re-entry, because a message box opened from here can hand activation back to
// this window while the first call is still running. Once the exit procedure has begun,
// activations are ignored.
void Tformmcontable::activated() {
    if (activating_ || exited_)
        return;
    activating_ = true;
    refreshLabels();
    if (!state_.startupSucceeded) {
        // Start-up (or a cancelled company selection) failed: the program ends.
        activating_ = false;
        // The close is queued so that it happens after the current activation event has been
        // handled. A second activation before then may queue another, which does no harm because
        // closeEvent runs the exit procedure once.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    btonayuda->setVisible(state_.installation.helpButtonShown());
    try {
        applyMenuRules();
        services_.applyAmountFormats();
        // Open transactions are not committed here: every operation commits or rolls back its
        // own work where it runs, so nothing is left for this window to finish.
        services_.resetViews();
        // A full pass without error forgets the last message. The same failure twice in a row is
        // shown once, but failure, success and the same failure again shows it twice.
        lastActivationError_.clear();
    } catch (const std::exception& error) {
        // Shown once: the window comes back to the front after the box, and would ask again.
        const QString message = QString::fromUtf8(error.what());
        if (message != lastActivationError_) {
            lastActivationError_ = message;
            ui::reportCurrentException(this);
        }
    }
    activating_ = false;
}

void Tformmcontable::refreshLabels() {
    lbelempresa->setText(QString::fromStdString(state_.company.Empresa));
    lbelfecha->setText(QString::fromStdString(
        common::processMonthText(state_.process.month(), state_.process.year())));
}

// Entries without a command and the window's own two count as available without asking the
// services. For the rest, an empty action means not available; it is asked anew on each call, so
// nothing is cached.
bool Tformmcontable::available(MenuCommand command) {
    switch (command) {
    case MenuCommand::None:
    case MenuCommand::Authors:
    case MenuCommand::Help:
        return true;
    default:
        return static_cast<bool>(services_.actionFor(command));
    }
}

void Tformmcontable::applyMenuRules() {
    panelTipo_->setText(QString::fromStdString(state_.userType));
    panelUsuario_->setText(QString::fromStdString(state_.userName));
    panelPropietario_->setText(QStringLiteral("Propietario :  ") +
                               QString::fromStdString(state_.ownerName));

    // Worked out afresh on each call, since the user type and the company's parameters can differ
    // from the last time.
    const users::MenuItems disabled =
        users::disabledMenuItems(state_.userType, parameters_.libraryBackup());
    for (const auto& [action, group] : topMenus_)
        action->setEnabled(!disabled.contains(group));
    for (const Entry& entry : entries_) {
        // A submenu is judged by its group, the other entries by their command. An entry inside a
        // barred submenu may thus stay enabled itself; requireAllowed checks the enclosing groups.
        const bool gatedOff = entry.entry->kind == EntryKind::Submenu
                                  ? disabled.contains(entry.entry->group)
                                  : disabled.contains(entry.entry->command);
        const MenuCommand command = entry.entry->command;
        if (entry.entry->kind != EntryKind::Submenu && entry.entry->kind != EntryKind::NoAction &&
            !available(command)) {
            // Availability comes before the user type: an entry without an action keeps this mark
            // whether or not the user would be allowed to use it.
            forms::markNotYetAvailable(entry.action);
            continue;
        }
        forms::markAvailable(entry.action);
        // Set last, so the user type's rule has the final word on an available entry.
        entry.action->setEnabled(!gatedOff);
    }
    if (available(MenuCommand::SelectOtherCompany))
        forms::markAvailable(btonotraempresa);
    else
        forms::markNotYetAvailable(btonotraempresa);
}

// --- Menu entries -----------------------------------------------------------------------

void Tformmcontable::requireAllowed(const Entry& entry) const {
    // A disabled entry is a courtesy; the user type is checked again where the entry runs.
    const users::MenuItems disabled =
        users::disabledMenuItems(state_.userType, parameters_.libraryBackup());
    // Any one of three levels refuses the entry: its top menu, its submenu or its own command. The
    // error is thrown, and runCommand shows it.
    if (disabled.contains(entry.topGroup) || disabled.contains(entry.submenuGroup) ||
        disabled.contains(entry.entry->command))
        common::raiseUserError("Opción no permitida para el tipo de usuario " + state_.userType);
}

// Checks the data an entry depends on, at the moment it is chosen and not when the menu is drawn,
// and throws so that the window is never opened.
void Tformmcontable::refuseUnready(MenuCommand command) const {
    switch (command) {
    case MenuCommand::Vouchers:
        if (parameters_.accountLevels() == 0)
            common::raiseUserError("Debe definir niveles de Cuentas en Parámetros");
        break;
    case MenuCommand::AccountThenAuxiliary:
    case MenuCommand::AuxiliaryThenAccount:
        if (services_.analysisLinesEmpty())
            common::raiseUserError(" Sin Movimientos de Análisis");
        break;
    default:
        break;
    }
}

// Permission is checked first, then readiness, and only then does anything open. Unknown commands
// and entries without an action return silently.
void Tformmcontable::runCommand(MenuCommand command) {
    const Entry* entry = entryOf(command);
    if (!entry || entry->entry->kind == EntryKind::NoAction)
        return;
    try {
        requireAllowed(*entry);
        refuseUnready(command);
        if (showsItsOwnWindow(command)) {
            runBuiltIn(command);
        } else if (MenuAction action = services_.actionFor(command)) {
            action(this);
        } else {
            ui::showInformation(this, QString::fromUtf8(forms::kNotYetAvailableText));
            return;
        }
        if (command == MenuCommand::SelectOtherCompany) {
            // The new company can change both what the menu allows and the names shown, so both
            // are redone at once.
            applyMenuRules();
            refreshLabels();
        }
    } catch (...) {
        // Everything is caught here because an exception must not escape from a slot into Qt's
        // event loop.
        ui::reportCurrentException(this);
    }
}

void Tformmcontable::runBuiltIn(MenuCommand command) {
    switch (command) {
    case MenuCommand::Authors: {
        Tformlogo logo(this);
        logo.setStartupMode(false);
        logo.exec();
        break;
    }
    case MenuCommand::Help:
        showHelp();
        break;
    default:
        break;
    }
}

void Tformmcontable::otherCompany() {
    MenuAction select = services_.actionFor(MenuCommand::SelectOtherCompany);
    if (!select)
        return;
    try {
        select(this);
    } catch (...) {
        ui::reportCurrentException(this);
    }
    // Runs after a failure as well, so the window shows whatever company the state now holds.
    applyMenuRules();
    update();
    refreshLabels();
}

void Tformmcontable::showHelp() {
    // The error_code overload does not throw; a path that cannot be examined counts as not found.
    // A failed open ends in the same message, which names the full path.
    const std::filesystem::path file = state_.dataRoot / std::string(kHelpFile);
    std::error_code ec;
    if (std::filesystem::exists(file, ec) &&
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string()))))
        return;
    ui::showInformation(this, QStringLiteral("No se encuentra la ayuda del sistema: ") +
                                  QString::fromStdString(file.string()));
}

void Tformmcontable::bringToFront() {
    bringWindowToFront(this);
}

bool Tformmcontable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbelempresa && event->type() == QEvent::MouseButtonRelease) {
        ui::showInformation(this,
                            QStringLiteral("Nombre Pantalla : ") + forms::screenReferenceCaption());
        // The release is consumed here and does not reach the label.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Exit -------------------------------------------------------------------------------

void Tformmcontable::closeEvent(QCloseEvent* event) {
    if (!exited_) {
        // Set before the exit procedure, whose boxes can reactivate the window or bring a second
        // close; neither then starts the work again. The event is accepted in every case, so
        // declining the backup does not keep the program open.
        exited_ = true;
        exitProgram();
        emit exitCompleted();
    }
    event->accept();
}

void Tformmcontable::exitProgram() {
    // A failed audit entry is reported but does not stop the exit or the backup offer.
    try {
        services_.writeAuditEntry(kExitAuditText);
    } catch (...) {
        ui::reportCurrentException(this);
    }
    // Nothing is committed on the way out: every operation has committed or rolled back its
    // own work, and what was never confirmed must not reach the books now.
    if (backupWanted())
        backUpCompany();
}

// The user is asked last, after every condition that rules a backup out.
bool Tformmcontable::backupWanted() {
    if (!state_.startupSucceeded || !services_.loginCompletedThisRun())
        return false;
    // The server keeps the books; its own backups (pg_dump) serve them, not a copy of files.
    if (db::onPostgres())
        return false;
    try {
        // With another program on the shared data a copy could catch it half way: no offer.
        if (!users::checkConnectedUsers(session_).alone)
            return false;
    } catch (...) {
        // If the check itself fails, nobody can say whether the program is alone, so this counts
        // as not alone.
        return false;
    }
    return ui::confirmOkCancel(this, QString::fromUtf8(kBackupQuestion));
}

void Tformmcontable::backUpCompany() {
    common::ProgressPanel panel(this, maintenance::kBackupSteps,
                                QStringLiteral("Respaldando información empresa ") +
                                    QString::fromStdString(state_.company.Empresa));
    try {
        // The start date is used here and in the audit entry below, so the two agree even past
        // midnight: a program started on 15/03 and closed on 16/03 records 15/03 in both.
        maintenance::writeCompanyBackup({state_.companiesRoot, state_.companyFolder(), startDate_},
                                        [&panel](int) { panel.step(); });
    } catch (...) {
        // The progress panel is ended before the error box opens, and the return skips the audit
        // entry.
        panel.end();
        ui::reportCurrentException(this);
        return;
    }
    panel.end();
    // Only a backup made whole is logged, by the day that names its folder.
    try {
        // Has its own try block, so a failure to log is reported by itself and leaves the finished
        // backup in place.
        services_.writeAuditEntry(std::string(kBackupAuditText) + common::dateToText(startDate_));
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

} // namespace tesela::desktop

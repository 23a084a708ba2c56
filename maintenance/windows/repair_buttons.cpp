/*
 * Adds four buttons to the table maintenance window and runs the repair behind each. Every action
 * first passes mayRepair, then works out its target tables, runs the repair and reports in the
 * window's own memo, progress bar and status bar. The long repairs run on the window's thread and
 * report through a RepairListener, whose callbacks lead to writeMemo and stepProgress. Exceptions
 * from the repair work end in the shared error display.
 */
#include "maintenance/windows/repair_buttons.h"

#include "common/config/program_state.h"
#include "maintenance/company_backup.h"
#include "maintenance/table_repair.h"
#include "maintenance/windows/tformreparar.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/maintenance_ops/maintenance_steps.h"
#include "store/windows/table_maintenance_window.h"
#include "users/windows/tformverusuarios.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tesela::maintenance {

namespace {

// The button is created without a parent; adding it to the column's layout gives it one. With
// autoDefault off, Enter in a dialog does not press it and start a repair by accident.
QPushButton* addButton(QVBoxLayout* column, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    column->addWidget(button);
    return button;
}

} // namespace

// The window is also the QObject parent, so this object is deleted with it and the connections
// below end at the same time.
RepairButtons::RepairButtons(store::Tformcreabase& window, ModalRunner runModal)
    : QObject(&window), window_(window), runModal_(std::move(runModal)) {
    QVBoxLayout* column = window.repairButtons();
    repara_ = addButton(column, "btonrepara", QStringLiteral("Repara"));
    reparaTodo_ = addButton(column, "btonreparatodo", QStringLiteral("REPARA TODO"));
    reconstruye_ = addButton(column, "btonreconstruye", QStringLiteral("Reconstruye"));
    recupera_ = addButton(column, "btonrecupera", QStringLiteral("RECUPERA "));
    connect(repara_, &QPushButton::clicked, this, &RepairButtons::repara);
    connect(reparaTodo_, &QPushButton::clicked, this, &RepairButtons::reparaTodo);
    connect(reconstruye_, &QPushButton::clicked, this, &RepairButtons::reconstruye);
    connect(recupera_, &QPushButton::clicked, this, &RepairButtons::recupera);
}

// Repairs rewrite tables other programs may be reading: a supervisor alone on the data only.
bool RepairButtons::mayRepair() {
    // The user type is checked first, so anyone but a supervisor gets the warning and the check
    // for other users does not run.
    if (!window_.supervisor()) {
        ui::showWarning(&window_, QString::fromUtf8(kOnlySupervisorRepairs));
        return false;
    }
    return users::aloneOnSharedData(window_.dataModule().session(), &window_);
}

// Must run before the first stepProgress, which counts up from the value set here. With steps at
// 0, QProgressBar shows a busy indicator instead of a percentage.
void RepairButtons::startMemo(int steps) {
    window_.memo()->clear();
    window_.memo()->show();
    window_.progressBar()->setRange(0, steps);
    window_.progressBar()->setValue(0);
    window_.progressBar()->show();
}

void RepairButtons::writeMemo(const std::string& line) {
    window_.memo()->appendPlainText(QString::fromStdString(line));
    // The repair blocks the event loop, so pending events are handled here to let the new line
    // appear. User input is held back, otherwise a click could start a second repair inside the
    // running one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void RepairButtons::stepProgress() {
    // QProgressBar ignores a value above its maximum, so surplus steps leave the bar full.
    window_.progressBar()->setValue(window_.progressBar()->value() + 1);
}

void RepairButtons::repara() {
    if (!mayRepair())
        return;
    store::TBD& bd = window_.dataModule();
    store::TableMaintenance& maintenance = window_.maintenance();
    // The targets are taken from the ticks and the process year before the company is closed, and
    // the ticks are set again from what reopen returns.
    const auto targets =
        tickedRepairTargets(maintenance, window_.tickedTables(), bd.state().process.year());
    try {
        bd.closeCompany();
        store::CompanyReopener reopen(bd, maintenance);
        Tformreparar repair(bd.session(), maintenance, &window_);
        // One dialog serves all targets in turn, each shown modally before the next is set. With
        // nothing ticked, the company is just closed and reopened.
        for (const RepairTarget& target : targets) {
            repair.setTable(target);
            runModal_(repair);
        }
        window_.setTicked(reopen.reopen());
    } catch (...) {
        ui::reportCurrentException(&window_);
    }
}

void RepairButtons::reparaTodo() {
    if (!mayRepair())
        return;
    store::TBD& bd = window_.dataModule();
    store::TableMaintenance& maintenance = window_.maintenance();
    const auto targets = repairAllTargets(maintenance, bd.state().process.year());
    // The two extra steps are the one taken right below and the one after the repair: 10 targets
    // give a range of 0 to 12.
    startMemo(static_cast<int>(targets.size()) + 2);
    stepProgress();
    RepairListener listener{
        [this](const std::string& line) { writeMemo(line); }, [this] { stepProgress(); }, {}};
    try {
        // Gets the data module itself, not just the session, so unlike repara this method does not
        // close the company beforehand.
        const RepairAllReport report = repairTables(bd, maintenance, targets, listener);
        window_.statusBar()->showMessage(QStringLiteral("Listo "));
        stepProgress();
        writeMemo(report.closingText());
        window_.openCompanyTables();
        window_.imprimeControl();
    } catch (...) {
        // The tables are opened again before the error box appears, so the window behind it shows
        // the company's state.
        window_.openCompanyTables();
        ui::reportCurrentException(&window_);
    }
}

void RepairButtons::reconstruye() {
    if (!mayRepair())
        return;
    store::TBD& bd = window_.dataModule();
    store::TableMaintenance& maintenance = window_.maintenance();
    const auto targets =
        copyRebuildTargets(maintenance, window_.tickedTables(), bd.state().process.year());
    // Checked before the question and before startMemo, so an empty choice leaves the memo as it
    // was.
    if (targets.empty()) {
        ui::showInformation(&window_, QString::fromUtf8(store::Tformcreabase::kNothingTicked));
        return;
    }
    if (!ui::confirmOkCancel(
            &window_, QStringLiteral(" VA A REFORMATEAR LOS ARCHIVOS CON TILDE. Proceso no debe "
                                     "interrumpirse.\n\n Está seguro que desea continuar ? "))) {
        ui::showInformation(&window_, QStringLiteral(" Archivos no serán reconstruidos "));
        return;
    }
    startMemo(static_cast<int>(targets.size()));
    RepairListener listener{
        [this](const std::string& line) { writeMemo(line); }, [this] { stepProgress(); }, {}};
    try {
        // The rebuild works on the session with the company closed; the reopener is created only
        // after the close and gives back the ticks once all tables are done.
        bd.closeCompany();
        store::CompanyReopener reopen(bd, maintenance);
        window_.statusBar()->showMessage(QStringLiteral("Procesando "));
        rebuildByCopy(bd.session(), maintenance, targets, listener);
        window_.setTicked(reopen.reopen());
        window_.statusBar()->showMessage(QStringLiteral("Listo "));
        writeMemo(kAllRepaired);
    } catch (...) {
        window_.openCompanyTables();
        writeMemo(" Ninguna tabla fue cambiada ");
        ui::reportCurrentException(&window_);
    }
}

void RepairButtons::recupera() {
    if (!mayRepair())
        return;
    store::TBD& bd = window_.dataModule();
    const common::ProgramState& state = bd.state();
    // The bar is sized from the same kind of target list the recovery works on, not from the
    // ticked tables, which play no part here.
    startMemo(static_cast<int>(recoveryTargets(bd.session(), window_.maintenance()).size()));
    RepairListener listener{
        [this](const std::string& line) { writeMemo(line); }, [this] { stepProgress(); }, {}};
    try {
        recoverAllTables(bd, window_.maintenance(),
                         {state.companiesRoot, state.companyFolder(), bd.today()}, listener);
        writeMemo(kAllRepaired);
    } catch (...) {
        writeMemo(" Ninguna tabla fue cambiada ");
        ui::reportCurrentException(&window_);
    }
    // Reached after success and failure alike, so the window is verified again whatever the
    // recovery left.
    window_.progressBar()->hide();
    window_.verifica();
}

} // namespace tesela::maintenance

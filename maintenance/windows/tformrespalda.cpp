/*
 * Backs up and restores the open company from one window and keeps its log and its list of backup
 * folders. Both operations take the same path: a check that the user is alone on the shared data,
 * the work itself under a wait cursor, a line in the audit log, then a fresh folder list and the
 * optional control printout. An exception during the work is shown to the user and ends that
 * operation, not the window. The restore takes its source from the item selected in the list, so
 * the list has to be filled before it can be used.
 */
#include "maintenance/windows/tformrespalda.h"

#include "common/config/program_state.h"
#include "maintenance/company_backup.h"
#include "maintenance/company_restore.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/maintenance_ops/maintenance_steps.h"
#include "users/windows/tformverusuarios.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tesela::maintenance {

namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

// The widgets are created without a parent; adding them to the layouts and the tab hands them to
// this dialog, which then deletes them. Only references to bd and maintenance are kept, so both
// must outlive the window.
Tformrespalda::Tformrespalda(store::TBD& bd, store::TableMaintenance& maintenance,
                             Services services, QWidget* parent)
    : QDialog(parent), bd_(bd), maintenance_(maintenance), services_(std::move(services)) {
    setObjectName("Tformrespalda");
    setWindowTitle(QStringLiteral("Respalda Información"));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget;
    auto* page = new QWidget;
    pages->addTab(page, QStringLiteral("Operación"));
    layout->addWidget(pages);

    auto* column = new QVBoxLayout(page);
    lbelrespaldo = new QLabel;
    lbelrespaldo->setObjectName("lbelrespaldo");
    column->addWidget(lbelrespaldo);
    auto* buttons = new QHBoxLayout;
    btonrespalda = new QPushButton(QStringLiteral("Respalda"));
    btonrecupera = new QPushButton(QStringLiteral("Recupera"));
    // Push buttons in a QDialog are auto-default, so Enter could start a backup or a restore;
    // these two must be clicked or triggered on purpose.
    for (QPushButton* button : {btonrespalda, btonrecupera}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    column->addLayout(buttons);
    auto* lists = new QHBoxLayout;
    Memo = new QPlainTextEdit;
    Memo->setObjectName("Memo");
    Memo->setReadOnly(true);
    filelista = new QListWidget;
    filelista->setObjectName("filelista");
    lists->addWidget(Memo, 2);
    lists->addWidget(filelista, 1);
    column->addLayout(lists);
    connect(btonrespalda, &QPushButton::clicked, this, &Tformrespalda::respalda);
    connect(btonrecupera, &QPushButton::clicked, this, &Tformrespalda::recupera);
}

void Tformrespalda::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Only a show requested by the program maximises the window, while the list is read
    // again in either case.
    if (!event->spontaneous())
        setWindowState(windowState() | Qt::WindowMaximized);
    refreshList();
}

// The folders are read from disk on each call and the list is rebuilt, which also drops the
// current selection.
void Tformrespalda::refreshList() {
    const common::ProgramState& state = bd_.state();
    const BackupPaths paths = backupPaths(state.companiesRoot, state.companyFolder(), bd_.today());
    lbelrespaldo->setText(text(paths.companyBackups.string()));
    filelista->clear();
    for (const std::string& name : listBackupFolders(state.companiesRoot, state.companyFolder()))
        filelista->addItem(QStringLiteral("[%1]").arg(text(name)));
}

void Tformrespalda::write(const QString& line) {
    Memo->appendPlainText(line);
    // The work runs on the interface thread, so the memo would not repaint until the end without
    // this. User input is left in the queue, so a click cannot start a second operation in the
    // middle of this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tformrespalda::respalda() {
    if (!users::aloneOnSharedData(bd_.session(), this))
        return;
    Memo->clear();
    const common::ProgramState& state = bd_.state();
    // The date is taken once and reused for the paths below, so a backup that runs past midnight
    // is still listed from the folder it was requested for.
    const BackupRequest request{state.companiesRoot, state.companyFolder(), bd_.today()};
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The online copy reads one committed state: the company stays open and unchanged.
        writeCompanyBackup(request);
        QApplication::restoreOverrideCursor();
        const BackupPaths paths =
            backupPaths(request.companiesRoot, request.companyFolder, request.date);
        // The log is read back from the backup folder after the copy, so it names the tables found
        // there and not those that were meant to be saved.
        for (const std::string& table : tablesInBackup(paths.datedFolder))
            write(text(table));
        write(QStringLiteral("LISTO"));
        // Reached only when the copy and its listing succeeded; an exception above goes to the
        // catch block and leaves no audit line.
        bd_.audit().grababitacora("Respalda Informacion    " +
                                  paths.datedFolder.filename().string());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        ui::reportCurrentException(this);
    }
    // Runs after a failure too, so the list shows what is on disk whatever the outcome.
    refreshList();
    if (services_.printControl)
        services_.printControl();
}

void Tformrespalda::recupera() {
    if (!users::aloneOnSharedData(bd_.session(), this))
        return;
    Memo->clear();
    const common::ProgramState& state = bd_.state();
    // With nothing selected the name stays empty and is refused below. Otherwise the brackets
    // added by refreshList are taken off: "[abc]" has 5 characters, so mid(1, 3) gives "abc".
    QString chosen = filelista->currentItem() ? filelista->currentItem()->text() : QString();
    if (chosen.startsWith('[') && chosen.endsWith(']'))
        chosen = chosen.mid(1, chosen.size() - 2);
    // Only a name of the list: a name with separators would leave the backup root.
    const std::string name = chosen.toStdString();
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." ||
        name == "..") {
        ui::showInformation(this, QString::fromUtf8(kNoBackupToRestore));
        return;
    }
    const BackupPaths paths = backupPaths(state.companiesRoot, state.companyFolder(), bd_.today());
    // Asked after the name check, so the user confirms only a restore that has a source. Declining
    // leaves the company untouched and open.
    if (!ui::confirmOkNo(this, QString::fromUtf8(kRestoreQuestion))) {
        ui::showInformation(this, QString::fromUtf8(kRestoreDeclined));
        return;
    }
    const RestoreRequest request{state.companiesRoot,
                                 state.companyFolder(),
                                 paths.companyBackups / name,
                                 maintenance_.settings(),
                                 {},
                                 {},
                                 {}};
    // These hooks let restoreCompany close the company's tables, open them again and add lines to
    // the memo without knowing this window. They capture this, and the call returns before the
    // window can go away.
    RestoreHooks hooks{[this] { bd_.closeCompany(); },
                       [this] { store::reopenCompanyTables(bd_, maintenance_); },
                       [this](const std::string& line) { write(text(line)); },
                       {}};
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        restoreCompany(bd_.session(), request, hooks);
        QApplication::restoreOverrideCursor();
        // The restored company may carry other parameters than those in memory, so they are read
        // again before the audit line is written. If the reload throws, the error is reported and
        // no audit line follows.
        if (services_.reloadParameters)
            services_.reloadParameters();
        bd_.audit().grababitacora("Recupera Informacion desde  " + name);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        ui::reportCurrentException(this);
    }
    refreshList();
    if (services_.printControl)
        services_.printControl();
}

} // namespace tesela::maintenance

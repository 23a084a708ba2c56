/*
 * Backs up a company to an archive, copies archives elsewhere, looks into them and restores them.
 * The lists on the first two pages show the same archive folder, and a chosen name leads through
 * chosenArchive to the file. Backup, inspection and restore hand their table lines to showResult,
 * which fills the third page and keeps a copy for printing. Backup and restore need the user to be
 * alone on the shared data; inspection and copying do not.
 */
#include "maintenance/windows/tformemail.h"

#include "common/config/parametros_ini.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "maintenance/archive_backup.h"
#include "maintenance/archive_listing.h"
#include "maintenance/company_backup.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/maintenance_ops/maintenance_steps.h"
#include "users/windows/tformverusuarios.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <fmt/format.h>

namespace tesela::maintenance {

namespace fs = std::filesystem;

namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Adding the button to the layout places it in the order of the calls. With autoDefault off, Enter
// in the name field does not press a button.
QPushButton* button(QLayout* layout, const QString& caption) {
    auto* push = new QPushButton(caption);
    push->setAutoDefault(false);
    layout->addWidget(push);
    return push;
}

// The archives of the folder, "*.ZIP" in any case, by name.
void listArchives(QListWidget* list, const fs::path& folder) {
    list->clear();
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        std::string lower = name;
        // Only the copy is lowered, so the list shows the name as it is on disk. The unsigned char
        // parameter matters: std::tolower is undefined for negative values, which accented bytes
        // can be.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (entry.is_regular_file(ec) && lower.ends_with(".zip"))
            names.push_back(name);
    }
    // Directory order is unspecified. Names that begin with a date like 20240131 and 20240201 come
    // out oldest first; capitals sort before small letters.
    std::sort(names.begin(), names.end());
    for (const auto& name : names)
        list->addItem(text(name));
}

// The hourglass for the length of a step, restored also on failure.
class WaitCursor {
public:
    // Qt stacks override cursors, so each one set has to be restored exactly once. That is why the
    // class cannot be copied.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// The references must outlive the dialog. result_ starts as an empty vector, so imprime has
// something to pass on even before any operation.
Tformemail::Tformemail(store::TBD& bd, store::TableMaintenance& maintenance,
                       common::LinePrinter& printer, Services services, QWidget* parent)
    : QDialog(parent), bd_(bd), maintenance_(maintenance), printer_(printer),
      services_(std::move(services)), result_(std::make_unique<std::vector<ArchiveLine>>()) {
    setObjectName("Tformemail");
    setWindowTitle(QStringLiteral("Exporta Información"));
    // A cancelled folder dialog returns an empty string and so an empty path, which copiaFloppy
    // takes as giving up.
    if (!services_.chooseFolder)
        services_.chooseFolder = [](QWidget* owner) {
            return fs::path(QFileDialog::getExistingDirectory(owner).toStdString());
        };
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(text(bd_.state().company.Nombre)));
    heading->addStretch();
    heading->addWidget(new QLabel(text(common::dateToText(bd_.today()))));
    layout->addLayout(heading);

    pages_ = new QTabWidget;
    layout->addWidget(pages_, 1);

    auto* backupPage = new QWidget;
    auto* backupColumn = new QVBoxLayout(backupPage);
    editrespaldo = new QLineEdit;
    editrespaldo->setObjectName("editrespaldo");
    backupColumn->addWidget(editrespaldo);
    lbelcarpeta = new QLabel;
    backupColumn->addWidget(lbelcarpeta);
    listarespaldo = new QListWidget;
    backupColumn->addWidget(listarespaldo, 1);
    backupColumn->addWidget(new QLabel(QStringLiteral(
        "Se recomienda usar la fecha como nombre de respaldo (Ejemplo 2000/02/01)")));
    auto* backupButtons = new QHBoxLayout;
    auto* respaldaButton = button(backupButtons, QStringLiteral("R&espalda"));
    auto* floppyButton = button(backupButtons, QStringLiteral("Copia a &floppy disk 1.4"));
    auto* updateButton = button(backupButtons, QStringLiteral("&UpDate"));
    backupColumn->addLayout(backupButtons);
    pages_->addTab(backupPage, QStringLiteral("&A Respaldo"));

    auto* restorePage = new QWidget;
    auto* restoreColumn = new QVBoxLayout(restorePage);
    listarecupera = new QListWidget;
    restoreColumn->addWidget(listarecupera, 1);
    restoreColumn->addWidget(new QLabel(
        QStringLiteral("Descomprima para revisar el contenido, luego Recupere Respaldo")));
    auto* restoreButtons = new QHBoxLayout;
    auto* descomprimeButton = button(restoreButtons, QStringLiteral("&Descomprime"));
    auto* recuperaButton = button(restoreButtons, QStringLiteral("Re&cupera Respaldo"));
    auto* updateButton2 = button(restoreButtons, QStringLiteral("&UpDate"));
    restoreColumn->addLayout(restoreButtons);
    pages_->addTab(restorePage, QStringLiteral("&Recupera Respaldo"));

    auto* resultPage = new QWidget;
    auto* resultColumn = new QVBoxLayout(resultPage);
    // Three columns and no rows; the headings are set by showResult, as the first one depends on
    // the operation.
    gridresultado = new QTableWidget(0, 3);
    gridresultado->setObjectName("gridresultado");
    gridresultado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridresultado->horizontalHeader()->setStretchLastSection(true);
    resultColumn->addWidget(gridresultado, 1);
    auto* imprimeButton = button(resultColumn, QStringLiteral("&Imprime"));
    pages_->addTab(resultPage, QStringLiteral("Resultado Operación"));

    auto* bottom = new QHBoxLayout;
    lbelstatus = new QLabel;
    bottom->addWidget(lbelstatus, 1);
    auto* saleButton = button(bottom, QStringLiteral("&Sale"));
    layout->addLayout(bottom);

    connect(respaldaButton, &QPushButton::clicked, this, &Tformemail::respalda);
    connect(floppyButton, &QPushButton::clicked, this, &Tformemail::copiaFloppy);
    connect(updateButton, &QPushButton::clicked, this, &Tformemail::update);
    // Both pages have their own button for the same refresh, which fills both lists.
    connect(updateButton2, &QPushButton::clicked, this, &Tformemail::update);
    connect(descomprimeButton, &QPushButton::clicked, this, &Tformemail::descomprime);
    connect(recuperaButton, &QPushButton::clicked, this, &Tformemail::recupera);
    connect(imprimeButton, &QPushButton::clicked, this, &Tformemail::imprime);
    connect(saleButton, &QPushButton::clicked, this, &QDialog::accept);
}

Tformemail::~Tformemail() = default;

void Tformemail::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Skipping them keeps a name the user has typed and the chosen archive.
    if (event->spontaneous())
        return;
    const db::Date today = bd_.today();
    // Proposes today's date as the backup name, padded with zeros: 1 February 2024 gives 20240201.
    editrespaldo->setText(
        text(fmt::format("{:04d}{:02d}{:02d}", today.year, today.month, today.day)));
    update();
}

// Worked out anew on each call from the current program state, so it follows the company that is
// open at that moment.
fs::path Tformemail::archiveFolder() const {
    const common::ProgramState& state = bd_.state();
    return backupPaths(state.companiesRoot, state.companyFolder(), bd_.today()).companyBackups;
}

fs::path Tformemail::chosenArchive(QListWidget* list) const {
    const QListWidgetItem* item = list->currentItem();
    // An empty path stands for no selection; the callers test for it and leave without a message.
    if (!item)
        return {};
    // Only names of the list, which are plain file names of the archive folder.
    return archivePathOf(archiveFolder(), item->text().toStdString());
}

bool Tformemail::stockMode() const {
    // Read from the installation's parameters on each call, so backup and restore use the setting
    // as it stands when they run.
    return common::ParametrosIni(bd_.state().dataRoot).readInstallation().stockFilesHandled();
}

// This name hides QWidget::update inside the class, so a call here refills the lists and does not
// repaint. Clearing the lists also drops the current selection.
void Tformemail::update() {
    lbelcarpeta->setText(QStringLiteral("El Directorio de Respaldo es ") +
                         text(archiveFolder().string()));
    listArchives(listarespaldo, archiveFolder());
    listArchives(listarecupera, archiveFolder());
}

void Tformemail::showResult(const QString& heading, const std::vector<ArchiveLine>& lines) {
    *result_ = lines;
    // The headings are set each time because the first column is named after the operation that
    // produced the lines.
    gridresultado->setHorizontalHeaderLabels(
        {heading, QStringLiteral("Año "), QStringLiteral("Cantidad de Registros ")});
    // Rows beyond the new count are removed here, and setItem replaces and deletes the items left
    // in the others, so nothing of an earlier result remains.
    gridresultado->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        const ArchiveLine& line = lines[static_cast<std::size_t>(row)];
        gridresultado->setItem(row, 0, new QTableWidgetItem(text(line.table)));
        // A year of 0 means the line has none and leaves the cell blank; 2023 is shown as "2023".
        gridresultado->setItem(
            row, 1, new QTableWidgetItem(line.year ? QString::number(line.year) : QString()));
        gridresultado->setItem(row, 2, new QTableWidgetItem(QString::number(line.rows)));
    }
    // Index 2 is the result page, the third tab added in the constructor; a new page before it
    // would shift this number.
    pages_->setCurrentIndex(2);
}

void Tformemail::respalda() {
    if (!users::aloneOnSharedData(bd_.session(), this))
        return;
    const common::ProgramState& state = bd_.state();
    try {
        // Declared inside the try block, so the normal cursor is back before the handler opens the
        // error box.
        WaitCursor wait;
        lbelstatus->setText(QStringLiteral("Copiando a directorio de Respaldo"));
        const ArchiveResult result =
            writeArchive(bd_.session(), {state.companiesRoot, state.companyFolder(),
                                         editrespaldo->text().toStdString(), stockMode(),
                                         maintenance_.settings().sharedUsers});
        showResult(QStringLiteral("Archivo a Respaldar"), result.lines);
        // The title is fixed with the name used for this backup, so typing another name afterwards
        // does not change the printed listing.
        listingTitle_ = text(archiveListingTitle(editrespaldo->text().toStdString(), false));
        lbelstatus->setText(QStringLiteral("Listo"));
        bd_.audit().grababitacora("Respalda Informacion    " + common::dateToText(bd_.today()));
    } catch (...) {
        lbelstatus->clear();
        ui::reportCurrentException(this);
    }
    // Refreshes the lists after success and failure alike, since the folder may have changed in
    // both cases.
    update();
}

void Tformemail::copiaFloppy() {
    try {
        const fs::path archive = chosenArchive(listarespaldo);
        if (archive.empty())
            return;
        const fs::path folder = services_.chooseFolder(this);
        if (folder.empty())
            return;
        const fs::path target = folder / archive.filename();
        // The question has to come before the copy, because overwrite_existing replaces the file
        // without asking. The copy keeps the archive's file name in the chosen folder.
        if (fs::exists(target) &&
            !ui::confirmOkCancel(
                this, QStringLiteral("Ya existe %1. ¿Lo reemplaza?").arg(text(target.string()))))
            return;
        fs::copy_file(archive, target, fs::copy_options::overwrite_existing);
        lbelstatus->setText(QStringLiteral("Listo"));
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

// The archive checked whole in a folder of its own and its contents shown; nothing changes.
void Tformemail::descomprime() {
    try {
        const fs::path archive = chosenArchive(listarecupera);
        if (archive.empty())
            return;
        WaitCursor wait;
        // The folder is named after the archive, so 20240201.zip unpacks to .revision-20240201
        // beside it. As a directory it does not show up in the archive lists.
        const fs::path folder = archiveFolder() / (".revision-" + archive.stem().string());
        // Leftovers of an inspection that was cut short would mix with the new contents, so the
        // folder is emptied first.
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::vector<ArchiveLine> lines;
        try {
            unpackArchive(archive, folder);
            lines = archiveLines(folder / kArchiveDatabaseEntry);
        } catch (...) {
            // Removes the unpacked files on failure too, then passes the exception to the outer
            // handler, which shows it.
            fs::remove_all(folder);
            throw;
        }
        // The lines are in memory by now, so the folder can go before they are shown.
        fs::remove_all(folder);
        showResult(QStringLiteral("Archivo a Recuperar"), lines);
        lbelstatus->setText(QStringLiteral("Listo"));
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

void Tformemail::recupera() {
    if (!users::aloneOnSharedData(bd_.session(), this))
        return;
    fs::path archive;
    // Choosing has its own handler, so an error here ends the method before the question is asked.
    try {
        archive = chosenArchive(listarecupera);
    } catch (...) {
        ui::reportCurrentException(this);
        return;
    }
    if (archive.empty())
        return;
    // Asked before the wait cursor is set and before anything is closed, so declining leaves the
    // company open and unchanged.
    if (!ui::confirmOkNo(this, QString::fromUtf8(kRestoreQuestion))) {
        ui::showInformation(this, QString::fromUtf8(kRestoreDeclined));
        return;
    }
    const common::ProgramState& state = bd_.state();
    try {
        WaitCursor wait;
        // Closing and reopening the company are passed as callbacks, which leaves their timing to
        // restoreArchive. The maintenance settings go along so that it works with the same ones as
        // the rest of the program.
        const RestoreReport report =
            restoreArchive(bd_.session(),
                           {state.companiesRoot,
                            state.companyFolder(),
                            archive,
                            stockMode(),
                            maintenance_.settings(),
                            {}},
                           {[this] { bd_.closeCompany(); },
                            [this] { store::reopenCompanyTables(bd_, maintenance_); },
                            {},
                            {}});
        std::vector<ArchiveLine> lines;
        // Tables the backup did not contain are left out: a report of three tables with one
        // missing from the backup gives two lines. The 0 leaves the year column blank.
        for (const RestoredTable& table : report.tables)
            if (table.inBackup)
                lines.push_back({table.name, 0, table.rows});
        showResult(QStringLiteral("Archivo a Recuperar"), lines);
        listingTitle_ = text(archiveListingTitle(archive.filename().string(), true));
        // The restored tables may hold other company parameters than those in memory, so they are
        // read again. The callback is optional, hence the test.
        if (services_.reloadParameters)
            services_.reloadParameters();
        bd_.audit().grababitacora("Recupera Informacion desde  " + archiveFolder().string());
        lbelstatus->setText(QStringLiteral("Listo"));
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

void Tformemail::imprime() {
    try {
        // Until a backup or restore has set a title, one is built from the name now in the edit
        // field.
        const QString title =
            listingTitle_.isEmpty()
                ? text(archiveListingTitle(editrespaldo->text().toStdString(), false))
                : listingTitle_;
        printArchiveResult(printer_, title.toStdString(), *result_);
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

} // namespace tesela::maintenance

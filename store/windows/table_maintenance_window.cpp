/*
 * Runs table maintenance from one dialog: erasing, verifying, re-indexing, browsing, counting
 * records and creating an accounting year. The check boxes are the shared state and work both
 * ways: the user ticks tables to act on, and the code overwrites the ticks to show which tables
 * are missing or did not open. A button's handler reads the ticks or the year, checks the
 * supervisor right where it matters, hands the work to the maintenance functions and reports
 * exceptions on screen. Showing the window resets ticks, year and progress, so a selection lasts
 * for one visit.
 */
#include "store/windows/table_maintenance_window.h"

#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "platform/ui/engine.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/catalog/record_control.h"
#include "store/catalog/table_catalog.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/maintenance_ops/maintenance_steps.h"
#include "store/maintenance_ops/record_control_listing.h"
#include "store/maintenance_ops/reindex.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>
#include <vector>

namespace tesela::store {

namespace {

// Ties a table to its check box. The caption and the group title are not kept here:
// buildCheckBoxes takes them from tableSpec.
struct BoxName {
    TableId table;
    const char* objectName;
};

// The check boxes of each group, in the order the window shows them.
const std::vector<std::vector<BoxName>>& boxesByGroup() {
    using enum TableId;
    // Built on the first call and kept, so the returned reference stays valid. A group must not be
    // empty, because its title is read from its first entry. A table must appear once: a second
    // entry would replace the first box in boxes_, and ticking the first would then do nothing.
    static const std::vector<std::vector<BoxName>> groups = {
        {{Analisis, "btonanalisis"},
         {TabAuxiliares, "btonauxiliares"},
         {bitacora, "btonbitacora"},
         {ItConttr, "btonitconttr"},
         {tranalisis, "btonTrAnalisis"},
         {Itemgasto, "btonitemgastos"}},
        {{tabProveedores, "btonproveedores"},
         {facCompras, "btoncompras"},
         {facComprasIt, "btondetcompras"}},
        {{tabClientes, "btonclientes"},
         {FacVentas, "btonventas"},
         {facVentasIt, "btondetventas"},
         {BolVentas, "btonbolventas"},
         {BolVentasIt, "btondetbolventas"}},
        {{comc, "btoncomprobantes"},
         {cenc, "btonccostos"},
         {ctas, "btoncuentas"},
         {comd, "btondetcomprobantes"},
         {cuentasagrupadas, "btoncuentasagrupadas"}},
        {{Empresas, "btonempresas"}, {Usuarios, "btonusuarios"}},
        {{TabHonorarios, "btonhonorarios"},
         {bolhonorarios, "btonbolhonorarios"},
         {bolhonorariosit, "btondetbolhonorarios"}},
        {{presupuestos, "btonpresupuestos"}, {activofijo, "btonactivofijo"}},
    };
    return groups;
}

constexpr int kGroupColumns = 4;
constexpr int kFirstYear = 1900; // the span of years the record control searches
constexpr int kLastYear = 2199;

// The length is passed explicitly because a string_view need not end in a null character.
QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The old message boxes broke lines at carriage returns.
QString shownText(const char* message) {
    return QString::fromUtf8(message).replace('\r', '\n');
}

} // namespace

// The supervisor right is taken once, here. The buttons stay enabled without it; borra and
// reindexa test it when clicked. No table is touched until the window is shown or a method is
// called.
Tformcreabase::Tformcreabase(TBD& bd, TableMaintenance& maintenance, common::LinePrinter& printer,
                             bool supervisor, QWidget* parent)
    : QDialog(parent), bd_(bd), maintenance_(maintenance), printer_(printer),
      supervisor_(supervisor) {
    setObjectName("formcreabase");
    setWindowTitle(QStringLiteral("Recontruye Tablas"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* ejecuta = new QLabel(QStringLiteral("Ejecuta sobre las tablas con tilde"));
    ejecuta->setObjectName("lbelejecuta");
    auto* cuidado = new QLabel(QStringLiteral("CUIDADO. Borrará todo el contenido de las tablas "
                                              "con tilde"));
    cuidado->setObjectName("lbelcuidado");
    cuidado->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));

    progress_ = new QProgressBar;
    progress_->setObjectName("progreso");
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->hide(); // shown while tables are re-indexed
    memo_ = new QPlainTextEdit;
    memo_->setObjectName("memo");
    memo_->setReadOnly(true);
    memo_->hide();
    statusBar_ = new QStatusBar;
    statusBar_->setObjectName("statusbar");
    statusBar_->setSizeGripEnabled(false);

    auto* body = new QHBoxLayout;
    body->addWidget(buildCheckBoxes(), 1);
    body->addWidget(buildButtons());

    // Installing the layout on the dialog makes it the Qt parent of the widgets created above
    // without one, so they are destroyed with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ejecuta);
    layout->addWidget(cuidado);
    layout->addLayout(body, 1);
    layout->addWidget(memo_);
    layout->addWidget(progress_);
    layout->addWidget(statusBar_);
}

Tformcreabase::~Tformcreabase() = default;

QWidget* Tformcreabase::buildCheckBoxes() {
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    int position = 0;
    for (const auto& group : boxesByGroup()) {
        // The group title comes from the first table's spec, so tables listed together should
        // share the same group there.
        auto* box = new QGroupBox(text(tableSpec(group.front().table).group));
        auto* column = new QVBoxLayout(box);
        for (const BoxName& entry : group) {
            auto* check = new QCheckBox(text(tableSpec(entry.table).caption));
            check->setObjectName(entry.objectName);
            column->addWidget(check);
            // Tick reading and writing go through this map, so a box left out of it would be
            // ignored by the buttons. The pointer does not own the box.
            boxes_[entry.table] = check;
        }
        column->addStretch();
        // Fills rows from the left: with 4 columns, position 3 ends row 0 and position 5 lands in
        // row 1, column 1.
        grid->addWidget(box, position / kGroupColumns, position % kGroupColumns);
        ++position;
    }
    return area;
}

QPushButton* Tformcreabase::addButton(QVBoxLayout* column, const char* name,
                                      const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in the year box
    // could click one of them, even "&Borra".
    button->setAutoDefault(false);
    column->addWidget(button);
    return button;
}

QWidget* Tformcreabase::buildButtons() {
    auto* area = new QWidget;
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);

    btonborra = addButton(column, "btonborra", QStringLiteral("&Borra"));
    btonborra->setToolTip(QStringLiteral("Botón para eliminar todo el contenido de las tablas "
                                         "con Tilde"));
    btonverifica = addButton(column, "btonverifica", QStringLiteral("&Verifica"));
    btonreindexa = addButton(column, "btonreindexa", QStringLiteral("&Re Indexa"));
    btonnavega = addButton(column, "btonnavega", QStringLiteral("&Navega"));
    btonimprime = addButton(column, "btonimprime", QStringLiteral("Imprime Control"));

    auto* yearRow = new QHBoxLayout;
    auto* yearLabel = new QLabel(QStringLiteral("Año"));
    editano = new QSpinBox;
    editano->setObjectName("editano");
    // The spin box clamps to this range, so creaAno cannot pass a year outside it, and a process
    // year of 1899 would be shown as 1900.
    editano->setRange(kFirstYear, kLastYear);
    editano->setGroupSeparatorShown(false);
    yearLabel->setBuddy(editano);
    yearRow->addWidget(yearLabel);
    yearRow->addWidget(editano, 1);
    column->addLayout(yearRow);
    btoncreaano = addButton(column, "btoncreaano", QStringLiteral("Crea Año"));
    btoncreaano->setToolTip(QStringLiteral("Crea año contable. Sólo si no existe"));

    // Starts empty. Its place in the column is fixed now, so buttons added to it later appear
    // between the year controls and "&Sale".
    repairButtons_ = new QVBoxLayout;
    repairButtons_->setContentsMargins(0, 0, 0, 0);
    column->addSpacing(8);
    column->addLayout(repairButtons_);
    column->addStretch();
    btonsale = addButton(column, "btonsale", QStringLiteral("&Sale"));

    connect(btonborra, &QPushButton::clicked, this, &Tformcreabase::borra);
    connect(btonverifica, &QPushButton::clicked, this, &Tformcreabase::verifica);
    connect(btonreindexa, &QPushButton::clicked, this, &Tformcreabase::reindexa);
    connect(btonnavega, &QPushButton::clicked, this, &Tformcreabase::navega);
    connect(btonimprime, &QPushButton::clicked, this, &Tformcreabase::imprimeControl);
    connect(btoncreaano, &QPushButton::clicked, this, &Tformcreabase::creaAno);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::accept);
    return area;
}

void Tformcreabase::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimized window.
    // Skipping them keeps the user's ticks and year.
    if (event->spontaneous())
        return;
    try {
        // A failure here is reported and the controls below are still reset.
        prepareDatasetsForMaintenance(bd_);
    } catch (...) {
        ui::reportCurrentException(this);
    }
    memo_->hide();
    progress_->hide();
    progress_->setValue(0);
    editano->setValue(bd_.state().process.year());
    // Ticks left from an earlier visit would make "&Borra" empty tables nobody chose now.
    tickMissingTables();
}

void Tformcreabase::openCompanyTables() {
    // Replaces whatever the user had ticked with the tables that did not open.
    setTicked(reopenCompanyTables(bd_, maintenance_));
}

bool Tformcreabase::hasMissingTables() const {
    // Reads the ticks, not the database, so the answer is meaningful right after openCompanyTables
    // or tickMissingTables; a box ticked by hand counts too.
    return !tickedTables().empty();
}

// The set is ordered by TableId value, not by creation order, which is why navega walks
// tickedCreationOrder instead.
std::set<TableId> Tformcreabase::tickedTables() const {
    std::set<TableId> ticked;
    for (const auto& [table, box] : boxes_)
        if (box->isChecked())
            ticked.insert(table);
    return ticked;
}

// Sets the whole selection: boxes outside the set are cleared. A table in the set that has no box
// is dropped silently, and so is not counted by verifica.
void Tformcreabase::setTicked(const std::set<TableId>& tables) {
    for (const auto& [table, box] : boxes_)
        box->setChecked(tables.contains(table));
}

QCheckBox* Tformcreabase::checkBox(TableId table) const {
    const auto found = boxes_.find(table);
    // Null for a table that has no box, so callers must test the result.
    return found == boxes_.end() ? nullptr : found->second;
}

void Tformcreabase::tickMissingTables() {
    setTicked(maintenance_.missingTables());
}

std::set<TableId> Tformcreabase::tickedOrSay() {
    // An empty result means the user has already been told; the caller just returns.
    std::set<TableId> ticked = tickedTables();
    if (ticked.empty())
        ui::showInformation(this, QString::fromUtf8(kNothingTicked));
    return ticked;
}

// Excluded input is held back, not discarded: clicks made during a long step are delivered once
// the normal event loop runs again.
void Tformcreabase::showStatus(const QString& message) {
    statusBar_->showMessage(message);
    // Long steps run inline: let the status bar repaint, but take no clicks meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tformcreabase::borra() {
    // Tested before the ticks, so a user without the right gets this warning even with nothing
    // ticked.
    if (!supervisor_) {
        ui::showWarning(this, QString::fromUtf8(kOnlySupervisorDeletes));
        return;
    }
    const std::set<TableId> ticked = tickedOrSay();
    // With nothing ticked the question is not asked, and Cancel leaves before any table is
    // touched.
    if (ticked.empty() || !ui::confirmOkCancel(this, shownText(kDeleteQuestion)))
        return;
    try {
        showStatus(QStringLiteral("Creando tablas..."));
        // The returned set replaces the user's ticks.
        setTicked(recreateTickedTables(bd_, maintenance_, ticked));
        showStatus(QStringLiteral("Tablas creadas"));
    } catch (...) {
        // Otherwise "Creando tablas..." would stay on display after the failure. The ticks are
        // then read afresh, since the work may have stopped part way.
        statusBar_->clearMessage();
        tickMissingTables();
        ui::reportCurrentException(this);
    }
}

void Tformcreabase::verifica() {
    openCompanyTables();
    // openCompanyTables has just rewritten the ticks, so this counts failures, not choices: two
    // tables that fail give "Tablas que no abren: 2".
    const std::size_t missing = tickedTables().size();
    showStatus(missing == 0
                   ? QStringLiteral("Todas las tablas abren correctamente")
                   : QStringLiteral("Tablas que no abren: %1 (marcadas con tilde)").arg(missing));
}

void Tformcreabase::reindexa() {
    if (!supervisor_) {
        ui::showWarning(this, QString::fromUtf8(kOnlySupervisorReindexes));
        return;
    }
    const std::set<TableId> ticked = tickedOrSay();
    if (ticked.empty())
        return;
    // One step per ticked table: with 3 ticked the bar runs from 0 to 3. It stays visible after
    // the run, until the window is next shown.
    progress_->setRange(0, static_cast<int>(ticked.size()));
    progress_->setValue(0);
    progress_->show();
    // The callbacks keep the window current during the run. A failure passed to the second one is
    // shown without throwing, so it does not itself end the run; an exception does, and is
    // reported below.
    ReindexListener listener{
        [this](const std::string& status) { showStatus(QString::fromStdString(status)); },
        [this](const ReindexFailure& failure) {
            ui::showError(
                this, QString::fromStdString(reindexFailureMessage(failure.table, failure.reason)));
        },
        [this] {
            progress_->setValue(progress_->value() + 1);
        }};
    try {
        reindexTickedTables(bd_, maintenance_, ticked, listener);
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

void Tformcreabase::navega() {
    const std::set<TableId> ticked = tickedOrSay();
    if (ticked.empty())
        return;
    // Browses a single table, the first ticked one in creation order. With two ticked, the later
    // one is ignored.
    for (TableId id : tickedCreationOrder()) {
        if (!ticked.contains(id))
            continue;
        db::Table* dataSet = bd_.datasetOf(id);
        // browse_ is an optional callback, and calling it unset would throw, so both it and the
        // dataset are tested first.
        if (dataSet == nullptr || !browse_) {
            ui::showError(
                this,
                QStringLiteral("No se puede navegar la tabla %1").arg(text(tableSpec(id).caption)));
            return;
        }
        try {
            browse_(*dataSet, text(tableSpec(id).caption));
        } catch (...) {
            ui::reportCurrentException(this);
        }
        // Leaves after the first match, also when browsing it failed.
        return;
    }
}

void Tformcreabase::imprimeControl() {
    try {
        showStatus(QStringLiteral("Contando registros..."));
        // The counts are complete before printing starts, so a failure while counting prints
        // nothing.
        const std::vector<RecordCount> counts =
            recordControl(bd_.session(), maintenance_.settings().sharedUsers);
        statusBar_->clearMessage();
        printRecordControl(printer_, {common::dateToText(bd_.today()), bd_.state().company.Nombre},
                           counts);
    } catch (...) {
        statusBar_->clearMessage();
        ui::reportCurrentException(this);
    }
}

void Tformcreabase::creaAno() {
    const int year = editano->value();
    try {
        const std::string message = createAccountingYear(bd_, maintenance_, year);
        // Refreshed before the message box opens, so the ticks behind it are already current.
        tickMissingTables();
        ui::showInformation(this, QString::fromStdString(message));
    } catch (...) {
        // The year's creation may have failed part way, so the ticks are re-read here as well.
        tickMissingTables();
        ui::reportCurrentException(this);
    }
}

} // namespace tesela::store

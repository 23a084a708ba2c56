/*
 * Provides the common frame of the query windows: a header, a grid, a side panel with title, date
 * range and actions, and the printing, export and spreadsheet import behind them. Derived windows
 * fill the header area, may put another dataset behind the grid and override the actions. Printing
 * therefore asks the grid for its current dataset instead of using the members directly. Actions
 * run through guarded, and printing also through walkGridDataSet, which prepares the dataset
 * before its rows are read.
 */
#include "output/query_windows/tformquery.h"

#include "common/printing/line_printer.h"
#include "output/query/query_messages.h"
#include "output/query_windows/grid_columns.h"
#include "output/query_windows/import_result_window.h"
#include "output/windows/grid_export.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/dataset_walk.h"
#include "platform/ui/engine.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::output {

namespace {

QDate qdateOf(const db::Date& date) {
    return date.valid() ? QDate(date.year, date.month, date.day) : QDate();
}

// Buttons in a dialog are auto-default in Qt; without this, Enter in the title field could press
// one of them.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// An invalid date is not passed on, so the control keeps Qt's own starting date instead.
QDateEdit* dateEdit(const QString& name, const db::Date& date, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    if (date.valid())
        edit->setDate(qdateOf(date));
    return edit;
}

} // namespace

// services is moved into services_ first, and the datasets are built from services_, whose session
// must not be null. tabla_ starts with an empty name, which importFromSpreadsheet takes as "no
// table here". buildControls has to run before the last line because it creates the grid.
Tformquery::Tformquery(QueryWindowServices services, QWidget* parent)
    : forms::Tformform(parent), services_(std::move(services)),
      query_(std::make_unique<db::Query>(*services_.session, services_.companyDatabase)),
      tabla_(std::make_unique<db::Table>(*services_.session, services_.companyDatabase,
                                         std::string{})) {
    setObjectName(QStringLiteral("formquery"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    query_->name = "QQuery";
    tabla_->name = "Tabla";
    dsQuery_ = new ui::DataSource(query_.get(), this);
    dsTabla_ = new ui::DataSource(tabla_.get(), this);
    buildControls();
    grid->setDataSource(dsTabla_);
}

Tformquery::~Tformquery() {
    // The grid lets go of its rows before the datasets behind them go.
    grid->setDataSource(nullptr);
}

void Tformquery::buildControls() {
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("pnelheader"));
    header->setFrameShape(QFrame::StyledPanel);
    // Left empty here for derived windows. It takes all the spare width, with "Sale" at its right.
    headerArea_ = new QVBoxLayout;
    btonsale = button(QStringLiteral("&Sale"), QStringLiteral("btonsale"), header);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->addLayout(headerArea_, 1);
    headerLayout->addWidget(btonsale, 0, Qt::AlignTop);
    connect(btonsale, &QPushButton::clicked, this, &QDialog::close);

    auto* side = new QFrame(this);
    side->setObjectName(QStringLiteral("pnelside"));
    side->setFrameShape(QFrame::StyledPanel);
    side->setFixedWidth(210);
    sideLayout_ = new QVBoxLayout(side);
    auto* titleLabel = new QLabel(QStringLiteral("Título"), side);
    Edit1 = new QLineEdit(side);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    titleLabel->setBuddy(Edit1);
    btonplanilla = button(QStringLiteral("&A planilla"), QStringLiteral("btonplanilla"), side);
    btonimprime = button(QStringLiteral("Imprime"), QStringLiteral("btonimprime"), side);
    grupoRango = new QGroupBox(QStringLiteral("Rango"), side);
    grupoRango->setObjectName(QStringLiteral("grupoRango"));
    editdesde = dateEdit(QStringLiteral("editdesde"), services_.monthFirstDay, grupoRango);
    edithasta = dateEdit(QStringLiteral("edithasta"), services_.monthLastDay, grupoRango);
    auto* range = new QFormLayout(grupoRango);
    range->addRow(QStringLiteral("Desde"), editdesde);
    range->addRow(QStringLiteral("Hasta"), edithasta);
    cboxlandscape = new QCheckBox(QStringLiteral("Landscape"), side);
    cboxlandscape->setObjectName(QStringLiteral("cboxlandscape"));
    btonexcel = button(QStringLiteral("Desde Excel"), QStringLiteral("btonexcel"), side);
    btoningresa = button(QStringLiteral("Ingresa"), QStringLiteral("btoningresa"), side);
    btonmodifica = button(QStringLiteral("Modifica"), QStringLiteral("btonmodifica"), side);
    btonelimina = button(QStringLiteral("Elimina"), QStringLiteral("btonelimina"), side);
    sideLayout_->addWidget(titleLabel);
    sideLayout_->addWidget(Edit1);
    sideLayout_->addWidget(btonplanilla);
    sideLayout_->addWidget(btonimprime);
    sideLayout_->addWidget(grupoRango);
    sideLayout_->addWidget(cboxlandscape);
    sideLayout_->addWidget(btonexcel);
    sideLayout_->addWidget(btoningresa);
    sideLayout_->addWidget(btonmodifica);
    sideLayout_->addWidget(btonelimina);
    sideLayout_->addStretch();

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setReadOnly(true);

    auto* body = new QHBoxLayout;
    body->addWidget(grid, 1);
    body->addWidget(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(body, 1);
    resize(900, 560);

    connect(btonplanilla, &QPushButton::clicked, this, &Tformquery::exportGrid);
    // printGrid, importFromSpreadsheet, modifica and elimina are virtual, so a derived window's
    // overrides answer these buttons without connecting them again.
    connect(btonimprime, &QPushButton::clicked, this, [this] { printGrid(); });
    connect(btonexcel, &QPushButton::clicked, this, [this] { importFromSpreadsheet(); });
    connect(btoningresa, &QPushButton::clicked, this, [this] { ingresa(); });
    connect(btonmodifica, &QPushButton::clicked, this, [this] { modifica(); });
    connect(btonelimina, &QPushButton::clicked, this, [this] { elimina(); });
}

ImportResultWindow* Tformquery::importResultWindow() const {
    return importResult_;
}

// The texts stay until the next call and are read when printGrid builds its request, so a window
// has to set them before printing.
void Tformquery::setListingSubtitles(std::string first, std::string second) {
    subtitle1_ = std::move(first);
    subtitle2_ = std::move(second);
}

// ActivationChange arrives both when the window gains and when it loses activation;
// isActiveWindow() keeps the first case. Coming back to the window thus replaces a title typed in
// Edit1 with the window's own.
void Tformquery::changeEvent(QEvent* event) {
    forms::Tformform::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Edit1->setText(windowTitle());
}

// Derived constructors set their window title after this class has built Edit1, so the title is
// copied when the window is shown.
void Tformquery::showEvent(QShowEvent* event) {
    forms::Tformform::showEvent(event);
    Edit1->setText(windowTitle());
}

db::DataSet* Tformquery::gridDataSet() const {
    return grid->dataModel().dataSet();
}

std::vector<query::GridPrintColumn> Tformquery::gridColumns() const {
    return shownGridColumns(*grid);
}

// The grid must have a dataset, since the pointer is used unchecked; callers test it first.
// checkBrowseMode comes before any movement through the rows. The quiet object lives only for the
// walk, and its destructor runs even if walk throws.
void Tformquery::walkGridDataSet(const std::function<void(db::DataSet&)>& walk) {
    db::DataSet& data = *gridDataSet();
    data.checkBrowseMode();
    if (ui::DataSetWalk::canWalk(data)) {
        ui::DataSetWalk quiet(data);
        walk(data);
    } else {
        walk(data);
    }
}

// Catches whatever the action throws, because Qt does not support exceptions leaving a slot. The
// rest of the action is skipped, so steps that must happen in any case need their own handling
// inside it.
void Tformquery::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

// The text is passed with its size because a string view promises no terminating zero.
void Tformquery::showNoRows() {
    ui::showInformation(this, QString::fromUtf8(query::kNoRowsToPrint.data(),
                                                static_cast<int>(query::kNoRowsToPrint.size())));
}

// The heading comes from Edit1, so the user can change it before printing. A missing or closed
// dataset, a null printer and a listing without rows all give the same message. outcome is filled
// in from inside the walk and starts as NoRows.
void Tformquery::printGrid() {
    guarded([this] {
        db::DataSet* data = gridDataSet();
        if (!data || !data->active() || !services_.printer) {
            showNoRows();
            return;
        }
        query::GridPrintRequest request;
        request.title = Edit1->text().toStdString();
        request.subtitle1 = subtitle1_;
        request.subtitle2 = subtitle2_;
        request.landscape = cboxlandscape->isChecked();
        request.columns = gridColumns();
        query::PrintOutcome outcome = query::PrintOutcome::NoRows;
        walkGridDataSet([&](db::DataSet& rows) {
            outcome = query::printGrid(*services_.printer, rows, request);
        });
        if (outcome == query::PrintOutcome::NoRows)
            showNoRows();
    });
}

void Tformquery::exportGrid() {
    guarded([this] { exportGridToSpreadsheet(this, *grid, "Planilla"); });
}

void Tformquery::importFromSpreadsheet() {
    guarded([this] {
        // Checked before the file is asked for, so the user does not choose a spreadsheet that has
        // nowhere to go. A window that keeps its table elsewhere has to override this method, as
        // Tformfiltrostabla does.
        if (tabla_->tableName().empty()) {
            ui::showInformation(this, QStringLiteral("Esta ventana no tiene una tabla donde "
                                                     "importar la planilla"));
            return;
        }
        auto sheet = readSpreadsheet(services_, this);
        if (!sheet)
            return;
        showImportResult(query::importSheet(*tabla_, *sheet));
    });
}

// A new report replaces the one before it, which is closed first. show() returns at once, so the
// report stays open beside the window while work goes on, and WA_DeleteOnClose frees it when the
// user closes it.
void Tformquery::showImportResult(const query::SheetImportResult& result) {
    if (importResult_)
        importResult_->close();
    importResult_ = new ImportResultWindow(query::importReportLines(result), this);
    importResult_->setAttribute(Qt::WA_DeleteOnClose);
    importResult_->show();
}

} // namespace tesela::output

#include "output/query_windows/tformfiltrostabla.h"

#include "common/core/user_error.h"
#include "output/query/query_messages.h"
#include "output/query/structure_listing.h"
#include "output/query/tool_access.h"
#include "output/query_windows/clickable_label.h"
#include "output/query_windows/tformfiltros.h"
#include "platform/db/connection.h"
#include "platform/db/folder_storage.h"
#include "platform/db/session.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/engine.h"
#include "platform/ui/message_boxes.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesela::output {

namespace {

// A string view carries its length and need not end in a zero byte, so the size is passed along
// instead of letting Qt look for a terminator.
QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Push buttons in a dialog are auto-default in Qt, so Enter typed in editcambio could press one of
// them. Switching that off keeps Enter from starting an action.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// simplified() trims the ends and turns each run of white space into one blank: "A = 1", a line
// break and "  AND B = 2" become "A = 1 AND B = 2".
std::string oneLine(const QString& text) {
    return text.simplified().toStdString();
}

} // namespace

// The parameter has already been moved into the base when tool_ is built, hence this->services(),
// which reads the base's copy. Its session is dereferenced and must not be null. dsQuery, which
// the base pointed at its own query, is redirected to the tool's. The controls must exist before
// enableForUser touches them.
Tformfiltrostabla::Tformfiltrostabla(QueryWindowServices services, QWidget* parent)
    : Tformquery(std::move(services), parent),
      tool_(std::make_unique<query::TableTool>(
          *this->services().session, this->services().companyDatabase, this->services().user)) {
    setObjectName(QStringLiteral("formfiltrostabla"));
    setWindowTitle(QStringLiteral("FILTROS"));
    dsTable1_ = new ui::DataSource(&tool_->table(), this);
    dsQuery()->setDataSet(&tool_->query());
    buildToolControls();
    enableForUser();
    showTable();
}

// tool_ is destroyed right after this body, before the base destructor runs and before Qt deletes
// the child widgets and data sources. The grid and both sources therefore let go of the tool's
// datasets here; otherwise they would still point at destroyed objects.
Tformfiltrostabla::~Tformfiltrostabla() {
    grid->setDataSource(nullptr);
    dsTable1_->setDataSet(nullptr);
    dsQuery()->setDataSet(nullptr);
}

void Tformfiltrostabla::buildToolControls() {
    QWidget* host = this;
    memofiltro = new QPlainTextEdit(host);
    memofiltro->setObjectName(QStringLiteral("memofiltro"));
    memofiltro->setFixedHeight(64);
    btonfiltro = button(QStringLiteral("FILTRO"), QStringLiteral("btonfiltro"), host);
    btontabla = button(QStringLiteral("Tabla"), QStringLiteral("btontabla"), host);
    btonestructura = button(QStringLiteral("Estructura"), QStringLiteral("btonestructura"), host);
    btonsql = button(QStringLiteral("SQL"), QStringLiteral("btonsql"), host);
    btonrefresca = button(QStringLiteral("Refresca filtro"), QStringLiteral("btonrefresca"), host);
    btoncopia = button(QStringLiteral("Copia"), QStringLiteral("btoncopia"), host);
    btoncopia2 = button(QStringLiteral("Copia 2"), QStringLiteral("btoncopia2"), host);
    btonimporta = button(QStringLiteral("Importa"), QStringLiteral("btonimporta"), host);

    auto* changePanel = new QFrame(host);
    changePanel->setObjectName(QStringLiteral("pnelcambio"));
    changePanel->setFrameShape(QFrame::StyledPanel);
    btoncambia = button(QStringLiteral("Cambia"), QStringLiteral("btoncambia"), changePanel);
    lbelvariable = new ClickableLabel(qtext(query::kPickHere), changePanel);
    lbelvariable->setObjectName(QStringLiteral("lbelvariable"));
    lbelvariable->setFrameShape(QFrame::Panel);
    lbelvariable->setFrameShadow(QFrame::Sunken);
    lbelvariable->setMinimumWidth(140);
    lbelvariable->setCursor(Qt::PointingHandCursor);
    editcambio = new QLineEdit(changePanel);
    editcambio->setObjectName(QStringLiteral("editcambio"));
    btoncorr = button(QStringLiteral("Corr."), QStringLiteral("btoncorr"), changePanel);
    btonbusca = button(QStringLiteral("Busca"), QStringLiteral("btonbusca"), changePanel);
    auto* changeLayout = new QHBoxLayout(changePanel);
    changeLayout->addWidget(btoncambia);
    changeLayout->addWidget(lbelvariable);
    changeLayout->addWidget(editcambio, 1);
    changeLayout->addWidget(btoncorr);
    changeLayout->addWidget(btonbusca);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btonfiltro, btontabla, btonestructura, btonsql, btonrefresca, btoncopia,
                           btoncopia2, btonimporta})
        buttons->addWidget(b);
    buttons->addStretch();
    // headerArea() is the layout the base leaves empty in its header for derived windows, so these
    // controls land above the grid and beside the "Sale" button.
    headerArea()->addWidget(memofiltro);
    headerArea()->addLayout(buttons);
    headerArea()->addWidget(changePanel);

    connect(btontabla, &QPushButton::clicked, this, &Tformfiltrostabla::tabla);
    connect(btonfiltro, &QPushButton::clicked, this, &Tformfiltrostabla::filtro);
    connect(btonrefresca, &QPushButton::clicked, this, &Tformfiltrostabla::refrescaFiltro);
    connect(lbelvariable, &ClickableLabel::clicked, this, &Tformfiltrostabla::pincheAqui);
    connect(btoncambia, &QPushButton::clicked, this, &Tformfiltrostabla::cambia);
    connect(btoncorr, &QPushButton::clicked, this, &Tformfiltrostabla::corr);
    connect(btonbusca, &QPushButton::clicked, this, &Tformfiltrostabla::busca);
    connect(btonestructura, &QPushButton::clicked, this, &Tformfiltrostabla::estructura);
    connect(btonsql, &QPushButton::clicked, this, &Tformfiltrostabla::sql);
    connect(btoncopia, &QPushButton::clicked, this, &Tformfiltrostabla::copia);
    connect(btoncopia2, &QPushButton::clicked, this, &Tformfiltrostabla::copia2);
    connect(btonimporta, &QPushButton::clicked, this, &Tformfiltrostabla::importa);
}

// Called once, from the constructor, so the state follows the user the tool was made with.
// Choosing a table, filtering, searching and the structure listing stay enabled for everyone.
void Tformfiltrostabla::enableForUser() {
    const bool supervisor = query::isSupervisor(tool_->user());
    for (QPushButton* b : {btonsql, btoncambia, btoncorr, btonelimina, btoncopia, btoncopia2,
                           btonimporta, btonmodifica, btonexcel})
        b->setEnabled(supervisor);
    btoningresa->setEnabled(false); // no action in this window
}

// Also the way back from an SQL result. Since it sets read-only on each call, it ends the editing
// that modifica allowed.
void Tformfiltrostabla::showTable() {
    grid->setReadOnly(true);
    if (grid->dataSource() != dsTable1_)
        grid->setDataSource(dsTable1_);
}

void Tformfiltrostabla::showQuery() {
    grid->setReadOnly(true);
    if (grid->dataSource() != dsQuery())
        grid->setDataSource(dsQuery());
}

// The placeholder text counts as "no field picked" and is returned as an empty name, so it never
// reaches the tool as if it were a field.
std::string Tformfiltrostabla::chosenFieldName() const {
    const QString name = lbelvariable->text();
    return name == qtext(query::kPickHere) ? std::string{} : name.toStdString();
}

bool Tformfiltrostabla::askYes(const std::string& question) {
    return ui::askYesNo(this, QString::fromStdString(question));
}

bool Tformfiltrostabla::askOk(const std::string& question) {
    return ui::confirmOkCancel(this, QString::fromStdString(question));
}

void Tformfiltrostabla::done() {
    ui::showInformation(this, qtext(query::kDone));
}

// The source is switched on again on both paths, and the exception is rethrown so that the
// enclosing guarded still reports it. Without the catch, a failed change would leave the grid
// switched off.
void Tformfiltrostabla::changingRows(const std::function<void()>& change) {
    showTable();
    dsTable1_->setEnabled(false);
    try {
        change();
    } catch (...) {
        dsTable1_->setEnabled(true);
        throw;
    }
    dsTable1_->setEnabled(true);
}

void Tformfiltrostabla::tabla() {
    guarded([this] {
        // The old table's filter and condition go before the list is offered, so cancelling the
        // choice leaves that table open but unfiltered, with an empty memo.
        if (tool_->hasTable()) {
            tool_->table().checkBrowseMode();
            tool_->table().setFiltered(false);
        }
        memofiltro->clear();
        auto chosen = chooseTable(services(), this, QStringLiteral("Tablas Disponibles"),
                                  tool_->availableTables(), tool_->tableName());
        if (!chosen)
            return;
        showTable();
        tool_->openTable(*chosen);
        // A field picked in the former table may not exist in this one, so the user has to pick
        // again.
        lbelvariable->setText(qtext(query::kPickHere));
    });
}

void Tformfiltrostabla::filtro() {
    guarded([this] {
        db::DataSet* data = gridDataSet();
        if (!data || !data->active())
            common::raiseUserError(std::string(query::kSelectTableFirst));
        // The builder works on whichever source the grid shows, the table or an SQL result. Its
        // lines replace the memo however the dialog was closed, since no result code is checked.
        Tformfiltros dialog(grid->dataSource(), this);
        if (runFilterDialog)
            runFilterDialog(dialog);
        else
            dialog.exec();
        QStringList lines;
        for (const auto& line : dialog.conditionLines())
            lines << QString::fromStdString(line);
        memofiltro->setPlainText(lines.join(QLatin1Char('\n')));
    });
}

// Takes the memo as it stands, including text typed by hand, and brings the table back first in
// case the grid shows an SQL result.
void Tformfiltrostabla::refrescaFiltro() {
    guarded([this] {
        showTable();
        tool_->refreshFilter(memofiltro->toPlainText().toStdString());
    });
}

// Uses the column of the grid's current cell, or column 0 when there is none. A column without a
// field leaves the label as it was.
void Tformfiltrostabla::pincheAqui() {
    const QModelIndex current = grid->currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    if (auto field = grid->dataModel().fieldAt(column))
        lbelvariable->setText(QString::fromStdString(field->name()));
}

// guarded has to be the outer call: changingRows first switches the source on again, then the
// error is reported over a working grid. Questions from the tool come through askYes while the
// source is still off.
void Tformfiltrostabla::cambia() {
    guarded([this] {
        changingRows([this] {
            tool_->changeField(chosenFieldName(), editcambio->text().toStdString(),
                               [this](const std::string& q) { return askYes(q); });
        });
    });
}

void Tformfiltrostabla::corr() {
    guarded([this] {
        changingRows([this] {
            tool_->numberRows(chosenFieldName(), editcambio->text().toStdString(),
                              [this](const std::string& q) { return askYes(q); });
        });
    });
}

// Unlike cambia and corr this does not go through changingRows, so the source stays enabled during
// the search.
void Tformfiltrostabla::busca() {
    guarded([this] {
        showTable();
        tool_->findValue(chosenFieldName(), editcambio->text().toStdString());
    });
}

void Tformfiltrostabla::elimina() {
    guarded([this] {
        changingRows(
            [this] { tool_->deleteShownRows([this](const std::string& q) { return askYes(q); }); });
    });
}

// The permission is checked before the grid opens for typing. setReadOnly(false) must follow
// showTable, which would otherwise lock the grid again.
void Tformfiltrostabla::modifica() {
    guarded([this] {
        tool_->requireModify();
        showTable();
        grid->setReadOnly(false);
    });
}

void Tformfiltrostabla::estructura() {
    guarded([this] {
        db::DataSet* data = gridDataSet();
        if (!data || !data->active())
            common::raiseUserError(std::string(query::kSelectTableFirst));
        if (!services().printer)
            return;
        // The listing follows the columns of the grid, in the grid's order, rather than the
        // dataset's own field list.
        std::vector<std::string> fields;
        for (const auto& column : gridColumns())
            fields.push_back(column.field);
        const std::string title =
            grid->dataSource() == dsTable1_ ? tool_->tableName() : std::string("Consulta SQL");
        query::PrintOutcome outcome = query::PrintOutcome::NoRows;
        walkGridDataSet([&](db::DataSet& rows) {
            outcome = query::printStructure(*services().printer, rows, title, fields);
        });
        if (outcome == query::PrintOutcome::NoRows)
            showNoRows();
    });
}

void Tformfiltrostabla::sql() {
    guarded([this] {
        // The grid lets go of its source while the statement runs, so it does not follow datasets
        // the tool may be working on. Each way out attaches a source again: the query for rows,
        // the table for anything else, including an error.
        grid->setDataSource(nullptr);
        try {
            query::SqlOutcome outcome = tool_->runSql(memofiltro->toPlainText().toStdString());
            if (outcome.hasRows) {
                showQuery();
                return;
            }
            showTable();
        } catch (...) {
            showTable();
            throw;
        }
        // Reached only by a statement that returned no rows; for the others the rows on screen are
        // the answer.
        done();
    });
}

// The condition in the memo is stored as the listing's subtitle before the base prints, because
// the base reads the subtitles while it builds its request.
void Tformfiltrostabla::printGrid() {
    setListingSubtitles(oneLine(memofiltro->toPlainText()));
    Tformquery::printGrid();
}

void Tformfiltrostabla::copia() {
    guarded([this] {
        // Permission and table are checked before the folder is asked for, so a refused request
        // opens no dialog. Cancelling the folder, or a false result from copyTo, ends without the
        // closing message.
        query::requireSupervisor(tool_->user(), query::ToolAction::Copy);
        tool_->requireTable();
        auto folder = chooseFolder(services(), this, QStringLiteral("Directorio temporal"),
                                   services().companiesRoot);
        if (!folder)
            return;
        if (tool_->copyTo(*folder, [this](const std::string& q) { return askOk(q); }))
            done();
    });
}

void Tformfiltrostabla::copia2() {
    guarded([this] {
        query::requireSupervisor(tool_->user(), query::ToolAction::Move);
        tool_->requireTable();
        auto folder = chooseFolder(services(), this, QStringLiteral("Directorio temporal"),
                                   services().companiesRoot);
        if (!folder)
            return;
        if (tool_->moveTo(*folder, [this](const std::string& q) { return askOk(q); })) {
            // After a successful move the picked field is dropped, as when another table is
            // opened.
            lbelvariable->setText(qtext(query::kPickHere));
            done();
        }
    });
}

void Tformfiltrostabla::importa() {
    guarded([this] {
        query::requireSupervisor(tool_->user(), query::ToolAction::Import);
        tool_->requireTable();
        auto folder = chooseFolder(services(), this, QStringLiteral("Directorio temporal"),
                                   services().companiesRoot);
        if (!folder)
            return;
        // Asking a folder for its tables must not leave a new, empty storage file in it.
        if (!db::folderHasStorage(*folder))
            common::raiseUserError("La carpeta " + folder->string() + " no tiene tablas");
        auto table =
            chooseTable(services(), this, QStringLiteral("Tablas Disponibles"),
                        services().session->tableNames(folder->string()), tool_->tableName());
        if (!table)
            return;
        showTable();
        tool_->importFrom({*folder, *table});
        done();
    });
}

// Replaces the base version, which would import into the base's own table; here the rows go to the
// tool's table, and the same result window reports them.
void Tformfiltrostabla::importFromSpreadsheet() {
    guarded([this] {
        query::requireSupervisor(tool_->user(), query::ToolAction::SheetImport);
        tool_->requireTable();
        auto sheet = readSpreadsheet(services(), this);
        if (!sheet)
            return;
        showTable();
        showImportResult(tool_->importSpreadsheet(*sheet));
    });
}

} // namespace tesela::output

/*
 * Shows the rows of one SQL statement in a read-only grid, where the statement comes from a
 * selection object that outlives the window. The "Compras", "Ventas" and "Tabla" controls change
 * that selection and then load it, while "Buscar" loads it as it stands. Each load goes through
 * run, which resets the query before opening it, and ordering by a column is simply another run
 * with different SQL. Errors from the slots end in guarded, which reports them.
 */
#include "output/query_windows/tformmuestratabla.h"

#include "common/core/user_error.h"
#include "output/query/grid_print.h"
#include "output/query/query_messages.h"
#include "output/query/tool_access.h"
#include "output/query_windows/grid_columns.h"
#include "platform/db/session.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/data_source.h"
#include "platform/ui/dataset_walk.h"
#include "platform/ui/engine.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tesela::output {

namespace {

// Turning auto-default off keeps Enter in the dialog from pressing a button that the user did not
// choose.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// selection is kept by reference and must outlive the window. services is moved first, so the
// query is built from services_, whose session must not be null. A table name left by an earlier
// viewer is shown in the label, but no rows are loaded until the user asks for them.
Tformmuestratabla::Tformmuestratabla(QueryWindowServices services,
                                     query::ViewerSelection& selection, QWidget* parent)
    : forms::Tformform(parent), services_(std::move(services)), selection_(selection),
      query_(std::make_unique<db::Query>(*services_.session, services_.companyDatabase)) {
    setObjectName(QStringLiteral("formmuestratabla"));
    setWindowTitle(QStringLiteral("formmuestratabla"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    query_->name = "Query";
    source_ = new ui::DataSource(query_.get(), this);
    buildControls();
    grid->setDataSource(source_);
    if (!selection_.tableName().empty())
        lbeltabla->setText(QString::fromStdString(selection_.tableName()));
}

// query_ is destroyed with the members, before Qt deletes the child grid, so the grid must let go
// of its source here.
Tformmuestratabla::~Tformmuestratabla() {
    grid->setDataSource(nullptr);
}

void Tformmuestratabla::buildControls() {
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("pnelheader"));
    header->setFrameShape(QFrame::StyledPanel);
    lbeltabla = new QLabel(QStringLiteral("Nombre de la tabla"), header);
    lbeltabla->setObjectName(QStringLiteral("lbeltabla"));
    btonsale = button(QStringLiteral("Sale"), QStringLiteral("btonsale"), header);
    editgrupo = new QGroupBox(header);
    editgrupo->setObjectName(QStringLiteral("editgrupo"));
    radiocompras = new QRadioButton(QStringLiteral("Compras"), editgrupo);
    radiocompras->setObjectName(QStringLiteral("radiocompras"));
    radioventas = new QRadioButton(QStringLiteral("Ventas"), editgrupo);
    radioventas->setObjectName(QStringLiteral("radioventas"));
    auto* group = new QHBoxLayout(editgrupo);
    group->addWidget(radiocompras);
    group->addWidget(radioventas);
    btonbuscar = button(QStringLiteral("Buscar"), QStringLiteral("btonbuscar"), header);
    btontabla = button(QStringLiteral("Tabla"), QStringLiteral("btontabla"), header);
    btonimprime = button(QStringLiteral("Imprime"), QStringLiteral("btonimprime"), header);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(lbeltabla, 1);
    headerLayout->addWidget(editgrupo);
    headerLayout->addWidget(btonbuscar);
    headerLayout->addWidget(btontabla);
    headerLayout->addWidget(btonimprime);
    headerLayout->addWidget(btonsale);

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setReadOnly(true);
    grid->setAllowAppend(false);
    grid->setAllowDelete(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(grid, 1);
    resize(900, 560);

    connect(btonsale, &QPushButton::clicked, this, &QDialog::close);
    connect(btonbuscar, &QPushButton::clicked, this, &Tformmuestratabla::buscar);
    connect(btontabla, &QPushButton::clicked, this, &Tformmuestratabla::tabla);
    connect(btonimprime, &QPushButton::clicked, this, &Tformmuestratabla::imprime);
    // clicked, unlike toggled, also fires on a radio button that is already marked, so after a
    // table was shown the same button brings the documents back. The selection must change before
    // buscar, which reads its SQL.
    connect(radiocompras, &QRadioButton::clicked, this, [this] {
        selection_.choosePurchases();
        lbeltabla->setText(QStringLiteral("Compras"));
        buscar();
    });
    connect(radioventas, &QRadioButton::clicked, this, [this] {
        selection_.chooseSales();
        lbeltabla->setText(QStringLiteral("Ventas"));
        buscar();
    });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &Tformmuestratabla::orderByColumn);
}

// Exceptions must not escape from a slot into Qt's event loop, so whatever the action throws is
// caught and shown here. Steps after the throwing one are skipped.
void Tformmuestratabla::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        ui::reportCurrentException(this);
    }
}

// The query is closed and loses its old filter before the new SQL is set, since a condition on the
// former result's fields may not fit the new one. hidePasswords has to stay between setSql and
// open, so that it is applied before rows are shown; the window's own code opens the query nowhere
// else.
void Tformmuestratabla::run(const std::string& sql) {
    query_->close();
    query_->setFiltered(false);
    query_->setFilterText({});
    query_->setSql(sql);
    query::hidePasswords(*query_);
    query_->open();
}

// With nothing selected yet the SQL is empty, and the click does nothing.
void Tformmuestratabla::buscar() {
    guarded([this] {
        if (selection_.sql().empty())
            return;
        run(selection_.sql());
    });
}

void Tformmuestratabla::tabla() {
    guarded([this] {
        auto names = query::tablesShownTo(services_.user,
                                          services_.session->tableNames(services_.companyDatabase));
        auto chosen = chooseTable(services_, this, QStringLiteral("Tablas Disponibles"), names,
                                  selection_.tableName());
        if (!chosen)
            return;
        // Only a name of the company's own list, quoted as a name in the SQL.
        if (std::find(names.begin(), names.end(), *chosen) == names.end()) {
            query::requireTableAllowed(services_.user, *chosen);
            common::raiseUserError("No existe la tabla " + *chosen + " en la empresa");
        }
        // The selection is stored before the query runs, so if the run fails, "Buscar" tries the
        // same table again. A cancelled or unlisted choice never gets this far and leaves the
        // former selection in place.
        selection_.chooseTable(*chosen);
        lbeltabla->setText(QString::fromStdString(*chosen));
        run(selection_.sql());
    });
}

// The grid's column number is turned into a field through the grid's model, while the names of the
// whole result are gathered from the query in their own order. orderedBy receives both and may
// return nothing, in which case the rows stay as they are. Before the first load the query is
// inactive and a click is ignored.
void Tformmuestratabla::orderByColumn(int column) {
    guarded([this, column] {
        if (!query_->active())
            return;
        auto field = grid->dataModel().fieldAt(column);
        if (!field)
            return;
        std::vector<std::string> resultFields;
        for (int i = 0; i < query_->fieldCount(); ++i)
            resultFields.push_back(query_->fieldAt(i).name());
        if (auto ordered = selection_.orderedBy(field->name(), resultFields))
            run(*ordered);
    });
}

// An unopened query, a null printer and a listing that finds no rows all end in the same message.
// outcome starts as NoRows, so printing has to report otherwise.
void Tformmuestratabla::imprime() {
    guarded([this] {
        if (!query_->active() || !services_.printer) {
            ui::showInformation(this, QString::fromUtf8(query::kNoRowsToPrint.data()));
            return;
        }
        query::GridPrintRequest request;
        request.title = windowTitle().toStdString();
        request.columns = shownGridColumns(*grid);
        query_->checkBrowseMode();
        query::PrintOutcome outcome = query::PrintOutcome::NoRows;
        // quiet lives only for this block, so its destructor runs as soon as printing ends, even
        // by an exception. A dataset that cannot be walked this way is printed directly.
        if (ui::DataSetWalk::canWalk(*query_)) {
            ui::DataSetWalk quiet(*query_);
            outcome = query::printGrid(*services_.printer, *query_, request);
        } else {
            outcome = query::printGrid(*services_.printer, *query_, request);
        }
        if (outcome == query::PrintOutcome::NoRows)
            ui::showInformation(this, QString::fromUtf8(query::kNoRowsToPrint.data()));
    });
}

} // namespace tesela::output

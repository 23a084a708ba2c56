/*
 * Lets the user mark cost centres, expense items and accounts, choose dates and a listing order,
 * and then print or export the movements. The marks live in selection_ and the three tables only
 * display them: a change goes to selection_ first and showMarks() then redraws the tables.
 * Printing and exporting take selection_ and a request() made from the controls at that moment, so
 * marks are never read back from the tables.
 */
#include "ledgers/windows/tformcentrocosto.h"

#include "common/config/program_state.h"
#include "ledgers/windows/ledger_window_support.h"
#include "store/datamodule/data_module.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::ledgers {

namespace {

// Zero-based, so 2 is the third column, "Considerar", in all three tables.
constexpr int kMarkColumn = 2;

// The first line holds the titles and each later line one row, in the vector's order. Table row
// numbers index the vector directly in toggle(), so that order has to be kept and the tables must
// not be sorted.
common::StringGrid rowsGrid(const std::vector<CostRow>& rows, const char* codeTitle) {
    common::StringGrid grid{{codeTitle, "Descripción", "Considerar"}};
    for (const CostRow& row : rows)
        grid.push_back({row.code, row.description, row.marked ? "S" : ""});
    return grid;
}

// Keeps the current row across a redraw, so that repeated key presses act on the same row. With 10
// rows and current row 4, row 4 is made current again; with no current row (-1), or one past the
// new end, nothing is set.
void showGrid(QTableWidget& table, const common::StringGrid& grid) {
    const int current = table.currentRow();
    fillTable(table, grid, {});
    if (current >= 0 && current < table.rowCount())
        table.setCurrentCell(current, kMarkColumn);
}

void setAll(std::vector<CostRow>& rows, bool mark) {
    for (CostRow& row : rows)
        row.marked = mark;
}

// A row outside the vector is ignored, which covers the -1 a table gives when it has no current
// row.
void toggle(std::vector<CostRow>& rows, int row) {
    if (row >= 0 && row < static_cast<int>(rows.size()))
        rows[static_cast<std::size_t>(row)].marked = !rows[static_cast<std::size_t>(row)].marked;
}

} // namespace

// The selection is read for the process year once, at construction, and not again, so the lists
// keep the rows they had when the window was created.
Tformcentrocosto::Tformcentrocosto(store::TBD& bd, common::LinePrinter& printer, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), printer_(printer),
      selection_(readCostSelection(bd.session(), bd.state().process.year())) {
    setObjectName(QStringLiteral("formcentrocosto"));
    setWindowTitle(QStringLiteral("Movimientos por Centros de Costo"));

    pages = new QTabWidget(this);
    // markPage() fills in the table and button pointers passed to it, so the pages have to be
    // built before the connections below use them.
    pages->addTab(
        markPage(gridcentros, btontodoscc, QStringLiteral("&Todos los C. Costos"), btonningunacc),
        QStringLiteral("Centro de Costos"));
    pages->addTab(markPage(griditems, btontodositems, QStringLiteral("&Todos los Item de Gastos"),
                           btonningunaitems),
                  QStringLiteral("Item de Gastos"));
    pages->addTab(markPage(gridcuentas, btontodascuentas, QStringLiteral("&Todas las cuentas"),
                           btonningunacuentas),
                  QStringLiteral("Cuentas Contables"));
    connect(btontodoscc, &QPushButton::clicked, this, [this] {
        setAll(selection_.centres, true);
        showMarks();
    });
    connect(btonningunacc, &QPushButton::clicked, this, [this] {
        setAll(selection_.centres, false);
        showMarks();
    });
    connect(btontodositems, &QPushButton::clicked, this, [this] {
        setAll(selection_.items, true);
        showMarks();
    });
    connect(btonningunaitems, &QPushButton::clicked, this, [this] {
        setAll(selection_.items, false);
        showMarks();
    });
    connect(btontodascuentas, &QPushButton::clicked, this, [this] {
        selection_.accounts.markAll();
        showMarks();
    });
    connect(btonningunacuentas, &QPushButton::clicked, this, [this] {
        selection_.accounts.clearAll();
        showMarks();
    });
    connect(gridcentros, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { toggleCentre(row); });
    connect(griditems, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { toggleItem(row); });
    connect(gridcuentas, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { toggleAccount(row); });

    // The pickers start on the process month and keep their own range from then on.
    const common::ProcessPeriod& period = bd_.state().process;
    timedesde = new QDateEdit(pickerDate(period.firstDay()), this);
    timehasta = new QDateEdit(pickerDate(period.lastDay()), this);
    for (QDateEdit* date : {timedesde, timehasta}) {
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
        // Connected after the date and format are set, because showSubtitle() writes to
        // lbelsubtitulo, which is created only after this loop.
        connect(date, &QDateEdit::dateChanged, this, &Tformcentrocosto::showSubtitle);
    }
    lbelsubtitulo = new QLabel(this);

    rgrptipolis = new QGroupBox(QStringLiteral("Tipo de listado"), this);
    tipolis = new QButtonGroup(this);
    auto* orders = new QVBoxLayout(rgrptipolis);
    // Each button's id is its index in costOrders(), which request() passes on as the chosen
    // order. The list needs at least one entry for button(0) to exist.
    for (std::size_t i = 0; i < costOrders().size(); ++i) {
        auto* choice = new QRadioButton(qs(costOrders()[i].caption), rgrptipolis);
        tipolis->addButton(choice, static_cast<int>(i));
        orders->addWidget(choice);
    }
    tipolis->button(0)->setChecked(true);

    btonimprime = new QPushButton(QStringLiteral("&Imprime "), this);
    btonexcel = new QPushButton(QStringLiteral("A Excel"), this);
    connect(btonimprime, &QPushButton::clicked, this, &Tformcentrocosto::printListing);
    connect(btonexcel, &QPushButton::clicked, this, &Tformcentrocosto::exportListing);

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Desde"), this));
    dates->addWidget(timedesde);
    dates->addWidget(new QLabel(QStringLiteral("Hasta"), this));
    dates->addWidget(timehasta);
    dates->addWidget(lbelsubtitulo);
    dates->addStretch();
    auto* side = new QVBoxLayout;
    side->addWidget(rgrptipolis);
    side->addWidget(btonimprime);
    side->addWidget(btonexcel);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(pages, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addLayout(body);
    resize(900, 600);
    showMarks();
    showSubtitle();
}

// Builds a table with its two buttons and hands them back through the reference parameters. Qt's
// parent chain owns them, so the members are plain pointers.
QWidget* Tformcentrocosto::markPage(QTableWidget*& grid, QPushButton*& all,
                                    const QString& allCaption, QPushButton*& none) {
    auto* page = new QWidget(this);
    grid = new QTableWidget(page);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Routes the table's key presses to eventFilter(), where typing marks the current row.
    grid->installEventFilter(this);
    all = new QPushButton(allCaption, page);
    none = new QPushButton(QStringLiteral("&No selecciona ninguna"), page);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid);
    layout->addLayout(buttons);
    return page;
}

void Tformcentrocosto::showMarks() {
    showGrid(*gridcentros, rowsGrid(selection_.centres, "Centro Costo"));
    showGrid(*griditems, rowsGrid(selection_.items, "Item"));
    // Accounts are laid out here because they are MarkedAccount values, not the CostRow that
    // rowsGrid() takes.
    common::StringGrid accounts{{"Cuenta", "Descripción", "Considerar"}};
    for (const MarkedAccount& account : selection_.accounts.accounts())
        accounts.push_back({account.code, account.description, account.marked ? "S" : ""});
    showGrid(*gridcuentas, accounts);
}

void Tformcentrocosto::showSubtitle() {
    lbelsubtitulo->setText(
        qs(costSubtitle(engineDate(timedesde->date()), engineDate(timehasta->date()))));
}

void Tformcentrocosto::toggleCentre(int row) {
    toggle(selection_.centres, row);
    showMarks();
}

void Tformcentrocosto::toggleItem(int row) {
    toggle(selection_.items, row);
    showMarks();
}

void Tformcentrocosto::toggleAccount(int row) {
    // Negative rows are dropped before the cast, as -1 would become a huge unsigned index.
    if (row >= 0)
        selection_.accounts.toggle(static_cast<std::size_t>(row));
    showMarks();
}

bool Tformcentrocosto::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A space or a letter is printable and toggles the mark. Arrow keys carry no text and
        // Return carries a control character, so they go on to the table.
        const bool mark = !key->text().isEmpty() && key->text().at(0).isPrint();
        if (mark && watched == gridcentros) {
            toggleCentre(gridcentros->currentRow());
            // Consuming the key keeps the table's own type-ahead search from moving the current
            // row.
            return true;
        }
        if (mark && watched == griditems) {
            toggleItem(griditems->currentRow());
            return true;
        }
        if (mark && watched == gridcuentas) {
            toggleAccount(gridcuentas->currentRow());
            return true;
        }
    }
    return forms::Tformform::eventFilter(watched, event);
}

CostListingRequest Tformcentrocosto::request() const {
    // checkedId() is -1 with no button chosen, and max(0, -1) turns that into the first order.
    return {bd_.state().process.year(), static_cast<std::size_t>(std::max(0, tipolis->checkedId())),
            engineDate(timedesde->date()), engineDate(timehasta->date())};
}

void Tformcentrocosto::printListing() {
    runShowingErrors(this, [&] {
        printCostMovements(printer_, bd_.session(), request(), selection_, &bd_.audit());
    });
}

// Takes the same request and marks as printing, so both outputs are asked for the same dates,
// order and selection.
void Tformcentrocosto::exportListing() {
    runShowingErrors(this, [&] {
        exportStringGrid(this, costMovementsGrid(bd_.session(), request(), selection_),
                         costMovementsKinds(), "Centros de Costo");
    });
}

} // namespace tesela::ledgers

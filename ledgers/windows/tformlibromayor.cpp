/*
 * Lets the user mark accounts of the chart and prints or exports the general ledger of the marked
 * ones between two dates. The chart is read once, when the window is built, into marks_; shown_
 * then maps each grid row to its position there. Whatever changes a mark or the level filter ends
 * in showAccounts, which rebuilds shown_ and the grid together. The dates do not touch the grid
 * and are read only when a ledger is printed or exported.
 */
#include "ledgers/windows/tformlibromayor.h"

#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "ledgers/chart_totals.h"
#include "ledgers/general_ledger.h"
#include "ledgers/ledger_messages.h"
#include "ledgers/ledger_print.h"
#include "ledgers/windows/ledger_window_support.h"
#include "store/datamodule/data_module.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::ledgers {

namespace {

// Runs in the constructor's initializer list, so the error for a year without lines leaves the
// constructor and no window comes into being. Each account starts unmarked.
std::vector<MarkedAccount> chartOf(store::TBD& bd) {
    const int year = bd.state().process.year();
    if (!yearHasLines(bd.session(), year))
        common::raiseUserError(msg::kNoLines);
    std::vector<MarkedAccount> accounts;
    for (const ChartAccountTotals& account : readChartTotals(bd.session(), year))
        accounts.push_back({account.code, account.description, account.level, account.imputable,
                            account.enabled, false});
    return accounts;
}

} // namespace

TformLibroMayor::TformLibroMayor(store::TBD& bd, common::LinePrinter& printer, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), printer_(printer), marks_(chartOf(bd)) {
    setObjectName(QStringLiteral("formLibroMayor"));
    setWindowTitle(QStringLiteral("Libro Mayor"));
    const common::ProcessPeriod& period = bd_.state().process;
    datedesde = new QDateEdit(
        QDate(period.firstDay().year, period.firstDay().month, period.firstDay().day), this);
    datehasta = new QDateEdit(
        QDate(period.lastDay().year, period.lastDay().month, period.lastDay().day), this);
    for (QDateEdit* date : {datedesde, datehasta}) {
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
    }
    auto* levels = new QGroupBox(QStringLiteral("Cuentas a mostrar en pantalla"), this);
    rbtontodos = new QRadioButton(QStringLiteral("Todos los niveles"), levels);
    rbtonimputables = new QRadioButton(QStringLiteral("Sólo niveles Imputables"), levels);
    rbtontodos->setChecked(true);
    auto* levelsLayout = new QHBoxLayout(levels);
    levelsLayout->addWidget(rbtontodos);
    levelsLayout->addWidget(rbtonimputables);
    // Connected after the first setChecked, because showAccounts needs gridcuentas, which does not
    // exist yet. One connection serves both buttons: they exclude each other, so rbtontodos
    // toggles whichever of them is clicked.
    connect(rbtontodos, &QRadioButton::toggled, this, &TformLibroMayor::showAccounts);

    gridcuentas = new QTableWidget(this);
    gridcuentas->setObjectName(QStringLiteral("gridcuentas"));
    gridcuentas->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridcuentas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The window sees the key presses of the table first, so that eventFilter can turn typing into
    // a mark.
    gridcuentas->installEventFilter(this);
    // A double click toggles the mark from whichever column it lands on; the keyboard does so only
    // from the third.
    connect(gridcuentas, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { toggleRow(row); });

    btontodas = new QPushButton(QStringLiteral("&Todas las cuentas"), this);
    btonninguna = new QPushButton(QStringLiteral("&No selecciona ninguna"), this);
    btonimprime = new QPushButton(QStringLiteral("&Imprime Libro Mayor"), this);
    btonexcel = new QPushButton(QStringLiteral("A Excel"), this);
    connect(btontodas, &QPushButton::clicked, this, &TformLibroMayor::markAll);
    connect(btonninguna, &QPushButton::clicked, this, &TformLibroMayor::clearMarks);
    connect(btonimprime, &QPushButton::clicked, this, &TformLibroMayor::printLedger);
    connect(btonexcel, &QPushButton::clicked, this, &TformLibroMayor::exportToSpreadsheet);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Desde"), this));
    top->addWidget(datedesde);
    top->addWidget(new QLabel(QStringLiteral("Hasta"), this));
    top->addWidget(datehasta);
    top->addWidget(levels);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btontodas, btonninguna, btonimprime, btonexcel})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gridcuentas);
    layout->addLayout(buttons);
    resize(900, 600);
    showAccounts();
}

// Takes a grid row from 0, titles not counted. A row outside shown_ throws std::out_of_range, a
// negative one too, since the cast makes it a huge index.
std::size_t TformLibroMayor::accountAt(int row) const {
    return shown_.at(static_cast<std::size_t>(row));
}

// shown_ holds positions in marks_.accounts(), not copies. With five accounts of which only those
// at 2 and 4 are imputable and enabled, the filtered shown_ is {2, 4} and grid row 1 stands for
// account 4.
void TformLibroMayor::showAccounts() {
    const bool imputableOnly = rbtonimputables->isChecked();
    shown_.clear();
    for (std::size_t i = 0; i < marks_.accounts().size(); ++i) {
        const MarkedAccount& account = marks_.accounts()[i];
        if (!imputableOnly || (account.imputable && account.enabled))
            shown_.push_back(i);
    }
    common::StringGrid grid{{"Cuenta", "Descripción", "Considerar"}};
    for (std::size_t i : shown_) {
        const MarkedAccount& account = marks_.accounts()[i];
        grid.push_back({account.code, account.description, account.marked ? "S" : ""});
    }
    // Refilling the table may lose the current cell, so its row number is kept and set again. The
    // column is 2, "Considerar", so that the next key press toggles again. After a change of
    // filter the same row number may belong to another account, and a row past the new end is not
    // restored.
    const int current = gridcuentas->currentRow();
    fillTable(*gridcuentas, grid, {});
    if (current >= 0 && current < gridcuentas->rowCount())
        gridcuentas->setCurrentCell(current, 2);
}

// Goes back to all levels first, so that no marked account is hidden by the filter. showAccounts
// is still called at the end: the radio button emits nothing if it was already checked, and
// otherwise emits before the marks are set.
void TformLibroMayor::markAll() {
    rbtontodos->setChecked(true);
    marks_.markAll();
    showAccounts();
}

// Leaves the level filter as the user set it.
void TformLibroMayor::clearMarks() {
    marks_.clearAll();
    showAccounts();
}

void TformLibroMayor::toggleRow(int row) {
    // currentRow() is -1 when the table has no current cell; such a row must stop here, before
    // accountAt throws.
    if (row < 0 || row >= static_cast<int>(shown_.size()))
        return;
    marks_.toggle(accountAt(row));
    showAccounts();
}

bool TformLibroMayor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridcuentas && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys carry no text, and Enter and Tab carry control characters, so they go on to
        // the table and still move the cursor. The space bar counts as printable and toggles.
        if (!key->text().isEmpty() && key->text().at(0).isPrint() &&
            gridcuentas->currentColumn() == 2) {
            toggleRow(gridcuentas->currentRow());
            // Consumes the key; otherwise the table would also use it to search for a row starting
            // with that letter.
            return true;
        }
    }
    return forms::Tformform::eventFilter(watched, event);
}

// Marks are kept for accounts of all levels, but only those at the last level, accountLevels, go
// to the ledger.
std::vector<MarkedAccount> TformLibroMayor::chosen() const {
    return marks_.markedAtLevel(bd_.settings().accountLevels);
}

void TformLibroMayor::printLedger() {
    runShowingErrors(this, [&] {
        GeneralLedgerReader reader(bd_.session(), bd_.state().process.year(),
                                   engineDate(datedesde->date()), engineDate(datehasta->date()));
        askPaperMode(printer_, this);
        // The ledger leaves blank paper in force for the listings that follow, even on failure.
        const PaperModeRestorer blankAfterwards(printer_);
        printGeneralLedger(printer_, reader, chosen(), &bd_.audit());
    });
}

// Uses the same dates and account choice as printLedger, so both give the same selection.
void TformLibroMayor::exportToSpreadsheet() {
    runShowingErrors(this, [&] {
        GeneralLedgerReader reader(bd_.session(), bd_.state().process.year(),
                                   engineDate(datedesde->date()), engineDate(datehasta->date()));
        exportStringGrid(this, generalLedgerGrid(reader, chosen()), generalLedgerKinds(),
                         kLedgerSheet);
    });
}

} // namespace tesela::ledgers

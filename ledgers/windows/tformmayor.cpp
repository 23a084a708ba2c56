/*
 * Recomputes the account totals of a month or a year, changes the process period, and shows the
 * monthly totals of one account with a way to its voucher lines. showChart reads the chart of the
 * year into chart_, which feeds the grid of the first page and the account list, month table,
 * printout and export of the second. Choosing a month or year moves the process period in memory
 * at once; period_ puts it back on closing unless changeMonth has confirmed it. loadAccounts has
 * to follow showChart where both run, since it lists what chart_ holds.
 */
#include "ledgers/windows/tformmayor.h"

#include "common/config/program_state.h"
#include "common/core/month.h"
#include "common/core/number_format.h"
#include "forms/window_progress_panel.h"
#include "ledgers/account_months.h"
#include "ledgers/ledger_messages.h"
#include "ledgers/totals_recompute.h"
#include "ledgers/windows/ledger_window_support.h"
#include "ledgers/windows/tformmovcuentas.h"
#include "ledgers/year_tables.h"
#include "platform/ui/message_boxes.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "store/selection/process_period.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::ledgers {

namespace {

std::string monthText(int month) {
    return std::string(common::monthName(month));
}

// One kind per column of accountMonthsGrid, a text and four amounts. The screen table and the
// export share it, so a change in those columns must be made here too.
const std::vector<std::string> kMonthKinds = {"ftString", "ftFloat", "ftFloat", "ftFloat",
                                              "ftFloat"};

} // namespace

Tformmayor::Tformmayor(store::TBD& bd, store::CompanyParameters& parameters,
                       common::LinePrinter& printer, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters), printer_(printer),
      period_(std::make_unique<store::ProcessPeriodChange>(bd, parameters)) {
    setObjectName(QStringLiteral("formmayor"));
    setWindowTitle(QStringLiteral("Totales"));
    notebook = new QTabWidget(this);
    auto* close = new QWidget(notebook);
    auto* ledger = new QWidget(notebook);
    notebook->addTab(close, QStringLiteral("Cierra"));
    notebook->addTab(ledger, QStringLiteral("Mayor"));
    buildClosePage(close);
    buildLedgerPage(ledger);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notebook);
    resize(1000, 640);
    // Needs the button ids given in buildClosePage. setChecked does not emit idClicked, so
    // chooseMonth does not run and the process period stays as it was.
    rgrpmes->button(bd_.state().process.month())->setChecked(true);
    showChart();
    loadAccounts();
}

// Destroying period_ needs the complete ProcessPeriodChange type, which process_period.h supplies
// here.
Tformmayor::~Tformmayor() = default;

void Tformmayor::buildClosePage(QWidget* page) {
    auto* months = new QGroupBox(QStringLiteral("Mes"), page);
    rgrpmes = new QButtonGroup(this);
    auto* monthsLayout = new QGridLayout(months);
    // The button id is the month number, which chosenMonth relies on. The months fill two columns
    // of six: 7 goes to row 0, column 1, and 12 to row 5, column 1.
    for (int m = 1; m <= 12; ++m) {
        auto* radio = new QRadioButton(qs(monthText(m)), months);
        rgrpmes->addButton(radio, m);
        monthsLayout->addWidget(radio, (m - 1) % 6, (m - 1) / 6);
    }
    connect(rgrpmes, &QButtonGroup::idClicked, this, &Tformmayor::chooseMonth);
    btoncierra = new QPushButton(QStringLiteral("Cierra Mes"), page);
    btoncierra->setToolTip(QStringLiteral("Cierra mes indicado"));
    btonanual = new QPushButton(QStringLiteral("Actualización Anual"), page);
    editanoproceso = new QSpinBox(page);
    editanoproceso->setRange(1900, 9999);
    editanoproceso->setValue(bd_.state().process.year());
    editanoproceso->setToolTip(QStringLiteral("Cambia de Año Contable"));
    btoncambia = new QPushButton(QStringLiteral("Cambia de Mes"), page);
    btoncambia->setToolTip(QStringLiteral("Deja en uso  Mes Seleccionado"));
    connect(btoncierra, &QPushButton::clicked, this, &Tformmayor::closeMonth);
    connect(btonanual, &QPushButton::clicked, this, &Tformmayor::updateYear);
    // editingFinished comes with Enter or loss of focus, not with each digit, so a half-typed year
    // does not become the process year.
    connect(editanoproceso, &QSpinBox::editingFinished, this, &Tformmayor::changeYear);
    connect(btoncambia, &QPushButton::clicked, this, &Tformmayor::changeMonth);
    gridcuentas = new QTableWidget(page);
    gridcuentas->setObjectName(QStringLiteral("gridcuentas"));

    auto* side = new QVBoxLayout;
    side->addWidget(months);
    side->addWidget(btoncierra);
    side->addWidget(btonanual);
    side->addWidget(new QLabel(QStringLiteral("Año de Proceso"), page));
    side->addWidget(editanoproceso);
    side->addWidget(btoncambia);
    side->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(side);
    layout->addWidget(gridcuentas, 1);
}

void Tformmayor::buildLedgerPage(QWidget* page) {
    lboxcuenta = new QComboBox(page);
    lbeldescripcion = new QLabel(page);
    gridmayor = new QTableWidget(page);
    gridmayor->setObjectName(QStringLiteral("gridmayor"));
    btonmovimientos = new QPushButton(QStringLiteral("Movimientos"), page);
    btonimprime = new QPushButton(QStringLiteral("Imprime"), page);
    btonexcel = new QPushButton(QStringLiteral("A Excel"), page);
    connect(lboxcuenta, &QComboBox::currentIndexChanged, this, &Tformmayor::chooseAccount);
    connect(btonmovimientos, &QPushButton::clicked, this,
            [this] { showMovements(gridmayor->currentRow()); });
    connect(gridmayor, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { showMovements(row); });
    connect(btonimprime, &QPushButton::clicked, this, &Tformmayor::printMonths);
    connect(btonexcel, &QPushButton::clicked, this, &Tformmayor::exportMonths);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Cuenta"), page));
    top->addWidget(lboxcuenta);
    top->addWidget(lbeldescripcion, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btonmovimientos, btonimprime, btonexcel})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(gridmayor);
    layout->addLayout(buttons);
}

// Pages follow the order of the addTab calls: 0 is "Cierra", 1 is "Mayor".
void Tformmayor::showPage(int page) {
    notebook->setCurrentIndex(page);
}

// checkedId() is -1 when no button is checked; the process month then stands in.
int Tformmayor::chosenMonth() const {
    const int month = rgrpmes->checkedId();
    return month >= 1 ? month : bd_.state().process.month();
}

void Tformmayor::showChart() {
    runShowingErrors(this, [&] {
        const int year = editanoproceso->value();
        // A year without a chart gives an empty list and a grid with titles only, instead of a
        // failed read. The assignment replaces chart_, so pointers obtained from account() before
        // it are no longer valid.
        chart_ = chartExists(bd_.session(), year) ? readChartTotals(bd_.session(), year)
                                                  : std::vector<ChartAccountTotals>{};
        const int month = chosenMonth();
        common::StringGrid grid{{"Cuenta", "Descripción", debeColumn(month), haberColumn(month)}};
        for (const ChartAccountTotals& account : chart_)
            grid.push_back(
                {account.code, account.description,
                 common::formatNumber(account.columns.debeOf(month), common::kListingFormat),
                 common::formatNumber(account.columns.haberOf(month), common::kListingFormat)});
        fillTable(*gridcuentas, grid, {"ftString", "ftString", "ftFloat", "ftFloat"});
    });
}

// The state belongs to bd_ and not to this window, so other code that reads the process period
// sees the new month at once.
void Tformmayor::chooseMonth(int month) {
    // The process month in memory, with its date range; empresa.Ini waits for "Cambia de Mes".
    bd_.state().setProcessPeriod(editanoproceso->value(), month);
    showChart();
}

void Tformmayor::closeMonth() {
    forms::WindowProgressPanel panel(this);
    // The chart is read again only if the recompute succeeded; after an error the grid keeps the
    // figures it had.
    if (runShowingErrors(
            this, [&] { recomputeMonth(bd_, editanoproceso->value(), chosenMonth(), &panel); }))
        showChart();
}

void Tformmayor::updateYear() {
    forms::WindowProgressPanel panel(this);
    if (runShowingErrors(this, [&] { recomputeYear(bd_, editanoproceso->value(), &panel); }))
        showChart();
}

void Tformmayor::changeYear() {
    const int year = editanoproceso->value();
    // The field also reports an end of editing when nothing was changed, for instance when the
    // focus just passes through.
    if (year == bd_.state().process.year())
        return;
    forms::WindowProgressPanel panel(this);
    panel.begin("Cambia Año de Proceso", 1);
    bd_.state().setProcessPeriod(year, chosenMonth());
    panel.end();
    showChart();
}

// period_->change returns a notice when the user has to be told something, and nothing when the
// new period is in force; only the second case is written to the audit log. Chart and account list
// are read again in both cases, but not if change throws.
void Tformmayor::changeMonth() {
    runShowingErrors(this, [&] {
        const int month = chosenMonth();
        const std::optional<std::string> notice = period_->change(editanoproceso->value(), month);
        if (notice) {
            ui::showInformation(this, qs(*notice));
        } else {
            // The confirmed period is the one closing keeps from now on.
            period_ = std::make_unique<store::ProcessPeriodChange>(bd_, parameters_);
            bd_.audit().grababitacora("Mes en uso " + monthText(month));
        }
        showChart();
        loadAccounts();
    });
}

// Opened in March, with May clicked but not confirmed, the window goes back to March on closing.
// If "Cambia de Mes" confirmed May and June was clicked afterwards, it goes back to May.
void Tformmayor::closeEvent(QCloseEvent* event) {
    forms::WindowProgressPanel panel(this);
    runShowingErrors(this, [&] { period_->restore(&panel); });
    // Outside the guarded block, so the window closes even when the restore reported an error.
    event->accept();
}

void Tformmayor::loadAccounts() {
    // Without the blocker, adding the first item would make it current and chooseAccount would
    // fill the month table with an account nobody chose.
    const QSignalBlocker blocker(lboxcuenta);
    lboxcuenta->clear();
    for (const ChartAccountTotals& account : chart_)
        lboxcuenta->addItem(qs(account.code + " " + account.description), qs(account.code));
    // Starts with no account chosen. As the signals are blocked, chooseAccount does not react, so
    // the label, table and button that depend on the choice are reset by hand below.
    lboxcuenta->setCurrentIndex(-1);
    lbeldescripcion->clear();
    gridmayor->clear();
    gridmayor->setRowCount(0);
    btonmovimientos->setEnabled(false);
}

// The list index serves as the position in chart_, because loadAccounts adds one item per chart
// row in the same order. Gives null when nothing is chosen; the pointer lasts only until chart_ is
// next replaced.
const ChartAccountTotals* Tformmayor::account() const {
    const int index = lboxcuenta->currentIndex();
    if (index < 0 || index >= static_cast<int>(chart_.size()))
        return nullptr;
    return &chart_[static_cast<std::size_t>(index)];
}

// An empty string means that no account is chosen.
std::string Tformmayor::chosenAccount() const {
    const ChartAccountTotals* chosen = account();
    return chosen != nullptr ? chosen->code : std::string();
}

void Tformmayor::chooseAccount(int) {
    const ChartAccountTotals* chosen = account();
    if (chosen == nullptr)
        return;
    lbeldescripcion->setText(qs(chosen->description));
    common::StringGrid grid = accountMonthsGrid(chosen->columns);
    fillTable(*gridmayor, grid, kMonthKinds);
    // Accounts that are not imputable still show their monthly totals, but their movements cannot
    // be opened.
    btonmovimientos->setEnabled(chosen->imputable);
}

void Tformmayor::showMovements(int row) {
    // The imputable test is repeated here because a double click on the table does not go through
    // the button. Only the first twelve rows are months; -1, for no current row, and rows after
    // December are ignored.
    const ChartAccountTotals* chosen = account();
    if (chosen == nullptr || !chosen->imputable || row < 0 || row >= 12)
        return;
    runShowingErrors(this, [&] {
        const int month = row + 1;
        const int year = editanoproceso->value();
        // The row check keeps month between 1 and 12, which matters because the result is
        // dereferenced directly. Row 4 gives month 5, so the lines counted are those from 1 to 31
        // May.
        const auto bounds = common::monthBounds(year, month);
        if (accountLineCount(bd_.session(), year, chosen->code, bounds->first, bounds->last) == 0) {
            ui::showInformation(this, QString::fromUtf8(msg::kNoMovements));
            return;
        }
        // The callback may be unset; an account with lines then opens nothing.
        if (movements_)
            movements_(this, chosen->code, year, month);
    });
}

void Tformmayor::printMonths() {
    const ChartAccountTotals* chosen = account();
    if (chosen == nullptr)
        return;
    // The totals come from chart_ as last read, with no new query; the month name passed along is
    // that of the process period.
    runShowingErrors(this, [&] {
        askPaperMode(printer_, this);
        printAccountMonths(printer_, chosen->code, chosen->description, chosen->columns,
                           monthText(bd_.state().process.month()), &bd_.audit());
    });
}

// Builds the grid from chart_ again, so the export does not depend on the text in the table cells.
void Tformmayor::exportMonths() {
    const ChartAccountTotals* chosen = account();
    if (chosen == nullptr)
        return;
    exportStringGrid(this, accountMonthsGrid(chosen->columns), kMonthKinds, "Mayor");
}

} // namespace tesela::ledgers

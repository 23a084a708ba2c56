/*
 * Builds a two-page window and turns its choices into an accounting statement that is printed,
 * shown or exported. A statement button calls runStatement(), which takes options(), chart() and
 * buildStatement() in turn; these are virtual, so derived windows change the figures without
 * touching the flow. Totals for specific dates are held in dateTotals_, together with
 * dateCostCentre_ and subtitle_; they replace the stored columns in chart() and last until a month
 * list changes. The statement on screen is kept in shown_, which the export reads and going back
 * empties.
 */
#include "ledgers/windows/tformbalances.h"

#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/month.h"
#include "common/core/user_error.h"
#include "forms/window_progress_panel.h"
#include "ledgers/ledger_messages.h"
#include "ledgers/statement_print.h"
#include "ledgers/windows/ledger_window_support.h"
#include "ledgers/year_tables.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "vouchers/working_voucher_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tesela::ledgers {

namespace {

// Takes months from 1 to 12, so callers holding a list index add 1 first.
std::string monthNameOf(int month) {
    return std::string(common::monthName(month));
}

} // namespace

// Offers the dates and the cost centre but not the "A Excel" output, so rbtonexcel stays null in
// windows built this way.
Tformbalances::Tformbalances(store::TBD& bd, const store::CompanyParameters& parameters,
                             common::LinePrinter& printer, QWidget* parent)
    : Tformbalances(bd, parameters, printer, Offer::DatesAndCostCentre, parent) {}

Tformbalances::Tformbalances(store::TBD& bd, const store::CompanyParameters& parameters,
                             common::LinePrinter& printer, Offer offer, QWidget* parent)
    : forms::Tformform(parent), bd_(bd), parameters_(parameters), printer_(printer) {
    setObjectName(QStringLiteral("formbalances"));
    setWindowTitle(QStringLiteral("Balances"));
    pages = new QStackedWidget(this);
    auto* menu = new QWidget(pages);
    auto* balance = new QWidget(pages);
    // The order of these two calls fixes the page numbers used elsewhere: 0 is the menu, 1 the
    // statement.
    pages->addWidget(menu);
    pages->addWidget(balance);
    buildMenuPage(menu, offer);
    buildBalancePage(balance);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    const common::ProcessPeriod& period = bd_.state().process;
    // Written directly and not through rangeSubtitle(), since a virtual call from this constructor
    // would not reach a derived window. Derived constructors replace it with setSubtitle().
    subtitle_ =
        "Al mes de : " + monthNameOf(period.month()) + " de " + std::to_string(period.year());
    resize(1000, 600);
}

int Tformbalances::processYear() const {
    return bd_.state().process.year();
}

void Tformbalances::buildMenuPage(QWidget* page, Offer offer) {
    const common::ProcessPeriod& period = bd_.state().process;
    auto* output = new QGroupBox(QStringLiteral("Salida"), page);
    rbtonimpresora = new QRadioButton(QStringLiteral("Impresora"), output);
    rbtonpantalla = new QRadioButton(QStringLiteral("Pantalla"), output);
    rbtonimpresora->setChecked(true);
    auto* outputLayout = new QVBoxLayout(output);
    outputLayout->addWidget(rbtonimpresora);
    outputLayout->addWidget(rbtonpantalla);
    // Sharing the group box as parent makes this button exclusive with the other two. It exists
    // only for this offer, so its pointer must be tested before use.
    if (offer == Offer::MonthRangeOnly) {
        rbtonexcel = new QRadioButton(QStringLiteral("A Excel"), output);
        outputLayout->addWidget(rbtonexcel);
    }

    // A configured count of 0 still gives a usable range of 1 to 1; with 5 the range is 1 to 5 and
    // the control starts at 5.
    const int levels = std::max(1, bd_.settings().accountLevels);
    spinnivel = new QSpinBox(page);
    spinnivel->setRange(1, levels);
    spinnivel->setValue(levels);

    btongeneral = new QPushButton(QStringLiteral("Balance &General"), page);
    btoncomprobacion = new QPushButton(QStringLiteral("Balance Comprobación y &Saldos"), page);
    btonclasificado = new QPushButton(QStringLiteral("Balance &Clasificado"), page);
    btonresultados = new QPushButton(QStringLiteral("&Estado de Resultados"), page);
    connect(btongeneral, &QPushButton::clicked, this,
            [this] { runStatement(StatementKind::EightColumn); });
    connect(btoncomprobacion, &QPushButton::clicked, this,
            [this] { runStatement(StatementKind::SumsAndBalances); });
    connect(btonclasificado, &QPushButton::clicked, this,
            [this] { runStatement(StatementKind::Classified); });
    connect(btonresultados, &QPushButton::clicked, this,
            [this] { runStatement(StatementKind::Income); });

    cboxcentro = new QCheckBox(QStringLiteral("Centro de Costo"), page);
    editccostos = new QLineEdit(page);
    editccostos->setMaxLength(10);
    editccostos->setVisible(false);
    connect(cboxcentro, &QCheckBox::toggled, editccostos, &QWidget::setVisible);
    cboxcodigos = new QCheckBox(QStringLiteral("Muestra Código de Cuentas"), page);
    cboxcodigos->setChecked(true);

    auto* range = new QGroupBox(QStringLiteral("Rango Balance Mensual"), page);
    cboxdesde = new QComboBox(range);
    cboxhasta = new QComboBox(range);
    for (int m = 1; m <= 12; ++m) {
        cboxdesde->addItem(qs(monthNameOf(m)));
        cboxhasta->addItem(qs(monthNameOf(m)));
    }
    // Set before the connections below, so that building the window does not run
    // monthRangeChanged(). Index 0 is January, and a process month of 3 selects index 2.
    cboxdesde->setCurrentIndex(0);
    cboxhasta->setCurrentIndex(period.month() - 1);
    connect(cboxdesde, &QComboBox::currentIndexChanged, this, &Tformbalances::monthRangeChanged);
    connect(cboxhasta, &QComboBox::currentIndexChanged, this, &Tformbalances::monthRangeChanged);
    auto* rangeLayout = new QHBoxLayout(range);
    rangeLayout->addWidget(cboxdesde);
    rangeLayout->addWidget(cboxhasta);

    auto* dates = new QGroupBox(QStringLiteral("Balance Fechas Específicas"), page);
    grupofechas = dates;
    datedesde = new QDateEdit(QDate(period.year(), 1, 1), dates);
    datehasta = new QDateEdit(
        QDate(period.lastDay().year, period.lastDay().month, period.lastDay().day), dates);
    for (QDateEdit* date : {datedesde, datehasta}) {
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        date->setCalendarPopup(true);
    }
    btonactualiza = new QPushButton(QStringLiteral("&Actualiza"), dates);
    connect(btonactualiza, &QPushButton::clicked, this, &Tformbalances::updateForDates);
    auto* datesLayout = new QHBoxLayout(dates);
    datesLayout->addWidget(datedesde);
    datesLayout->addWidget(datehasta);
    datesLayout->addWidget(btonactualiza);

    // The dates' totals live in this window only, so the stored ones need no recomputation
    // afterwards: the old reminders are kept hidden.
    lbelrecuerde = new QLabel(QStringLiteral("recuerde Actualizar Año Completo"), page);
    lbelsiactualiza = new QLabel(QStringLiteral("Si Actualiza Fechas Específicas"), page);
    lbeldespues = new QLabel(QStringLiteral("después"), page);
    for (QLabel* label : {lbelrecuerde, lbelsiactualiza, lbeldespues})
        label->setVisible(false);

    auto* grid = new QGridLayout(page);
    grid->addWidget(output, 0, 0, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nivel deseado a desplegar"), page), 0, 1);
    grid->addWidget(spinnivel, 0, 2);
    grid->addWidget(btongeneral, 2, 0);
    grid->addWidget(btoncomprobacion, 3, 0);
    grid->addWidget(btonclasificado, 4, 0);
    grid->addWidget(btonresultados, 5, 0);
    grid->addWidget(cboxcentro, 2, 1);
    grid->addWidget(editccostos, 2, 2);
    grid->addWidget(cboxcodigos, 3, 1);
    grid->addWidget(range, 4, 1, 1, 2);
    grid->addWidget(dates, 5, 1, 1, 2);
    grid->setRowStretch(6, 1);
    if (offer == Offer::MonthRangeOnly) {
        // Hiding the group hides its dates and its button too, so these windows give the user no
        // control that sets dateTotals_. The cost centre field is already hidden, as its box was
        // never ticked. The casts give the list a single element type.
        for (QWidget* control : {static_cast<QWidget*>(cboxcentro), static_cast<QWidget*>(dates)})
            control->setVisible(false);
    }
}

void Tformbalances::buildBalancePage(QWidget* page) {
    lbeltitulo = new QLabel(page);
    lbelsubtitulo = new QLabel(page);
    gridbalance = new QTableWidget(page);
    gridbalance->setObjectName(QStringLiteral("gridbalance"));
    btonvuelve = new QPushButton(QStringLiteral("&Vuelve"), page);
    btonexcel = new QPushButton(QStringLiteral("A Excel"), page);
    connect(btonvuelve, &QPushButton::clicked, this, &Tformbalances::backToMenu);
    connect(btonexcel, &QPushButton::clicked, this, &Tformbalances::exportToSpreadsheet);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btonvuelve);
    buttons->addWidget(btonexcel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lbeltitulo);
    layout->addWidget(lbelsubtitulo);
    layout->addWidget(gridbalance);
    layout->addLayout(buttons);
}

StatementOptions Tformbalances::options() const {
    StatementOptions o;
    o.fromMonth = cboxdesde->currentIndex() + 1;
    // An end before the start becomes a single month: June to March gives max(6, 3) = 6, so June
    // to June.
    o.toMonth = std::max(o.fromMonth, cboxhasta->currentIndex() + 1);
    o.level = spinnivel->value();
    o.showCodes = cboxcodigos->isChecked();
    o.levelTwoTotals = parameters_.classTotals.levelTwoTotals;
    // The titles are copied into the function, so it does not depend on the window staying alive.
    o.classTitle = [titles = parameters_.classTotals](int accountClass) {
        return titles.titleOfClass(accountClass);
    };
    // The centre is the one saved by the last update, as the field may have been edited since and
    // would no longer match the totals.
    if (cboxcentro->isChecked() && dateTotals_)
        o.costCentre = dateCostCentre_;
    return o;
}

// Reads the stored month totals of the process year again on each call, and replaces their columns
// while date totals are in force. The replacement touches this copy only.
std::vector<ChartAccountTotals> Tformbalances::chart() {
    const int year = processYear();
    if (!chartExists(bd_.session(), year))
        common::raiseUserError(msg::kYearNotDefined);
    std::vector<ChartAccountTotals> accounts = readChartTotals(bd_.session(), year);
    if (dateTotals_)
        accounts = withColumns(std::move(accounts), *dateTotals_);
    return accounts;
}

std::string Tformbalances::rangeSubtitle(int fromMonth, int toMonth) const {
    return "Rango  : " + monthNameOf(fromMonth) + " a " + monthNameOf(toMonth) + " de " +
           std::to_string(processYear());
}

// Drops the date totals, so the next statement goes back to the stored columns. Qt sends the
// signal only when the index really changes, so choosing the same month again leaves the date
// totals in force.
void Tformbalances::monthRangeChanged() {
    dateTotals_.reset();
    subtitle_ = rangeSubtitle(cboxdesde->currentIndex() + 1, cboxhasta->currentIndex() + 1);
}

Statement Tformbalances::buildStatement(StatementKind kind,
                                        const std::vector<ChartAccountTotals>& accounts,
                                        const StatementOptions& o) {
    switch (kind) {
    case StatementKind::EightColumn:
        return eightColumnBalance(accounts, o);
    case StatementKind::SumsAndBalances:
        return sumsAndBalances(accounts, o);
    case StatementKind::Classified:
        return classifiedBalance(accounts, o);
    // Covers Income, and would also take a kind added later without a case of its own.
    default:
        return incomeStatement(accounts, o);
    }
}

// Raises before computing when the year's chart is absent or empty, which leaves earlier date
// totals and their subtitle as they were.
void Tformbalances::updateForDates() {
    runShowingErrors(this, [&] {
        const int year = bd_.state().process.year();
        if (!chartExists(bd_.session(), year))
            common::raiseUserError(" Año Contable No Creado");
        if (readChartTotals(bd_.session(), year).empty())
            common::raiseUserError(msg::kNoAccounts);
        // An unticked box passes no value, while a ticked one with an empty field passes an empty
        // string; totalsBetween() receives them as different arguments.
        std::optional<std::string> centre;
        if (cboxcentro->isChecked())
            centre = editccostos->text().toStdString();
        forms::WindowProgressPanel panel(this);
        panel.begin("Actualizando Mayor", 1);
        // The call finishes before the assignment, so a failure in it keeps the previous totals
        // along with the centre and subtitle that belong to them.
        dateTotals_ = totalsBetween(bd_.session(), year, engineDate(datedesde->date()),
                                    engineDate(datehasta->date()), centre);
        dateCostCentre_ = centre.value_or("");
        panel.end();
        subtitle_ = "Desde  : " + common::dateToText(engineDate(datedesde->date())) + "   al   " +
                    common::dateToText(engineDate(datehasta->date()));
    });
}

void Tformbalances::runStatement(StatementKind kind) {
    runShowingErrors(this, [&] {
        // Options come first, so a derived window can refuse the range before the chart is read.
        const StatementOptions o = options();
        const std::vector<ChartAccountTotals> accounts = chart();
        Statement statement = buildStatement(kind, accounts, o);
        if (rbtonimpresora->isChecked()) {
            askPaperMode(printer_, this);
            StatementPrint print;
            print.level = o.level;
            print.subtitle = subtitle_;
            if (!o.costCentre.empty())
                print.secondSubtitle = "Centro de Costo : " + o.costCentre;
            // Signatories are taken from Empresas only while it is active; otherwise the field
            // keeps its default.
            if (bd_.Empresas().active())
                print.signatories = vouchers::signatoriesOf(bd_.Empresas());
            printStatement(printer_, statement, print, &bd_.audit());
            return;
        }
        // The null test covers windows without this output. Exporting goes through the screen
        // first because exportToSpreadsheet() works from shown_, which showOnScreen() fills.
        const bool toSpreadsheet = rbtonexcel != nullptr && rbtonexcel->isChecked();
        showOnScreen(std::move(statement));
        if (toSpreadsheet)
            exportToSpreadsheet();
    });
}

void Tformbalances::showOnScreen(Statement statement) {
    fillTable(*gridbalance, statementGrid(statement), statement.kinds);
    lbeltitulo->setText(qs(statement.title));
    lbelsubtitulo->setText(qs(subtitle_));
    // Must stay after the table and title are filled, since the parameter is spent once moved.
    shown_ = std::move(statement);
    pages->setCurrentIndex(1);
}

// Emptying shown_ along with the table makes a later export do nothing until another statement is
// on screen.
void Tformbalances::backToMenu() {
    gridbalance->clear();
    gridbalance->setRowCount(0);
    gridbalance->setColumnCount(0);
    shown_.reset();
    pages->setCurrentIndex(0);
}

void Tformbalances::exportToSpreadsheet() {
    if (!shown_)
        return;
    // The grid is built again from the kept statement, so the export does not depend on the
    // table's cells.
    exportStringGrid(this, statementGrid(*shown_), shown_->kinds, "Balance");
}

} // namespace tesela::ledgers

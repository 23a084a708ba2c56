/*
 * Sets the previous year's columns beside the process year's in two of the base window's four
 * statements and leaves the other two to the base class. The shared state is previous_: showing or
 * activating the window fills it, chart() reads it again for each statement, and buildStatement()
 * uses it. This relies on the base running options(), chart() and buildStatement() in that order.
 */
#include "ledgers/windows/tformbalancecomparativo.h"

#include "ledgers/windows/ledger_window_support.h"
#include "store/datamodule/data_module.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>

namespace tesela::ledgers {

Tformbalancecomparativo::Tformbalancecomparativo(store::TBD& bd,
                                                 const store::CompanyParameters& parameters,
                                                 common::LinePrinter& printer, QWidget* parent)
    : Tformbalances(bd, parameters, printer, Offer::MonthRangeOnly, parent) {
    setObjectName(QStringLiteral("formbalancecomparativo"));
    setWindowTitle(QStringLiteral("Balances Comparativos"));
    // The comparative statements carry their own code column; the process year's balances are
    // shown without one.
    cboxcodigos->setChecked(false);
    // Unticking the box still counts once it is hidden, because the base options() reads its state
    // for each statement.
    cboxcodigos->setVisible(false);
    // The base constructor cannot reach this class's rangeSubtitle(), so the subtitle it wrote is
    // replaced here.
    setSubtitle(rangeSubtitle(cboxdesde->currentIndex() + 1, cboxhasta->currentIndex() + 1));
}

bool Tformbalancecomparativo::openPreviousChart() {
    return readPreviousChartOrClose(this, bd(), processYear(), previous_, refused_);
}

Statement Tformbalancecomparativo::buildStatement(StatementKind kind,
                                                  const std::vector<ChartAccountTotals>& chart,
                                                  const StatementOptions& options) {
    switch (kind) {
    case StatementKind::Income:
        return comparativeIncomeStatement(chart, previous_, processYear(), options);
    case StatementKind::Classified:
        return comparativeClassifiedBalance(chart, previous_, processYear(), options);
    default:
        return Tformbalances::buildStatement(kind, chart, options);
    }
}

// Checks the range before the base does, which would turn June to March (6, 3) into June alone (6,
// 6).
StatementOptions Tformbalancecomparativo::options() const {
    // Both years over the same months: a range that ends before it starts would show zeros.
    checkComparativeRange(cboxdesde->currentIndex() + 1, cboxhasta->currentIndex() + 1);
    return Tformbalances::options();
}

std::vector<ChartAccountTotals> Tformbalancecomparativo::chart() {
    previous_ = previousYearColumns(readPreviousYearChart(bd().session(), processYear()));
    return Tformbalances::chart();
}

std::string Tformbalancecomparativo::rangeSubtitle(int fromMonth, int toMonth) const {
    return comparativeSubtitle(processYear(), fromMonth, toMonth);
}

void Tformbalancecomparativo::showEvent(QShowEvent* event) {
    Tformbalances::showEvent(event);
    openPreviousChart();
}

void Tformbalancecomparativo::changeEvent(QEvent* event) {
    Tformbalances::changeEvent(event);
    // ActivationChange also arrives when the window loses activation; only gaining it reads the
    // chart again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        openPreviousChart();
}

} // namespace tesela::ledgers

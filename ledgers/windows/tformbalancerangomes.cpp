/*
 * Runs the base window's statements over a span that crosses the year end, by replacing the
 * figures they read and not the statements themselves. The previous year's columns stay in
 * previous_, filled when the window is shown or activated and again by chart(). options() combines
 * them with the two chosen months.
 */
#include "ledgers/windows/tformbalancerangomes.h"

#include "ledgers/windows/ledger_window_support.h"
#include "store/datamodule/data_module.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace tesela::ledgers {

Tformbalancerangomes::Tformbalancerangomes(store::TBD& bd,
                                           const store::CompanyParameters& parameters,
                                           common::LinePrinter& printer, QWidget* parent)
    : Tformbalances(bd, parameters, printer, Offer::MonthRangeOnly, parent) {
    setObjectName(QStringLiteral("formbalancerangomes"));
    setWindowTitle(QStringLiteral("Balance desde Mes año anterior a Mes actual"));
    const int year = processYear();
    lbeldesde = new QLabel(qs("Desde mes año " + std::to_string(year - 1)), this);
    lbelhasta = new QLabel(qs("Hasta mes año " + std::to_string(year)), this);
    // Both lists sit in the base's horizontal layout. Once the first label is in at 0 the order is
    // label, desde, hasta, so position 2 falls just before hasta.
    if (auto* range = qobject_cast<QHBoxLayout*>(cboxdesde->parentWidget()->layout())) {
        range->insertWidget(0, lbeldesde);
        range->insertWidget(2, lbelhasta);
    }
    setSubtitle(rangeSubtitle(cboxdesde->currentIndex() + 1, cboxhasta->currentIndex() + 1));
}

bool Tformbalancerangomes::openPreviousChart() {
    // refused_ has to outlive the call, because showing and activation can both arrive here and
    // the message is due once.
    return readPreviousChartOrClose(this, bd(), processYear(), previous_, refused_);
}

StatementOptions Tformbalancerangomes::options() const {
    // The base raises toMonth to at least fromMonth: November to March (11, 3) comes back as 11 to
    // 11, so the chosen end month is set again before the figures are built.
    StatementOptions o = Tformbalances::options();
    // Desde is a month of last year, hasta one of this year: any pair is a range.
    o.toMonth = cboxhasta->currentIndex() + 1;
    o.figures = figuresAcrossYears(previous_, o.fromMonth, o.toMonth);
    return o;
}

std::vector<ChartAccountTotals> Tformbalancerangomes::chart() {
    previous_ = previousYearColumns(readPreviousYearChart(bd().session(), processYear()));
    return Tformbalances::chart();
}

std::string Tformbalancerangomes::rangeSubtitle(int fromMonth, int toMonth) const {
    return acrossYearsSubtitle(processYear(), fromMonth, toMonth);
}

void Tformbalancerangomes::showEvent(QShowEvent* event) {
    Tformbalances::showEvent(event);
    openPreviousChart();
}

void Tformbalancerangomes::changeEvent(QEvent* event) {
    Tformbalances::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        openPreviousChart();
}

} // namespace tesela::ledgers

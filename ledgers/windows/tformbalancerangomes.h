#pragma once
// Tformbalancerangomes, "Balance desde Mes año anterior a Mes actual": the four statements of
// "Balances" over a range that starts in a month of the previous year and ends in a month of
// the process year. The previous year's chart is read (never written) on creation and at each
// activation; without it the window says so and closes.

#include "ledgers/two_year_figures.h"
#include "ledgers/windows/tformbalances.h"

class QLabel;

namespace tesela::ledgers {

class Tformbalancerangomes : public Tformbalances {
    Q_OBJECT
public:
    Tformbalancerangomes(store::TBD& bd, const store::CompanyParameters& parameters,
                         common::LinePrinter& printer, QWidget* parent = nullptr);

    // Reads the previous year's chart. False when it does not exist: the message is shown once
    // and the window closes.
    bool openPreviousChart();

    QLabel* lbeldesde = nullptr; // "Desde mes año " + (year - 1)
    QLabel* lbelhasta = nullptr; // "Hasta mes año " + year

protected:
    StatementOptions options() const override;
    std::vector<ChartAccountTotals> chart() override;
    std::string rangeSubtitle(int fromMonth, int toMonth) const override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    PreviousYearColumns previous_;
    bool refused_ = false;
};

} // namespace tesela::ledgers

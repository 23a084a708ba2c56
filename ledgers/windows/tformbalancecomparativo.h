#pragma once
// Tformbalancecomparativo, "Balances Comparativos": the same months of the previous year and of
// the process year side by side in the income statement and the classified balance sheet; its
// eight-column balance and balance of sums and balances are those of the process year. The
// previous year's chart is read (never written) on creation and at each activation; without it
// the window says so and closes. A range that ends before it starts is refused.

#include "ledgers/two_year_figures.h"
#include "ledgers/windows/tformbalances.h"

namespace tesela::ledgers {

class Tformbalancecomparativo : public Tformbalances {
    Q_OBJECT
public:
    Tformbalancecomparativo(store::TBD& bd, const store::CompanyParameters& parameters,
                            common::LinePrinter& printer, QWidget* parent = nullptr);

    // As Tformbalancerangomes::openPreviousChart.
    bool openPreviousChart();

protected:
    Statement buildStatement(StatementKind kind, const std::vector<ChartAccountTotals>& chart,
                             const StatementOptions& options) override;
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

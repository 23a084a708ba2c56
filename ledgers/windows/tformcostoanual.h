#pragma once
// Tformcostoanual, "Costo Anual": the accounts of the process year's chart, read through the
// window's own query (never the data module's chart), with their twelve net month amounts and
// "Total"; by default the expense accounts of the deepest level. "Nivel", "Todas las cuentas"
// and "Muestra niveles superiores" rebuild the filter; a double click opens the account's
// movements of the program's month ("Sin movimientos" without any); "Actualización Anual"
// recomputes the year's totals and reads the chart again.

#include "output/query_windows/tformquery.h"

#include <functional>
#include <string>

class QCheckBox;
class QSpinBox;

namespace tesela::store {
class TBD;
}

namespace tesela::ledgers {

class Tformcostoanual : public output::Tformquery {
    Q_OBJECT
public:
    Tformcostoanual(output::QueryWindowServices services, store::TBD& bd,
                    QWidget* parent = nullptr);

    // Opens the chart of the process year with the filter of the controls; shows
    // "Año contable No Definido " and gives false when the year has no chart.
    bool openChart();
    // The filter in force.
    std::string filterText() const;

    QSpinBox* spinnivel = nullptr;        // "Nivel"
    QCheckBox* cboxtodas = nullptr;       // "Todas las cuentas"
    QCheckBox* cboxsuperiores = nullptr;  // "Muestra niveles superiores"
    QPushButton* btonactualiza = nullptr; // "Actualización Anual"

public slots:
    void applyFilter();
    // The movements of the grid's current account in the program's month.
    void showMovements();
    void updateYear();

protected:
    void changeEvent(QEvent* event) override;

private:
    store::TBD& bd_;
    int openYear_ = 0;
};

} // namespace tesela::ledgers

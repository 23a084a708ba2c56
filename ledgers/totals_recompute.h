#pragma once
// The recomputation of the month totals of the chart ("Cierra Mes" and "Actualización
// Anual"): the lines of the month (or of each month of the year) summed in one query, rolled
// up over the chart in memory and written back to the month columns, all in one transaction,
// so a failure leaves the previous totals and no one reads half-rebuilt ones. No "closed"
// mark is kept: it can run again at will.

#include <string>

namespace tesela::db {
class Session;
}
namespace tesela::store {
class AuditLog;
class ProgressPanel;
class TBD;
} // namespace tesela::store

namespace tesela::ledgers {

class TotalsRecomputation {
public:
    // `panel` may be null.
    TotalsRecomputation(db::Session& session, store::AuditLog& audit,
                        store::ProgressPanel* panel = nullptr);

    // "Cierra Mes": month `month` of `year` (ctas<year>, comd<year>, that month's own dates).
    // UserError " Año Contable NO Definido " without the chart, " Sin Cuentas Definidas " for
    // an empty one, "No podrá cerrar Mes " + month + "\n\r" + "Documentos Aun Sin Centralizar"
    // while documents of that month wait for centralization. Audit "Cierre Mes  " + month.
    void recomputeMonth(int year, int month);

    // "Actualización Anual": the twelve months of `year`, never blocked by documents.
    // UserError " Año Contable " + year + " No Creado" or " Sin Cuentas Definidas ".
    void recomputeYear(int year);

private:
    void checkChart(int year, const std::string& missingMessage);
    void rebuild(int year, int firstMonth, int lastMonth, const std::string& panelCaption);

    db::Session& session_;
    store::AuditLog& audit_;
    store::ProgressPanel* panel_;
};

// The same on the data module's session and audit log; the module's chart dataset is read
// again afterwards so what it shows follows the new totals.
void recomputeMonth(store::TBD& bd, int year, int month, store::ProgressPanel* panel = nullptr);
void recomputeYear(store::TBD& bd, int year, store::ProgressPanel* panel = nullptr);

} // namespace tesela::ledgers

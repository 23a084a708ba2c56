#pragma once
// The plan of accounts ("Im&prime" of the accounts window and "&Información"/"Plan de Cuentas"):
// every account of the process year's chart in code order, on the listing builder, a new page
// for each first-level group.

#include <string>
#include <vector>

namespace tesela::db {
class Table;
}
namespace tesela::output {
class Tlistadofacil;
}
namespace tesela::store {
class TBD;
class ProgressPanel;
struct DataModuleSettings;
} // namespace tesela::store

namespace tesela::registers {

inline constexpr const char* kPlanTitle = "P L A N   D E  C U E N T A S";
inline constexpr const char* kPlanProgressCaption = "Preparando informe Plan de Cuentas";
inline constexpr const char* kPlanAuditText = "Imprime   Plan de Cuentas ";

struct PlanRow {
    std::string code;
    std::string description;
    std::string classification;
    int level = 0;
    std::string auxiliaryType;
    bool costCentre = false;
    bool expenseItem = false;
    bool enabled = true;
};

// The accounts of the chart the dataset is bound to, in code order, read without moving it.
std::vector<PlanRow> readPlan(db::Table& chart);

// Draws the listing: code, description, classification, level, auxiliary type, "Si" under
// "CC." and " IG." for a required cost centre or expense item, "No" under " Habilitada" for a
// disabled account. A page ends when it is full and before each first-level group but the first.
// One progress step per account; false when the user stopped the listing.
bool printPlan(output::Tlistadofacil& listing, const std::vector<PlanRow>& rows,
               const store::DataModuleSettings& settings, store::ProgressPanel* panel);

// The whole print: refused with "Debe definir niveles de Cuentas en Parámetros" while the levels
// are not defined; otherwise the audit entry, then the listing of the process year's chart.
void printChartPlan(store::TBD& bd, output::Tlistadofacil& listing, store::ProgressPanel* panel);

} // namespace tesela::registers

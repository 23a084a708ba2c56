#pragma once
// "Desde Excel" of the accounts window: a chart of accounts read from the first sheet of a file
// like the window's own export (row 1 names the columns, by field name or by grid title; row 2
// on are accounts). Every row is checked as the window checks an account before anything is
// written: the code fills the mask of its level and fits `Cuenta`, `Nivel` (when given) agrees
// with the code, the description is given and fits, the classification, auxiliary type and
// `TipoCuenta` come from their lists, and the parent account is in the chart or among the rows
// accepted before it (the rows are taken in code order, so parents come first). `Imputable` is
// derived from the level. A code already in the chart is refused, never changed. The accepted
// rows go in with the audit entry in one transaction; the refused ones are reported with their
// sheet row, code and reason, and a refused parent refuses its children.

#include "common/access/current_user.h"
#include "store/datamodule/data_module_settings.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::sheet {
class SheetData;
}
namespace tesela::store {
class TBD;
}

namespace tesela::registers {

struct ImportedAccount {
    int sheetRow = 0; // as the spreadsheet numbers it, from 1
    std::string code;
    std::string description;
    int level = 0;
    std::string classification;
    bool enabled = true;
    bool auxiliar = false;
    std::string auxiliaryType; // empty unless `auxiliar`
    std::string accountType;   // empty unless `auxiliar`
    bool costCentre = false;
    bool expenseItem = false;
};

struct ChartImportRefusal {
    int sheetRow = 0;
    std::string code;
    std::string reason;
    bool operator==(const ChartImportRefusal&) const = default;
};

// What the checks made of a sheet: the accounts to store in code order, the refusals in sheet
// order.
struct ChartImportCheck {
    std::vector<ImportedAccount> accepted;
    std::vector<ChartImportRefusal> refused;
};

struct ChartImportOutcome {
    int stored = 0;
    std::vector<ChartImportRefusal> refused;
};

// Checks the rows of a sheet against the code shape and a chart (`inChart` tells whether a
// code is stored). A sheet whose first row lacks the columns of the code, the description or
// the classification is refused whole with a UserError.
ChartImportCheck checkChartSheet(const sheet::SheetData& sheet,
                                 const store::DataModuleSettings& settings,
                                 const std::function<bool(std::string_view code)>& inChart);

// Imports the sheet into the process year's chart (insert right, levels defined). Engine
// failures while writing leave nothing written and propagate.
ChartImportOutcome importChart(store::TBD& bd, const common::CurrentUser& user,
                               const sheet::SheetData& sheet);

// Reads the first sheet of the file and imports it; a file that cannot be read (missing,
// damaged, cut short, hostile) stores nothing and raises a UserError with the reason.
ChartImportOutcome importChartFile(store::TBD& bd, const common::CurrentUser& user,
                                   const std::filesystem::path& file);

// The lines the import result window shows: the count stored, then one line per refusal.
std::vector<std::string> chartImportReport(const ChartImportOutcome& outcome);

} // namespace tesela::registers

#pragma once
// The steps of the table-maintenance window that close, re-create and reopen the company's
// tables through the data module. Opening failures never raise: they come back as the tables
// that stay missing, which the window ticks.

#include <set>
#include <string>

namespace tesela::store {

class TBD;
class TableMaintenance;
enum class TableId;

// What the window leaves on the shared datasets each time it is shown: no filters, ranges or
// indexes left by other windows; voucher headers and lines in their `Numero` order. Datasets
// in the middle of an edit are left alone.
void prepareDatasetsForMaintenance(TBD& bd);

// Opens the company tables and the working voucher tables again ("&Verifica"). Returns the
// tables that failed to open.
std::set<TableId> reopenCompanyTables(TBD& bd, TableMaintenance& maintenance);

// Reopens the company tables when the scope ends, so a step that fails half way does not
// leave the program without its tables.
class CompanyReopener {
public:
    CompanyReopener(TBD& bd, TableMaintenance& maintenance) : bd_(bd), maintenance_(maintenance) {}
    ~CompanyReopener();
    CompanyReopener(const CompanyReopener&) = delete;
    CompanyReopener& operator=(const CompanyReopener&) = delete;

    // Reopens now and returns what is missing; the destructor then does nothing.
    std::set<TableId> reopen();

private:
    TBD& bd_;
    TableMaintenance& maintenance_;
    bool done_ = false;
};

// "&Borra": re-creates each ticked table empty (with its seed rows; year tables of the process
// year). The company register first, reopened at once; then the company's folder is made when
// missing (UserError "Sin directorio para crear " / "No puede crear directorio " + folder), the
// company tables are closed, the ticked tables created and the company tables opened again,
// also when creation fails. Returns the tables missing afterwards (`Empresas` included when
// the new register does not open).
std::set<TableId> recreateTickedTables(TBD& bd, TableMaintenance& maintenance,
                                       const std::set<TableId>& ticked);

// "Crea Año": UserError "Plan de cuenta ya existe. Se supone año creado" when the year's chart
// of accounts exists, with nothing touched. Otherwise closes the year tables, makes `year` the
// process year while its tables are created, and then puts the process year back and opens
// the company tables again, also when creation fails. Returns "Contabilidad creada para año "
// + year.
std::string createAccountingYear(TBD& bd, TableMaintenance& maintenance, int year);

} // namespace tesela::store

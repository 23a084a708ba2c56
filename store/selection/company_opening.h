#pragma once
// Selecting a company: the one operation behind "&Acepta" of the selection window, the start-up
// with a single company, "Selecciona otra Empresa" and "Otra empresa" of the main menu. It
// closes the company in use, points the company aliases at the chosen folder, loads the
// company's parameters (which give the process month and year), opens its tables and the
// tables of the process year, copies its identity and logs a user in.
//
// Every opening logs a user in, also when the process year has no tables. When the login is
// cancelled nobody works: the company is closed again and the caller offers the selection
// anew.

#include "store/catalog/table_catalog.h"

#include <set>
#include <string>
#include <string_view>

namespace tesela::store {

class ProgressPanel;
class TableMaintenance;
class TBD;

// What the opening needs of the windows around it; the program gives the real ones, tests
// fakes.
class CompanyOpeningHooks {
public:
    virtual ~CompanyOpeningHooks() = default;
    // Loads the selected company's empresa.Ini (`state.companyFolder()`), makes its month and
    // year the process period and hands the settings to the data module.
    virtual void loadParameters() = 0;
    // A plain message ("2025 :  Año Contable no definido ").
    virtual void inform(const std::string& text) = 0;
    // The login of the opening; false when it was cancelled.
    virtual bool logIn() = 0;
    // A supervisor finds tables of the company that do not open: the table-maintenance window.
    virtual void showTableMaintenance(const std::set<TableId>& missing) = 0;
    // The company is open for work: headings of listings, menus and the like follow it.
    virtual void companyOpened() = 0;
};

enum class OpeningResult {
    Opened,            // company and process year open, a user logged in
    OpenedWithoutYear, // the process year has no tables; the rest is open, a user logged in
    LoginCancelled,    // nobody logged in; the company is closed again
};

class CompanyOpening {
public:
    CompanyOpening(TBD& bd, TableMaintenance& maintenance, CompanyOpeningHooks& hooks);

    // The company of the register row with this RUT (the register's key). Raises UserError
    // "No existe Directorio " + folder when its folder is missing, and when no row has the RUT.
    OpeningResult selectCompany(std::string_view rut, ProgressPanel* progress = nullptr);
    // The register's current row (start-up with a single company).
    OpeningResult selectCurrentCompany(ProgressPanel* progress = nullptr);

private:
    OpeningResult open(ProgressPanel* progress);
    void closeCompanyInUse();
    void copyIdentity();
    bool logIn(const std::set<TableId>& missing);

    TBD& bd_;
    TableMaintenance& maintenance_;
    CompanyOpeningHooks& hooks_;
};

// The year tables among the tables that did not open.
bool yearTablesMissing(const std::set<TableId>& missing);

} // namespace tesela::store

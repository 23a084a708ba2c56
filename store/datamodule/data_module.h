#pragma once
// The data module TBD: one long-lived object that owns a dataset per company table, the
// general-purpose queries and the rules attached to them (defaults of new rows, checks before
// posting, calculated fields, the chart of accounts, the working voucher lines), the state of
// the voucher being edited, and the posting of that voucher into the year tables. Windows bind
// to its datasets and call its operations; they never open these tables themselves.
//
// Windows that want to hear about a dataset use DataSetObserver: the event slots of the
// datasets (beforePost, onNewRecord...) carry the module's rules and must not be replaced.

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/current_voucher.h"
#include "store/datamodule/data_module_settings.h"
#include "store/datamodule/window_hooks.h"

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace tesela::db {
class Session;
}
namespace tesela::shell {
struct ProgramState;
class LinePrinter;
} // namespace tesela::shell
namespace tesela::users {
class AuditLog;
}

namespace tesela::store {

class TableMaintenance;

// What posting a voucher leaves for the caller to show. The voucher is stored either way.
struct [[nodiscard]] PostOutcome {
    // Set when the voucher library copy failed: the text to show as a warning.
    std::optional<std::string> libraryWarning;
};

class TBD {
public:
    using Clock = std::function<db::Date()>;

    // The session's databases (EMPRESAS, CONTABILIDAD, CONTABANUAL, VENTAS, COMPRAS, ALIAS)
    // point at the folders in force; the program state gives the process month and year;
    // audit entries go through `audit`, whose table is this module's `Bitacora` while a
    // company is open.
    TBD(db::Session& session, shell::ProgramState& state, users::AuditLog& audit,
        Clock today = &db::Date::today);
    ~TBD();
    TBD(const TBD&) = delete;
    TBD& operator=(const TBD&) = delete;

    // --- Datasets, by their role names
    db::Table& Empresas() { return empresas_; }
    db::Table& Usuarios() { return usuarios_; }
    db::Table& Bitacora() { return bitacora_; }
    db::Table& Cuentas() { return cuentas_; }
    db::Table& CCostos() { return ccostos_; }
    db::Table& CContables() { return ccontables_; }
    db::Table& ItContables() { return itContables_; }
    db::Table& TRContables() { return trContables_; }
    db::Table& TRAnalisis() { return trAnalisis_; }
    db::Table& Analisis() { return analisis_; }
    db::Table& Auxiliares() { return auxiliares_; }
    db::Table& ItemGastos() { return itemGastos_; }
    db::Table& Clientes() { return clientes_; }
    db::Table& Proveedores() { return proveedores_; }
    db::Table& Honorarios() { return honorarios_; }
    db::Table& Ventas() { return ventas_; }
    db::Table& ItVentas() { return itVentas_; }
    db::Table& COMPRAS() { return compras_; }
    db::Table& ITCOMPRAS() { return itCompras_; }
    db::Table& BolVentas() { return bolVentas_; }
    db::Table& BolVentasIt() { return bolVentasIt_; }
    db::Table& BolHonorarios() { return bolHonorarios_; }
    db::Table& BolHonorariosIt() { return bolHonorariosIt_; }
    db::Table& bolhonventas() { return bolhonventas_; }
    db::Table& bolhonventasit() { return bolhonventasit_; }
    db::Table& ActivoFijo() { return activoFijo_; }
    db::Table& Presupuestos() { return presupuestos_; }
    db::Table& cuentasagrupadas() { return cuentasagrupadas_; }
    db::Table& trpagina() { return trpagina_; }
    db::Query& QUERY() { return query_; }
    db::Query& QPantalla() { return qPantalla_; }
    db::Query& sqlconsulta() { return sqlconsulta_; }
    db::Query& Query1() { return query1_; }
    // Scratch table for operations that need one more table for a moment.
    db::Table& Table1() { return table1_; }

    // The dataset that keeps a catalogued table; nullptr for a table the module does not
    // keep. Year tables map to the datasets of the process year.
    db::Table* datasetOf(TableId id);

    // --- Settings and the windows' seams
    void setSettings(DataModuleSettings settings) { settings_ = std::move(settings); }
    const DataModuleSettings& settings() const { return settings_; }
    void setVoucherWindow(VoucherWindowHooks* window) { voucherWindow_ = window; }
    void setAccountsWindow(AccountsWindowHooks* window) { accountsWindow_ = window; }
    void setCompanyWindow(CompanyWindowHooks* window) { companyWindow_ = window; }
    // The window while it is set and shown; nullptr otherwise.
    VoucherWindowHooks* shownVoucherWindow() const;
    AccountsWindowHooks* shownAccountsWindow() const;
    CompanyWindowHooks* companyWindow() const { return companyWindow_; }
    // The program's listing printer, used when a centralized voucher does not balance.
    void setLinePrinter(shell::LinePrinter* printer) { printer_ = printer; }
    shell::LinePrinter* linePrinter() const { return printer_; }

    db::Session& session() { return session_; }
    shell::ProgramState& state() { return state_; }
    users::AuditLog& audit() { return audit_; }
    db::Date today() const { return today_(); }

    // --- The voucher being edited
    CurrentVoucher& currentVoucher() { return voucher_; }
    const CurrentVoucher& currentVoucher() const { return voucher_; }
    // Starts a voucher: type, folio, date and description; the line counter back to 0.
    void startVoucher(std::string tipo, std::int64_t folio, db::Date fecha,
                      std::string description);
    // On while a voucher is generated automatically: no progress panel, no audit entry, and
    // an imbalance is printed instead of shown.
    bool centralizationMode() const { return centralization_; }
    void setCentralizationMode(bool on) { centralization_ = on; }

    // --- Company life cycle
    // Opens the company register (companies root).
    void openCompanyRegister();
    // Opens every company table and the tables of the process year into the datasets
    // (closing the previous company first). Returns the tables that failed to open.
    std::set<TableId> openCompany(TableMaintenance& maintenance);
    // Closes every company dataset (working tables and queries included) and disconnects
    // CONTABILIDAD, CONTABANUAL, COMPRAS and VENTAS. The company register stays open.
    void closeCompany();
    // Closes the year datasets and names them after the process year (ctas, comd, comc, cenc).
    void rebindYearTables();
    // Opens the year datasets again after rebindYearTables().
    void openYearTables();
    // Clears what windows left on the shared datasets (filters, ranges, indexes). Datasets
    // in the middle of an edit are left alone.
    void resetViews();

    // The working tables of the user's transaction folder: re-created empty and opened, or
    // opened (created when missing).
    void recreateWorkingTables();
    void openWorkingTables();

    // --- Posting
    // Moves the working voucher into the year tables: refused when unbalanced; otherwise the
    // stored lines, analysis lines and header of the voucher are replaced by the working ones
    // in one transaction with the audit entry, the voucher library gets its copy, and the
    // working tables are emptied. Centralization mode is off afterwards on every path.
    PostOutcome postVoucher(ProgressPanel* panel = nullptr);

private:
    void configureDatasets();
    void installRules();
    db::Table* yearDataset(TableId id);
    void openIfPossible(db::Table& table);

    db::Session& session_;
    shell::ProgramState& state_;
    users::AuditLog& audit_;
    Clock today_;
    DataModuleSettings settings_;
    VoucherWindowHooks* voucherWindow_ = nullptr;
    AccountsWindowHooks* accountsWindow_ = nullptr;
    CompanyWindowHooks* companyWindow_ = nullptr;
    shell::LinePrinter* printer_ = nullptr;
    CurrentVoucher voucher_;
    bool centralization_ = false;

    db::Table empresas_, usuarios_, bitacora_, cuentas_, ccostos_, ccontables_, itContables_,
        trContables_, trAnalisis_, analisis_, auxiliares_, itemGastos_, clientes_, proveedores_,
        honorarios_, ventas_, itVentas_, compras_, itCompras_, bolVentas_, bolVentasIt_,
        bolHonorarios_, bolHonorariosIt_, bolhonventas_, bolhonventasit_, activoFijo_,
        presupuestos_, cuentasagrupadas_, trpagina_, table1_;
    db::Query query_, qPantalla_, sqlconsulta_, query1_;
};

// Switches a dataset's rules into bulk mode (tag 1) for the life of the object.
class BulkMode {
public:
    explicit BulkMode(db::DataSet& dataSet) : dataSet_(dataSet), previous_(dataSet.tag) {
        dataSet_.tag = 1;
    }
    ~BulkMode() { dataSet_.tag = previous_; }
    BulkMode(const BulkMode&) = delete;
    BulkMode& operator=(const BulkMode&) = delete;

private:
    db::DataSet& dataSet_;
    int previous_;
};

inline bool inBulkMode(const db::DataSet& dataSet) {
    return dataSet.tag == 1;
}

} // namespace tesela::store

#pragma once
// The data module TBD: one long-lived object that owns a dataset per company table, the
// general-purpose queries, the links and defaults of the datasets, their register checks and
// calculated fields, and the company's open and close. The books install their own rules on
// it (the chart of accounts, the working voucher lines) and keep their state in it as
// BookRules. Windows bind to its datasets and call its operations; they never open these
// tables themselves.
//
// Windows that want to hear about a dataset use DataSetObserver: the event slots of the
// datasets (beforePost, onNewRecord...) carry the module's rules and must not be replaced.

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/book_rules.h"
#include "store/datamodule/data_module_settings.h"
#include "store/datamodule/window_hooks.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tesela::db {
class Session;
}
namespace tesela::common {
struct ProgramState;
}
namespace tesela::store {
class AuditLog;
}

namespace tesela::store {

class TableMaintenance;

class TBD {
public:
    using Clock = std::function<db::Date()>;

    // The session's databases (EMPRESAS, CONTABILIDAD, CONTABANUAL, VENTAS, COMPRAS, ALIAS)
    // point at the folders in force; the program state gives the process month and year;
    // audit entries go through `audit`, whose table is this module's `Bitacora` while a
    // company is open.
    TBD(db::Session& session, common::ProgramState& state, store::AuditLog& audit,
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
    void setCompanyWindow(CompanyWindowHooks* window) { companyWindow_ = window; }
    CompanyWindowHooks* companyWindow() const { return companyWindow_; }

    // --- The books' rules
    // The rules a book installed, found by their type; nullptr while not installed.
    template <class Rules> Rules* findBookRules() const {
        for (const auto& rules : books_)
            if (auto* found = dynamic_cast<Rules*>(rules.get()))
                return found;
        return nullptr;
    }
    // Keeps a book's rules for the life of the module and hands them back.
    template <class Rules> Rules& keepBookRules(std::unique_ptr<Rules> rules) {
        Rules& kept = *rules;
        books_.push_back(std::move(rules));
        return kept;
    }

    db::Session& session() { return session_; }
    common::ProgramState& state() { return state_; }
    store::AuditLog& audit() { return audit_; }
    db::Date today() const { return today_(); }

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

private:
    void configureDatasets();
    void installRules();
    db::Table* yearDataset(TableId id);
    void openIfPossible(db::Table& table);

    db::Session& session_;
    common::ProgramState& state_;
    store::AuditLog& audit_;
    Clock today_;
    DataModuleSettings settings_;
    CompanyWindowHooks* companyWindow_ = nullptr;
    std::vector<std::unique_ptr<BookRules>> books_;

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

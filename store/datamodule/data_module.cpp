/*
 * Ties one dataset to each catalogued table and carries them through the opening and closing of a
 * company. The constructor names the datasets and links lines to headers, then installs the rules.
 * openCompany() closes the previous company, renames the year datasets and lets TableMaintenance
 * call back an opener that opens the matching dataset for each table. The audit log borrows
 * bitacora_, so it is detached before that dataset is closed or destroyed. After a change of
 * process year, rebindYearTables() must run before openYearTables().
 */
#include "store/datamodule/data_module.h"

#include "common/config/program_state.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/rules.h"

#include <array>
#include <exception>
#include <stdexcept>

namespace tesela::store {

namespace {

constexpr std::array<std::string_view, 4> kCompanyDatabases = {
    databases::kContabilidad, databases::kContabAnual, databases::kCompras, databases::kVentas};

// Sets the catalogue's own database, which does not yet consider whether the user table is shared;
// the opener in openCompany() sets the final one. The year is passed for the four year tables
// only, giving names such as "ctas2024".
void bind(db::Table& table, std::string role, TableId id, std::optional<int> year = {}) {
    const TableSpec& entry = tableSpec(id);
    table.name = std::move(role);
    table.setDatabaseName(entry.databaseName);
    table.setTableName(storedTableName(entry, year));
}

// True while a row is being changed or added and has not been posted, which is when resetViews()
// must leave a dataset alone.
bool editing(const db::DataSet& dataSet) {
    return dataSet.state() == db::DataSetState::Edit || dataSet.state() == db::DataSetState::Insert;
}

} // namespace

// The year tables get their first names from the process year held in the state at this moment; a
// later change of year reaches them through rebindYearTables(). The four queries start on
// CONTABILIDAD, and closeCompany() puts them back there.
TBD::TBD(db::Session& session, common::ProgramState& state, store::AuditLog& audit, Clock today)
    : session_(session), state_(state), audit_(audit), today_(std::move(today)), empresas_(session),
      usuarios_(session), bitacora_(session), cuentas_(session), ccostos_(session),
      ccontables_(session), itContables_(session), trContables_(session), trAnalisis_(session),
      analisis_(session), auxiliares_(session), itemGastos_(session), clientes_(session),
      proveedores_(session), honorarios_(session), ventas_(session), itVentas_(session),
      compras_(session), itCompras_(session), bolVentas_(session), bolVentasIt_(session),
      bolHonorarios_(session), bolHonorariosIt_(session), bolhonventas_(session),
      bolhonventasit_(session), activoFijo_(session), presupuestos_(session),
      cuentasagrupadas_(session), trpagina_(session), table1_(session),
      query_(session, std::string(databases::kContabilidad)),
      qPantalla_(session, std::string(databases::kContabilidad)),
      sqlconsulta_(session, std::string(databases::kContabilidad)),
      query1_(session, std::string(databases::kContabilidad)) {
    configureDatasets();
    installRules();
}

TBD::~TBD() {
    // The log is only referenced here and can outlive the module, so it must not keep a pointer to
    // a dataset about to be destroyed. A table that somebody else gave the log is left in place.
    if (audit_.table() == &bitacora_)
        audit_.setTable(nullptr);
}

void TBD::configureDatasets() {
    const int year = state_.process.year();
    bind(empresas_, "Empresas", TableId::Empresas);
    empresas_.setIndexFieldNames("Empresa");
    bind(usuarios_, "Usuarios", TableId::Usuarios);
    bind(bitacora_, "Bitacora", TableId::bitacora);
    bind(cuentas_, "Cuentas", TableId::ctas, year);
    bind(ccostos_, "CCostos", TableId::cenc, year);
    bind(ccontables_, "CContables", TableId::comc, year);
    bind(itContables_, "ItContables", TableId::comd, year);
    bind(trContables_, "TRContables", TableId::ItConttr);
    bind(trAnalisis_, "TRAnalisis", TableId::tranalisis);
    bind(analisis_, "Analisis", TableId::Analisis);
    bind(auxiliares_, "Auxiliares", TableId::TabAuxiliares);
    bind(itemGastos_, "ItemGastos", TableId::Itemgasto);
    itemGastos_.setIndexName("item");
    bind(clientes_, "Clientes", TableId::tabClientes);
    bind(proveedores_, "Proveedores", TableId::tabProveedores);
    bind(honorarios_, "Honorarios", TableId::TabHonorarios);
    bind(ventas_, "Ventas", TableId::FacVentas);
    bind(itVentas_, "ItVentas", TableId::facVentasIt);
    bind(compras_, "COMPRAS", TableId::facCompras);
    bind(itCompras_, "ITCOMPRAS", TableId::facComprasIt);
    bind(bolVentas_, "BolVentas", TableId::BolVentas);
    bind(bolVentasIt_, "BolVentasIt", TableId::BolVentasIt);
    bind(bolHonorarios_, "BolHonorarios", TableId::bolhonorarios);
    bind(bolHonorariosIt_, "BolHonorariosIt", TableId::bolhonorariosit);
    bind(bolhonventas_, "bolhonventas", TableId::bolhonventas);
    bind(bolhonventasit_, "bolhonventasit", TableId::bolhonventasit);
    bind(activoFijo_, "ActivoFijo", TableId::activofijo);
    bind(presupuestos_, "Presupuestos", TableId::presupuestos);
    bind(cuentasagrupadas_, "cuentasagrupadas", TableId::cuentasagrupadas);
    bind(trpagina_, "trpagina", TableId::pagina);
    table1_.name = "Table1";
    query_.name = "QUERY";
    qPantalla_.name = "QPantalla";
    sqlconsulta_.name = "sqlconsulta";
    query1_.name = "Query1";

    // Document lines follow their header.
    itVentas_.setMasterSource(&ventas_, "TipoDocumento;Documento");
    // Rut is part of the link, so two purchases with the same type and number under different Ruts
    // keep their lines apart.
    itCompras_.setMasterSource(&compras_, "Rut;TipoDocumento;Documento");
    // All four fields take part: the same Desde on another date or in another Sucursal is a
    // different header with its own lines.
    bolVentasIt_.setMasterSource(&bolVentas_, "Fecha;TipoDocumento;Sucursal;Desde");
    bolHonorariosIt_.setMasterSource(&bolHonorarios_, "tipodocumento;Rut;Documento");
    bolhonventasit_.setMasterSource(&bolhonventas_, "TipoDocumento;Documento");

    for (db::Table* lines : {&itContables_, &trContables_, &analisis_, &trAnalisis_})
        for (const char* amount : {"Debe", "Haber"})
            lines->fieldProps(amount).displayFormat = "#,###,###,###,##0";
}

// The handlers hold references to this module and its datasets, so they rely on the object staying
// where it is; the class is not copyable.
void TBD::installRules() {
    rules::installRowDefaults(*this);
    rules::installRegisterChecks(*this);
    rules::installCalculatedFields(*this);
}

// The switch names every TableId and has no default, so a compiler can warn when a new id is added
// without a dataset. The nullptr at the end covers a value outside the enumeration.
db::Table* TBD::datasetOf(TableId id) {
    switch (id) {
    case TableId::Empresas:
        return &empresas_;
    case TableId::Usuarios:
        return &usuarios_;
    case TableId::Itemgasto:
        return &itemGastos_;
    case TableId::Analisis:
        return &analisis_;
    case TableId::TabAuxiliares:
        return &auxiliares_;
    case TableId::bitacora:
        return &bitacora_;
    case TableId::ItConttr:
        return &trContables_;
    case TableId::tranalisis:
        return &trAnalisis_;
    case TableId::TabHonorarios:
        return &honorarios_;
    case TableId::bolhonorarios:
        return &bolHonorarios_;
    case TableId::bolhonorariosit:
        return &bolHonorariosIt_;
    case TableId::activofijo:
        return &activoFijo_;
    case TableId::presupuestos:
        return &presupuestos_;
    case TableId::ctas:
        return &cuentas_;
    case TableId::cenc:
        return &ccostos_;
    case TableId::comc:
        return &ccontables_;
    case TableId::comd:
        return &itContables_;
    case TableId::cuentasagrupadas:
        return &cuentasagrupadas_;
    case TableId::BolVentas:
        return &bolVentas_;
    case TableId::BolVentasIt:
        return &bolVentasIt_;
    case TableId::tabClientes:
        return &clientes_;
    case TableId::FacVentas:
        return &ventas_;
    case TableId::facVentasIt:
        return &itVentas_;
    case TableId::tabProveedores:
        return &proveedores_;
    case TableId::facCompras:
        return &compras_;
    case TableId::facComprasIt:
        return &itCompras_;
    case TableId::bolhonventas:
        return &bolhonventas_;
    case TableId::bolhonventasit:
        return &bolhonventasit_;
    case TableId::pagina:
        return &trpagina_;
    }
    return nullptr;
}

// Company life cycle ---------------------------------------------------------------------------

void TBD::openCompanyRegister() {
    empresas_.open();
}

std::set<TableId> TBD::openCompany(TableMaintenance& maintenance) {
    // Comes first so that the datasets and connections of the previous company are let go before
    // any table of the new one is opened.
    closeCompany();
    rebindYearTables();
    const TableOpener opener = [this](const TableSpec& entry, const std::string& databaseName,
                                      const std::string& tableName) {
        db::Table* table = datasetOf(entry.id);
        // The opener runs inside openCompanyTables(), whose catch turns this exception into an
        // entry of the missing set; it does not reach the caller of openCompany().
        if (table == nullptr)
            throw std::logic_error("the data module keeps no dataset for " + entry.name);
        table->close();
        // Both names come from the maintenance object, which has already chosen between a shared
        // user table in EMPRESAS and one per company. They are set while the table is closed.
        table->setDatabaseName(databaseName);
        table->setTableName(tableName);
        table->open();
    };
    // Takes a copy, because the set returned by reference is cleared when the maintenance object
    // opens a company again.
    std::set<TableId> missing = maintenance.openCompanyTables(state_.process.year(), opener);
    // Grouped accounts exist only once the user has created them; their absence is normal.
    openIfPossible(cuentasagrupadas_);
    // If bitacora_ failed to open, the log gets no table at all instead of a closed one.
    audit_.setTable(bitacora_.active() ? &bitacora_ : nullptr);
    return missing;
}

void TBD::openIfPossible(db::Table& table) {
    try {
        if (table.exists())
            table.open();
    } catch (const std::exception&) {
        // Noted by nobody: the window that needs the table reports it.
    }
}

void TBD::closeCompany() {
    // Detached before the loop below closes bitacora_, so the log never holds the closed dataset.
    if (audit_.table() == &bitacora_)
        audit_.setTable(nullptr);
    // A closed table still holds its folder's data file; naming its database again lets go
    // of it, so that nothing keeps the company's file open once the company is closed.
    auto release = [](db::Table& table) {
        table.close();
        table.setDatabaseName(table.databaseName());
    };
    for (TableId id : companyOpenOrder())
        if (db::Table* table = datasetOf(id))
            release(*table);
    // Datasets that are opened by other routes, such as openIfPossible() and openWorkingTables(),
    // or borrowed for a moment like table1_.
    for (db::Table* table : {&cuentasagrupadas_, &trContables_, &trAnalisis_, &table1_})
        release(*table);
    // A window may have pointed a query at another database; this returns each one to the database
    // it was constructed with.
    for (db::Query* query : {&query_, &qPantalla_, &sqlconsulta_, &query1_})
        query->setDatabaseName(std::string(databases::kContabilidad));
    // Comes last, once the datasets have let go of their files. EMPRESAS is not in the list, which
    // keeps the company register open.
    for (std::string_view name : kCompanyDatabases)
        session_.database(name).disconnect();
}

// Leaves the four datasets closed under their new names: when the process year goes from 2024 to
// 2025, cuentas_ changes from ctas2024 to ctas2025. They stay closed until openYearTables() or the
// opener of openCompany() opens them.
void TBD::rebindYearTables() {
    const int year = state_.process.year();
    for (TableId id : {TableId::ctas, TableId::comd, TableId::comc, TableId::cenc}) {
        db::Table* table = datasetOf(id);
        table->close();
        table->setTableName(storedTableName(tableSpec(id), year));
    }
}

void TBD::openYearTables() {
    // Nothing is caught here: an exception from one table ends the loop and leaves the later ones
    // closed, whereas openCompany() notes the table and goes on.
    for (TableId id : {TableId::ctas, TableId::cenc, TableId::comc, TableId::comd})
        datasetOf(id)->open();
}

void TBD::resetViews() {
    auto clearFilter = [](db::Table& table) {
        // The state is asked only of an open dataset; a closed one is cleared too, so it does not
        // come back with an old filter.
        if (table.active() && editing(table))
            return;
        table.setFiltered(false);
        table.setFilterText("");
    };
    auto clearView = [&clearFilter](db::Table& table) {
        if (table.active() && editing(table))
            return;
        table.cancelRange();
        table.setIndexName("");
        clearFilter(table);
    };
    // The voucher headers and, at the end, the chart lose only their filter; their index and range
    // are kept, unlike those of the datasets in the list.
    clearFilter(ccontables_);
    for (db::Table* table :
         {&ventas_, &itVentas_, &compras_, &itCompras_, &bolHonorarios_, &bolHonorariosIt_,
          &bolhonventas_, &bolhonventasit_, &bolVentas_, &bolVentasIt_, &analisis_, &auxiliares_})
        clearView(*table);
    clearFilter(cuentas_);
}

// Discards all rows of both working tables. They are created directly from the catalogue's
// definition and not through TableMaintenance, so no audit text is written.
void TBD::recreateWorkingTables() {
    for (TableId id : {TableId::ItConttr, TableId::tranalisis}) {
        db::Table* table = datasetOf(id);
        table->close();
        table->createTable(tableSpec(id).definition);
        table->open();
    }
}

void TBD::openWorkingTables() {
    for (TableId id : {TableId::ItConttr, TableId::tranalisis}) {
        db::Table* table = datasetOf(id);
        // An open table is skipped with its rows and position untouched, and an existing closed
        // one is opened with the rows it has. Only a missing table is created, so unlike
        // recreateWorkingTables() this keeps unfinished work.
        if (table->active())
            continue;
        if (!table->exists())
            table->createTable(tableSpec(id).definition);
        table->open();
    }
}

} // namespace tesela::store

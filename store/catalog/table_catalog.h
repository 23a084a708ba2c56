#pragma once
// Every table the program keeps: name, where it lives, fields in order, indexes, the audit
// text written when it is created and its check box in the table-maintenance window.

#include "platform/db/schema.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::store {

// The named databases tables are reached through (bound to folders by the session).
namespace databases {
inline constexpr std::string_view kEmpresas = "EMPRESAS";         // companies root
inline constexpr std::string_view kContabilidad = "CONTABILIDAD"; // company folder
inline constexpr std::string_view kContabAnual = "CONTABANUAL";   // company folder, year tables
inline constexpr std::string_view kVentas = "VENTAS";             // company folder
inline constexpr std::string_view kCompras = "COMPRAS";           // company folder
inline constexpr std::string_view kAlias = "ALIAS";               // transaction folder
} // namespace databases

enum class TableId {
    Empresas,
    Usuarios,
    Itemgasto,
    Analisis,
    TabAuxiliares,
    bitacora,
    ItConttr,
    tranalisis,
    TabHonorarios,
    bolhonorarios,
    bolhonorariosit,
    activofijo,
    presupuestos,
    ctas,
    cenc,
    comc,
    comd,
    cuentasagrupadas,
    BolVentas,
    BolVentasIt,
    tabClientes,
    FacVentas,
    facVentasIt,
    tabProveedores,
    facCompras,
    facComprasIt,
    bolhonventas,
    bolhonventasit,
    pagina,
};

enum class TableHome { CompaniesRoot, CompanyFolder, TransactionFolder };

struct TableSpec {
    TableId id;
    std::string name;     // the table name, or the prefix of a year table
    bool perYear = false; // stored as name + four-digit year
    TableHome home = TableHome::CompanyFolder;
    std::string databaseName; // where the data module reaches it
    // Usuarios: moves to the companies root (EMPRESAS) when one user table serves every company.
    bool sharedWhenConfigured = false;
    db::TableDef definition;
    std::string auditText; // written when the table is created; empty: nothing written
    std::string caption;   // check box of the maintenance window; empty: no check box
    std::string group;     // the box's group in the window
};

// The whole catalogue, in the fixed order of the maintenance window's "create ticked tables";
// the tables without a check box follow.
const std::vector<TableSpec>& tableCatalog();
const TableSpec& tableSpec(TableId id);
// By stored name, without case; year tables match as prefix + four digits ("ctas2024").
const TableSpec* findTableSpec(std::string_view storedName);

// "ctas" + 2024 -> "ctas2024". The year must have at most four digits.
std::string yearTableName(std::string_view prefix, int year);
// The stored name of a catalogued table; year tables need the year.
std::string storedTableName(const TableSpec& entry, std::optional<int> year = std::nullopt);

// Where a table lives and the database name it is reached through, given the installation's
// choice of one shared user table (EMP-USUARIOS non-zero) or one per company.
TableHome homeOf(const TableSpec& entry, bool sharedUsers);
std::string databaseOf(const TableSpec& entry, bool sharedUsers);

// Order of the maintenance operations.
const std::vector<TableId>& companyCreationOrder(); // "create company tables"
const std::vector<TableId>& yearCreationOrder();    // cenc, ctas, comc, comd
const std::vector<TableId>& companyOpenOrder();     // "open company tables"
const std::vector<TableId>& tickedCreationOrder();  // "&Borra"
// Tables created silently whenever the company tables are opened and they are missing.
bool createdSilentlyOnOpen(TableId id);

// The window's check-box groups, in the order they are shown.
const std::vector<std::string>& checkBoxGroups();

} // namespace tesela::store

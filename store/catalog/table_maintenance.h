#pragma once
// Creating, checking and re-creating the tables of the company register, of a company and
// of its accounting years: the operations behind the table-maintenance window that company
// creation, the year-end closing and the restore also call.

#include "store/catalog/table_catalog.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tesela::db {
class Session;
}

namespace tesela::store {

using AuditSink = std::function<void(std::string_view text)>;
using PasswordHasher = std::function<std::string(std::string_view clear)>;
// Opens one table for the data module; throws when it cannot.
using TableOpener = std::function<void(const TableSpec& entry, const std::string& databaseName,
                                       const std::string& tableName)>;

struct MaintenanceSettings {
    // One user table in the companies root serves every company (EMP-USUARIOS non-zero).
    bool sharedUsers = true;
    // The installation's initial supervisor password, and how a password is stored.
    std::string initialSupervisorPassword;
    PasswordHasher hashPassword;
};

class TableMaintenance {
public:
    // Tables are reached through the session's databases (EMPRESAS, CONTABILIDAD, CONTABANUAL,
    // VENTAS, COMPRAS, ALIAS), which must point at the folders in force.
    TableMaintenance(db::Session& session, MaintenanceSettings settings, AuditSink audit);

    // The company register with its sample company, when it does not exist yet.
    bool createCompanyRegister();
    // The tables of a company that are missing; existing tables and their rows are kept.
    void createCompanyTables();
    // The missing tables of an accounting year.
    void createYearTables(int year);
    // "Crea Año": refuses a year whose chart of accounts exists, otherwise creates the year
    // and returns the message to show.
    std::string createYear(int year);

    // Opens every company table and the tables of the year through `open` (by default only
    // checks that each opens), creating first the ones that are kept when missing. A table
    // that fails to open is noted as missing; nothing is raised.
    const std::set<TableId>& openCompanyTables(int year, const TableOpener& open = {});
    bool hasMissingTables() const { return !missing_.empty(); }
    const std::set<TableId>& missingTables() const { return missing_; }

    // "&Borra": re-creates each ticked table empty (with its seed rows), in the fixed order.
    void createTickedTables(const std::set<TableId>& ticked, int year);

    bool exists(TableId id, std::optional<int> year = std::nullopt);
    std::string databaseNameOf(TableId id) const;
    const MaintenanceSettings& settings() const { return settings_; }

private:
    bool createIfMissing(const TableSpec& entry, std::optional<int> year);
    void create(const TableSpec& entry, std::optional<int> year);
    std::string storedSupervisorPassword() const;
    void audit(std::string_view text) const;

    db::Session& session_;
    MaintenanceSettings settings_;
    AuditSink audit_;
    std::set<TableId> missing_;
};

} // namespace tesela::store

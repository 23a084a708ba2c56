/*
 * Creates the tables of the company register, of a company and of a year, and checks or opens
 * them. createIfMissing() leaves a table that exists alone, while createTickedTables() goes
 * straight to create(), which replaces it. create() finds the database and stored name through the
 * catalogue, writes the seed rows of the two tables that have them, and only then the audit text.
 * openCompanyTables() collects failures in missing_; the creating operations let them reach the
 * caller.
 */
#include "store/catalog/table_maintenance.h"

#include "common/core/user_error.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "store/catalog/seed_rows.h"

#include <array>
#include <exception>
#include <stdexcept>

namespace tesela::store {

namespace {

constexpr std::array<std::string_view, 4> kCompanyDatabases = {
    databases::kContabilidad, databases::kContabAnual, databases::kVentas, databases::kCompras};

// Gives the year only to year tables: with 2024, an entry marked perYear yields 2024 and so a name
// like "ctas2024", the others yield no year and keep their plain name.
std::optional<int> yearFor(const TableSpec& entry, int year) {
    return entry.perYear ? std::optional<int>(year) : std::nullopt;
}

// The check that every table opens, when the caller gives no opener of its own.
void probeOpen(db::Session& session, const std::string& databaseName,
               const std::string& tableName) {
    // A table object of its own, so no dataset of the caller is touched. Failure shows only as an
    // exception, which openCompanyTables() catches.
    db::Table table(session, databaseName, tableName);
    table.open();
    table.close();
}

} // namespace

TableMaintenance::TableMaintenance(db::Session& session, MaintenanceSettings settings,
                                   AuditSink audit)
    : session_(session), settings_(std::move(settings)), audit_(std::move(audit)) {}

bool TableMaintenance::createCompanyRegister() {
    return createIfMissing(tableSpec(TableId::Empresas), std::nullopt);
}

void TableMaintenance::createCompanyTables() {
    audit("Crea Banco de Datos ");
    for (TableId id : companyCreationOrder())
        createIfMissing(tableSpec(id), std::nullopt);
}

void TableMaintenance::createYearTables(int year) {
    const std::string yearText = yearTableName("", year);
    audit("Crea Banco Anual " + yearText);
    for (TableId id : yearCreationOrder())
        createIfMissing(tableSpec(id), year);
}

std::string TableMaintenance::createYear(int year) {
    // The chart of accounts stands for the whole year: if ctas2024 exists but comc2024 does not,
    // 2024 is still refused here. createYearTables() called directly fills such gaps.
    if (exists(TableId::ctas, year))
        throw common::UserError("Plan de cuenta ya existe. Se supone año creado");
    createYearTables(year);
    return "Contabilidad creada para año " + std::to_string(year);
}

const std::set<TableId>& TableMaintenance::openCompanyTables(int year, const TableOpener& open) {
    // Callers receive a reference to this set, so a result they hold changes with the next call;
    // copy it to keep it.
    missing_.clear();
    for (std::string_view name : kCompanyDatabases) {
        try {
            session_.database(name).connect();
        } catch (const std::exception&) {
            // Its tables fail to open below and are noted there.
        }
    }
    for (TableId id : companyOpenOrder()) {
        const TableSpec& entry = tableSpec(id);
        const std::string databaseName = databaseOf(entry, settings_.sharedUsers);
        const std::string tableName = storedTableName(entry, yearFor(entry, year));
        try {
            // Creation sits inside the try as well, so a table that cannot be created is noted as
            // missing and the loop goes on with the next one.
            if (createdSilentlyOnOpen(id))
                createIfMissing(entry, std::nullopt);
            if (open)
                open(entry, databaseName, tableName);
            else
                probeOpen(session_, databaseName, tableName);
        } catch (const std::exception&) {
            missing_.insert(id);
        }
    }
    return missing_;
}

void TableMaintenance::createTickedTables(const std::set<TableId>& ticked, int year) {
    // Walks the fixed order and not the set, which is sorted by enum value. A ticked id that the
    // order does not list is passed over.
    for (TableId id : tickedCreationOrder())
        if (ticked.contains(id)) {
            const TableSpec& entry = tableSpec(id);
            create(entry, yearFor(entry, year));
        }
}

bool TableMaintenance::exists(TableId id, std::optional<int> year) {
    const TableSpec& entry = tableSpec(id);
    db::Table table(session_, databaseOf(entry, settings_.sharedUsers),
                    storedTableName(entry, year));
    return table.exists();
}

std::string TableMaintenance::databaseNameOf(TableId id) const {
    return databaseOf(tableSpec(id), settings_.sharedUsers);
}

bool TableMaintenance::createIfMissing(const TableSpec& entry, std::optional<int> year) {
    if (exists(entry.id, year))
        return false;
    create(entry, year);
    return true;
}

// Creates (or replaces) the table with its seed rows. A table whose seed rows could not be
// written is dropped again, so that it is re-created next time instead of staying empty
// (a user table without its supervisor would lock everybody out).
void TableMaintenance::create(const TableSpec& entry, std::optional<int> year) {
    std::string storedPassword;
    if (entry.id == TableId::Usuarios)
        storedPassword = storedSupervisorPassword(); // before anything is touched

    db::Table table(session_, databaseOf(entry, settings_.sharedUsers),
                    storedTableName(entry, year));
    table.createTable(entry.definition);
    try {
        // Seeding needs an open table; for all other tables the work is done once createTable()
        // returns.
        if (entry.id == TableId::Empresas || entry.id == TableId::Usuarios) {
            table.open();
            if (entry.id == TableId::Empresas)
                seedCompanyRegister(table, session_.resolveFolder(databases::kEmpresas));
            else
                seedUsers(table, storedPassword);
            table.close();
        }
    } catch (...) {
        try {
            table.close();
            table.dropTable();
        } catch (const std::exception&) {
            // The first failure is the one worth reporting.
        }
        // Passes on the exception from seeding, so the audit text below is not written for a table
        // that was dropped again.
        throw;
    }
    if (!entry.auditText.empty())
        audit(entry.auditText);
}

std::string TableMaintenance::storedSupervisorPassword() const {
    // Checked here so that a missing hasher stops create() before createTable() has replaced an
    // existing user table.
    if (!settings_.hashPassword)
        throw std::logic_error("no password hasher: the supervisor password is never stored in "
                               "clear");
    return settings_.hashPassword(settings_.initialSupervisorPassword);
}

void TableMaintenance::audit(std::string_view text) const {
    // The sink is optional; without one the texts are dropped and the operations run the same.
    if (audit_)
        audit_(text);
}

} // namespace tesela::store

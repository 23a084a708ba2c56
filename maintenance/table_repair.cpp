#include "maintenance/table_repair.h"

#include "common/core/user_error.h"
#include "maintenance/company_backup.h"
#include "maintenance/database_file_backup.h"
#include "maintenance/file_storage_only.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sql_text.h"
#include "store/catalog/table_catalog.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/maintenance_ops/maintenance_steps.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <memory>
#include <optional>

namespace tesela::maintenance {

using store::TableId;

namespace {

struct RepairRow {
    TableId id;
    const char* title; // empty: not repaired by "REPARA TODO"
};

// The repair order; the year tables are titled with their stored name.
const std::vector<RepairRow>& repairOrder() {
    using enum TableId;
    static const std::vector<RepairRow> rows = {
        {Empresas, ""},
        {Usuarios, " USUARIOS "},
        {Itemgasto, " ITEM DE GASTOS "},
        {Analisis, " ANALISIS "},
        {TabAuxiliares, " AUXILIARES "},
        {bitacora, " BITACORA "},
        {TabHonorarios, " HONORARIOS "},
        {bolhonorarios, " BOL HONORARIOS "},
        {bolhonorariosit, " DETALLE BOL HONORARIOS "},
        {activofijo, " ACTIVO FIJO "},
        {presupuestos, " PRESUPUESTOS "},
        {ctas, "*"},
        {cenc, "*"},
        {comc, "*"},
        {comd, "*"},
        {cuentasagrupadas, ""},
        {BolVentas, " BOL VENTAS "},
        {BolVentasIt, " DETALLE BOL VENTAS "},
        {tabClientes, " CLIENTES "},
        {FacVentas, " VENTAS "},
        {facVentasIt, " DETALLE VENTAS "},
        {tabProveedores, " PROVEEDORES "},
        {facCompras, " COMPRAS "},
        {facComprasIt, " DETALLE COMPRAS "},
    };
    return rows;
}

// The tables "Reconstruye" rebuilds by copy, in its order.
const std::vector<TableId>& copyRebuildOrder() {
    using enum TableId;
    static const std::vector<TableId> order = {
        Usuarios,   Itemgasto,     Analisis,       TabAuxiliares,   bitacora,    ItConttr,
        tranalisis, TabHonorarios, bolhonorarios,  bolhonorariosit, activofijo,  ctas,
        comc,       comd,          cenc,           BolVentas,       BolVentasIt, tabClientes,
        FacVentas,  facVentasIt,   tabProveedores, facCompras,      facComprasIt};
    return order;
}

// The company tables "RECUPERA " saves and gives back, before the years.
const std::vector<TableId>& recoveryOrder() {
    using enum TableId;
    static const std::vector<TableId> order = {
        Usuarios,    Itemgasto,      Analisis,    bitacora,     bolhonorarios, bolhonorariosit,
        activofijo,  BolVentas,      BolVentasIt, presupuestos, TabAuxiliares, TabHonorarios,
        tabClientes, tabProveedores, FacVentas,   facVentasIt,  facCompras,    facComprasIt};
    return order;
}

std::optional<int> yearOf(const store::TableSpec& entry, int year) {
    return entry.perYear ? std::optional<int>(year) : std::nullopt;
}

RepairTarget repairTarget(const store::TableMaintenance& maintenance, const RepairRow& row,
                          int year) {
    const store::TableSpec& entry = store::tableSpec(row.id);
    const std::string stored = store::storedTableName(entry, yearOf(entry, year));
    return {row.id, entry.perYear ? stored : std::string(row.title),
            maintenance.databaseNameOf(row.id), stored};
}

CopyTarget copyTarget(const store::TableMaintenance& maintenance, TableId id, int year) {
    const store::TableSpec& entry = store::tableSpec(id);
    return {id, entry.perYear ? year : 0, maintenance.databaseNameOf(id),
            store::storedTableName(entry, yearOf(entry, year))};
}

std::string pointToRestore(const std::string& table, const std::string& why) {
    return "La tabla " + table + " no se puede abrir (" + why +
           "). Recupere un respaldo (Herramientas / Respalda Informacion).";
}

void say(const RepairListener& listener, const std::string& line) {
    if (listener.memo)
        listener.memo(line);
}

void stepDone(const RepairListener& listener) {
    if (listener.step)
        listener.step();
}

// The indexes of a table, dropped once it is renamed aside so the fresh table may reuse their
// names.
void dropIndexesOf(db::Connection& connection, const std::string& table) {
    for (const auto& index : db::storedIndexes(connection, table))
        connection.execute("DROP INDEX " + db::quoteIdentifier(index.name));
}

bool tableStored(db::Connection& connection, const std::string& table) {
    return db::storedTableExists(connection, table);
}

// The stored table has fewer indexes than the catalogue gives it (a crash took some).
bool lacksCatalogueIndexes(db::Connection& connection, const RepairTarget& target) {
    const auto stored =
        static_cast<std::int64_t>(db::storedIndexes(connection, target.tableName).size());
    return stored <
           static_cast<std::int64_t>(store::tableSpec(target.id).definition.indexes.size());
}

int yearIn(const std::string& tableName) {
    return tableName.size() >= 4 ? std::stoi(tableName.substr(tableName.size() - 4)) : 0;
}

std::int64_t rowsOf(db::Connection& connection, const std::string& table) {
    return std::get<std::int64_t>(
        connection.scalar("SELECT count(*) FROM " + db::quoteIdentifier(table)));
}

// One transaction for each database file the targets touch, all committed at the end.
class FileTransactions {
public:
    db::Connection& of(db::Session& session, const std::string& databaseName) {
        db::Connection& connection = session.database(databaseName).connection();
        if (!guards_.contains(&connection))
            guards_.emplace(&connection, std::make_unique<db::TransactionGuard>(connection));
        return connection;
    }
    void commitAll() {
        for (auto& [connection, guard] : guards_)
            guard->commit();
    }

private:
    std::map<db::Connection*, std::unique_ptr<db::TransactionGuard>> guards_;
};

CopyRebuildOutcome rebuildOne(store::TableMaintenance& creator, db::Connection& connection,
                              const CopyTarget& target) {
    const store::TableSpec& entry = store::tableSpec(target.id);
    const std::string aside = target.tableName + "_Backup";
    CopyRebuildOutcome outcome{target.tableName, {}};
    const bool had = tableStored(connection, target.tableName);
    if (had) {
        connection.execute("DROP TABLE IF EXISTS " + db::quoteIdentifier(aside));
        connection.execute("ALTER TABLE " + db::quoteIdentifier(target.tableName) + " RENAME TO " +
                           db::quoteIdentifier(aside));
        dropIndexesOf(connection, aside);
    }
    creator.createTickedTables({target.id}, target.year);
    if (!had)
        return outcome;
    const bool seeded = target.id == TableId::Usuarios;
    if (seeded && rowsOf(connection, aside) > 0)
        connection.execute("DELETE FROM " + db::quoteIdentifier(target.tableName));
    outcome.rows = copyRowsByName(connection.handle(), aside, connection, target.tableName,
                                  entry.definition, UnfitRows::SetAside);
    // Users are never left without anyone who can log in: the seed supervisor comes back.
    if (seeded && outcome.rows.copied == 0 && rowsOf(connection, target.tableName) == 0)
        creator.createTickedTables({target.id}, target.year);
    return outcome;
}

} // namespace

std::string verificationText(int level) {
    switch (level) {
    case 0:
        return "Verificación Exitosa. Tabla no tiene errores.";
    case 1:
        return "Verificación Exitosa. Verificación terminada.";
    case 2:
        return "Verificación Exitosa. Verificación no puede ser completada.";
    case 3:
        return "Verificación Exitosa. Tabla debe ser reconstruida manualmente.";
    case 4:
        return "Verificación Exitosa. Tabla no puede ser reconstruida.";
    default:
        return "Verificación con problemas.";
    }
}

std::vector<RepairTarget> repairAllTargets(const store::TableMaintenance& maintenance, int year) {
    std::vector<RepairTarget> targets;
    for (const RepairRow& row : repairOrder())
        if (*row.title)
            targets.push_back(repairTarget(maintenance, row, year));
    return targets;
}

std::vector<RepairTarget> tickedRepairTargets(const store::TableMaintenance& maintenance,
                                              const std::set<TableId>& ticked, int year) {
    std::vector<RepairTarget> targets;
    for (const RepairRow& row : repairOrder())
        if (ticked.contains(row.id))
            targets.push_back(repairTarget(maintenance, row, year));
    return targets;
}

RepairOutcome verifyAndRebuild(db::Session& session, const store::TableMaintenance& maintenance,
                               const RepairTarget& target, const db::UtilityProgress& progress) {
    RepairOutcome outcome{target, 0, {}, {}};
    try {
        db::TableUtilities utilities(session, target.databaseName, target.tableName);
        const db::VerifyResult verified = utilities.verify(progress);
        outcome.level = verified.level;
        if (verified.level >= 4) {
            outcome.failure = pointToRestore(
                target.tableName, verified.problems.empty() ? "" : verified.problems.front());
            return outcome;
        }
        db::Connection& connection = session.database(target.databaseName).connection();
        if (lacksCatalogueIndexes(connection, target)) {
            // Rebuilt on its own definition it would keep the lost keys lost: the catalogue's
            // definition gives them back, and the rows that repeat a key stay in the backup.
            const auto rows = rebuildByCopy(
                session, maintenance,
                {{target.id, store::tableSpec(target.id).perYear ? yearIn(target.tableName) : 0,
                  target.databaseName, target.tableName}});
            outcome.rebuilt.copied = rows.front().rows.copied;
            outcome.rebuilt.problems = rows.front().rows.setAside;
            return outcome;
        }
        outcome.rebuilt = utilities.rebuild(utilities.defaultNames(), progress);
    } catch (const std::exception& error) {
        outcome.failure = pointToRestore(target.tableName, error.what());
    }
    return outcome;
}

std::string repairMemoLine(const RepairOutcome& outcome) {
    if (!outcome.succeeded())
        return "   " + outcome.failure;
    return fmt::format("   nivel {}: {} registros copiados, {} apartados", outcome.level,
                       outcome.rebuilt.copied,
                       outcome.rebuilt.keyViolations + outcome.rebuilt.problems);
}

bool RepairAllReport::succeeded() const {
    return std::all_of(outcomes.begin(), outcomes.end(),
                       [](const RepairOutcome& outcome) { return outcome.succeeded(); });
}

std::string RepairAllReport::closingText() const {
    if (succeeded())
        return kAllRepaired;
    std::string failed;
    for (const RepairOutcome& outcome : outcomes)
        if (!outcome.succeeded())
            failed += (failed.empty() ? "" : ", ") + outcome.target.tableName;
    return " No se pudieron reparar: " + failed + " ";
}

RepairAllReport repairTables(store::TBD& bd, store::TableMaintenance& maintenance,
                             const std::vector<RepairTarget>& targets,
                             const RepairListener& listener) {
    RepairAllReport report;
    bd.closeCompany();
    store::CompanyReopener reopen(bd, maintenance);
    for (const RepairTarget& target : targets) {
        say(listener, target.title);
        report.outcomes.push_back(
            verifyAndRebuild(bd.session(), maintenance, target, listener.progress));
        say(listener, repairMemoLine(report.outcomes.back()));
        stepDone(listener);
    }
    reopen.reopen();
    return report;
}

std::vector<CopyTarget> copyRebuildTargets(const store::TableMaintenance& maintenance,
                                           const std::set<TableId>& ticked, int year) {
    std::vector<CopyTarget> targets;
    for (TableId id : copyRebuildOrder())
        if (ticked.contains(id))
            targets.push_back(copyTarget(maintenance, id, year));
    return targets;
}

std::vector<int> chartYears(db::Session& session) {
    std::vector<int> years;
    for (const std::string& name : session.tableNames(store::databases::kContabAnual)) {
        if (name.size() != 8 || !db::sameName(name.substr(0, 4), "ctas"))
            continue;
        const std::string digits = name.substr(4);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            years.push_back(std::stoi(digits));
    }
    std::sort(years.begin(), years.end());
    return years;
}

std::vector<CopyTarget> recoveryTargets(db::Session& session,
                                        const store::TableMaintenance& maintenance) {
    std::vector<CopyTarget> targets;
    for (TableId id : recoveryOrder())
        targets.push_back(copyTarget(maintenance, id, 0));
    for (int year : chartYears(session))
        for (TableId id : {TableId::ctas, TableId::comc, TableId::comd, TableId::cenc})
            targets.push_back(copyTarget(maintenance, id, year));
    return targets;
}

std::vector<CopyRebuildOutcome> rebuildByCopy(db::Session& session,
                                              const store::TableMaintenance& maintenance,
                                              const std::vector<CopyTarget>& targets,
                                              const RepairListener& listener) {
    requireFileStorage("La reconstrucción de tablas");
    // Tables are created without audit entries here: the log itself may be among them.
    store::TableMaintenance creator(session, maintenance.settings(), {});
    FileTransactions transactions;
    std::vector<CopyRebuildOutcome> outcomes;
    for (const CopyTarget& target : targets) {
        say(listener, target.tableName);
        db::Connection& connection = transactions.of(session, target.databaseName);
        outcomes.push_back(rebuildOne(creator, connection, target));
        say(listener, copyMemoLine(outcomes.back()));
        stepDone(listener);
    }
    transactions.commitAll();
    return outcomes;
}

std::string copyMemoLine(const CopyRebuildOutcome& outcome) {
    return fmt::format("   {} registros copiados, {} apartados", outcome.rows.copied,
                       outcome.rows.setAside);
}

} // namespace tesela::maintenance

namespace tesela::maintenance {

namespace {

namespace fs = std::filesystem;

// The company's file copied as it lies on disk, with its write-ahead log, when the online copy
// cannot read it.
void copyClosedFile(const BackupRequest& request) {
    const BackupPaths paths =
        backupPaths(request.companiesRoot, request.companyFolder, request.date);
    const fs::path source = request.companyFolder / db::Connection::kFileName;
    std::error_code ec;
    fs::create_directories(paths.datedFolder, ec);
    for (const char* suffix : {"", "-wal"}) {
        const fs::path from = source.string() + suffix;
        if (suffix[0] && !fs::exists(from))
            continue;
        fs::copy_file(from, paths.datedFolder / from.filename(),
                      fs::copy_options::overwrite_existing, ec);
        if (ec)
            common::raiseUserError("No se pudo respaldar la empresa (" + ec.message() +
                                   "): no se recupera ninguna tabla.");
    }
    syncFolder(paths.datedFolder);
}

} // namespace

std::vector<CopyRebuildOutcome> recoverAllTables(store::TBD& bd,
                                                 store::TableMaintenance& maintenance,
                                                 const BackupRequest& backup,
                                                 const RepairListener& listener) {
    requireFileStorage("La recuperación de tablas");
    try {
        writeCompanyBackup(backup);
    } catch (const std::exception& error) {
        say(listener, std::string("Respaldo en línea imposible: ") + error.what());
        copyClosedFile(backup);
    }
    say(listener, "Respaldo listo");
    bd.closeCompany();
    store::CompanyReopener reopen(bd, maintenance);
    auto outcomes = rebuildByCopy(bd.session(), maintenance,
                                  recoveryTargets(bd.session(), maintenance), listener);
    reopen.reopen();
    return outcomes;
}

} // namespace tesela::maintenance

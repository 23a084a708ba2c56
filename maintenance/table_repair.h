#pragma once
// Repairing damaged tables of the company: verifying and rebuilding them in place (each ticked
// table, or every table at once), rebuilding them by copy onto the catalogue's definition, and
// the full recovery of every table and year after a backup. The company tables are closed for
// the work and opened again on every path.

#include "maintenance/row_copy.h"
#include "platform/db/table_utilities.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tesela::db {
class Session;
}
namespace tesela::store {
class TBD;
class TableMaintenance;
enum class TableId;
} // namespace tesela::store

namespace tesela::maintenance {

// The repair window's texts.
inline constexpr const char* kRebuildSucceeded = "Reconstrucción exitosa.";
inline constexpr const char* kRebuildFailed = "Reconstrucción con Problemas.";
inline constexpr const char* kAllRepaired = " LISTO ";
// "Verificación Exitosa. Tabla no tiene errores." for level 0 ... "Verificación con problemas."
// for a level outside 0-4.
std::string verificationText(int level);

// One stored table to repair, with the title "REPARA TODO" writes for it.
struct RepairTarget {
    store::TableId id;
    std::string title;
    std::string databaseName;
    std::string tableName;
};

// The tables of "REPARA TODO" in order (the year tables of `year`).
std::vector<RepairTarget> repairAllTargets(const store::TableMaintenance& maintenance, int year);
// The ticked tables of "Repara", in the same order; the register and the grouped accounts too.
std::vector<RepairTarget> tickedRepairTargets(const store::TableMaintenance& maintenance,
                                              const std::set<store::TableId>& ticked, int year);

struct RepairOutcome {
    RepairTarget target;
    int level = 0;
    db::RebuildResult rebuilt;
    std::string failure; // empty when the table was verified and rebuilt
    bool succeeded() const { return failure.empty(); }
};

// The repair window's "Reconstruye": verification, then the rebuild in place (the original rows
// kept as <table>_Backup). Never raises: a failure is the outcome's text, pointing to a restore
// when the table cannot be opened at all.
// A table that lost indexes of its catalogue definition is rebuilt by copy onto that definition.
RepairOutcome verifyAndRebuild(db::Session& session, const store::TableMaintenance& maintenance,
                               const RepairTarget& target,
                               const db::UtilityProgress& progress = {});

// "   nivel 3: 120 registros copiados, 2 apartados" or the failure.
std::string repairMemoLine(const RepairOutcome& outcome);

struct RepairListener {
    std::function<void(const std::string& line)> memo;
    std::function<void()> step; // one table done
    db::UtilityProgress progress;
};

struct RepairAllReport {
    std::vector<RepairOutcome> outcomes;
    bool succeeded() const;
    // " LISTO " when every table was repaired, otherwise the tables that failed.
    std::string closingText() const;
};

// Verifies and rebuilds the targets with the company tables closed, and opens them again
// (also on failure). "REPARA TODO" passes repairAllTargets(); the connected-users check is the
// caller's.
RepairAllReport repairTables(store::TBD& bd, store::TableMaintenance& maintenance,
                             const std::vector<RepairTarget>& targets,
                             const RepairListener& listener = {});

// A table rebuilt by copy onto the catalogue's definition.
struct CopyTarget {
    store::TableId id;
    int year = 0; // year tables only
    std::string databaseName;
    std::string tableName;
};

struct CopyRebuildOutcome {
    std::string tableName;
    RowCopyCount rows;
};

// "Reconstruye": the ticked tables among those it rebuilds, in its order (year tables of `year`).
std::vector<CopyTarget> copyRebuildTargets(const store::TableMaintenance& maintenance,
                                           const std::set<store::TableId>& ticked, int year);
// "RECUPERA ": the company tables and the four tables of every year that has a chart.
std::vector<CopyTarget> recoveryTargets(db::Session& session,
                                        const store::TableMaintenance& maintenance);
// The years whose chart of accounts is stored, in order.
std::vector<int> chartYears(db::Session& session);

// Each table renamed to <table>_Backup (an earlier one replaced), created again empty as the
// catalogue defines it (with its seed rows) and its old rows appended by field name; rows that
// do not fit are counted and stay in the backup. All tables of one database file change in one
// transaction: a failure leaves every file as it was. A user table with no row to give back
// keeps its seed supervisor. The company tables must be closed.
std::vector<CopyRebuildOutcome> rebuildByCopy(db::Session& session,
                                              const store::TableMaintenance& maintenance,
                                              const std::vector<CopyTarget>& targets,
                                              const RepairListener& listener = {});

// "   120 registros copiados, 2 apartados"
std::string copyMemoLine(const CopyRebuildOutcome& outcome);

} // namespace tesela::maintenance

namespace tesela::maintenance {

struct BackupRequest;

// "RECUPERA ": the company backed up first (when damage stops the consistent copy, the closed
// file is copied as it is; without any copy nothing is recovered), then every company table
// and the four tables of every year with a chart rebuilt by copy in one transaction, and the
// company tables opened again. The process year is left as it was.
std::vector<CopyRebuildOutcome> recoverAllTables(store::TBD& bd,
                                                 store::TableMaintenance& maintenance,
                                                 const BackupRequest& backup,
                                                 const RepairListener& listener = {});

} // namespace tesela::maintenance

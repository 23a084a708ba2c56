// The test program the fault-injection tests start and kill: it runs one backup or restore of
// the test book's company and kills itself with SIGKILL when it reaches the named checkpoint.
//   fault_child backup  <companies root> <company folder> <yyyy-mm-dd> <checkpoint or ->
//   fault_child restore <companies root> <company folder> <backup folder> <checkpoint or ->
//   fault_child archive <companies root> <company folder> <archive file> <checkpoint or ->
#include "maintenance/archive_backup.h"
#include "maintenance/company_backup.h"
#include "maintenance/company_restore.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "store/catalog/table_catalog.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

using namespace tesela;

namespace {

void killHereIf(const std::string& reached, const std::string& wanted) {
    if (reached == wanted)
        std::raise(SIGKILL);
}

db::Date dateOf(const std::string& text) {
    return *db::Date::fromIso(text);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "uso: fault_child backup|restore raiz empresa respaldo punto\n");
        return 2;
    }
    const std::string operation = argv[1];
    const std::filesystem::path companiesRoot = argv[2], companyFolder = argv[3];
    const std::string target = argv[4], killAt = argv[5];
    try {
        if (operation == "backup") {
            maintenance::writeCompanyBackup(
                {companiesRoot, companyFolder, dateOf(target)},
                [&killAt](int step) { killHereIf("paso-" + std::to_string(step), killAt); });
            return 0;
        }
        db::Session session;
        session.addAlias("RREMPRESAS", companiesRoot);
        session.addAlias("RRCONTAB", companyFolder);
        session.defineDatabase(store::databases::kEmpresas, "RREMPRESAS");
        for (std::string_view name :
             {store::databases::kContabilidad, store::databases::kContabAnual,
              store::databases::kVentas, store::databases::kCompras})
            session.defineDatabase(name, "RRCONTAB");
        const maintenance::RestoreHooks hooks{{}, {}, {}, [&killAt](std::string_view reached) {
                                                  killHereIf(std::string(reached), killAt);
                                              }};
        const store::MaintenanceSettings settings{true, "CANDELORIA", {}};
        if (operation == "archive")
            maintenance::restoreArchive(
                session, {companiesRoot, companyFolder, target, false, settings, {}}, hooks);
        else
            maintenance::restoreCompany(
                session, {companiesRoot, companyFolder, target, settings, {}, {}, {}}, hooks);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

// The test program the year-end crash tests start: it opens the test book's company the way
// the program does and runs one closing step, killing itself with SIGKILL at the named point.
//   year_end_crash_child crea|cuentas|genera|cierra <companies root> <company folder>
//                        <transaction folder> <point or -> <result account> [folio]
#include "common/config/program_state.h"
#include "common/core/number_format.h"
#include "maintenance/year_end.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "registers/chart_book.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_catalog.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"
#include "tests/support/book_fixture.h"
#include "vouchers/voucher_book.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

using namespace tesela;

namespace {

// The test book's own date, so entries and vouchers written by this process are dated like those
// of the test that started it.
db::Date today() {
    return store::testing::TestBook::today();
}

// Three folders serve six databases: the four accounting, sales and purchase names all lead to the
// company folder, while the company register and the working tables have their own.
void defineDatabases(db::Session& session, const std::filesystem::path& companiesRoot,
                     const std::filesystem::path& companyFolder,
                     const std::filesystem::path& transactionFolder) {
    namespace d = store::databases;
    session.addAlias("RREMPRESAS", companiesRoot);
    session.addAlias("RRALIAS", transactionFolder);
    session.addAlias("RRCONTAB", companyFolder);
    session.defineDatabase(d::kEmpresas, "RREMPRESAS");
    session.defineDatabase(d::kAlias, "RRALIAS");
    for (std::string_view name : {d::kContabilidad, d::kContabAnual, d::kVentas, d::kCompras})
        session.defineDatabase(name, "RRCONTAB");
}

} // namespace

// Exit code 0 means the step ran to its end, 1 that something threw, with the text on stderr, and
// 2 that the arguments or the step name were wrong. A run that reaches its point returns no code
// at all, since the signal ends it.
int main(int argc, char** argv) {
    // Seven counts the program name and the six required arguments; the folio would be the eighth
    // and is read only by genera, which uses 1 without it.
    if (argc < 7) {
        std::fprintf(stderr, "uso: year_end_crash_child paso raiz empresa transacciones punto "
                             "cuenta [folio]\n");
        return 2;
    }
    const std::string step = argv[1];
    const std::string killAt = argv[5];
    try {
        // SIGKILL ends this process but not the operating system, so what was already written to
        // the files stays there without being forced to disk.
        db::setDurableCommits(false);
        db::setNumberFormatter(&common::formatNumber);
        db::Session session;
        defineDatabases(session, argv[2], argv[3], argv[4]);
        common::ProgramState state(today());
        // The same period the crash test saves in the company's settings before it starts this
        // program.
        state.setProcessPeriod(2024, 3);
        state.companiesRoot = argv[2];
        state.transactionFolder = argv[4];
        state.company.folder = argv[3];
        store::AuditLog audit([] { return store::AuditStamp{today(), db::Time{11, 0, 0}}; });
        audit.setSystem("CONTABILIDAD");
        audit.setUser("SUPERVISOR");
        store::TableMaintenance maintenance(session, {true, "CANDELORIA", {}}, {});
        store::TBD bd(session, state, audit, &today);
        registers::installChartRules(bd);
        vouchers::installVoucherRules(bd);
        bd.setSettings(store::testing::bookSettings());
        bd.openCompanyRegister();
        // Anything but an empty result means the company is not whole, and the run ends with code
        // 1 before touching the closing.
        if (!bd.openCompany(maintenance).empty())
            throw std::runtime_error("la empresa no abre");
        bd.recreateWorkingTables(); // as every login does

        store::CompanyParameters parameters;
        parameters.accounts.profitAndLoss = argv[6];
        maintenance::YearEndClosing closing(bd, maintenance, parameters,
                                            [&killAt](std::string_view reached) {
                                                // SIGKILL cannot be caught, so no destructor,
                                                // rollback or file closing runs, as in a real crash.
                                                // The point "-" matches no name and lets the step
                                                // finish.
                                                if (reached == killAt)
                                                    std::raise(SIGKILL);
                                            });
        if (step == "crea")
            closing.createNextYear();
        else if (step == "cuentas")
            (void)closing.copyChartAgain();
        else if (step == "genera")
            (void)closing.generateOpening(argc > 7 ? std::stoll(argv[7]) : 1, true);
        else if (step == "cierra")
            closing.closeYear();
        else
            return 2;
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

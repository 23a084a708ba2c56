// Opening and closing a company, the year tables, and the views windows leave behind.
#include "common/config/program_state.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/storage.h"
#include "store/parameters/company_parameters.h"
#include "tests/support/book_fixture.h"

#include <filesystem>

using namespace tesela;
using namespace tesela::store;
using namespace tesela::store::testing;

class DataModuleLifecycle : public BookTest {};

TEST_F(DataModuleLifecycle, OpenCompanyOpensEveryDatasetOnItsTable) {
    EXPECT_EQ(bd.Cuentas().tableName(), "ctas2024");
    EXPECT_EQ(bd.ItContables().tableName(), "comd2024");
    EXPECT_EQ(bd.CContables().tableName(), "comc2024");
    EXPECT_EQ(bd.CCostos().tableName(), "cenc2024");
    for (TableId id : companyOpenOrder()) {
        // The ASSERT stops the test before a null dataset is dereferenced, which would end the
        // whole run instead of failing one test.
        db::Table* table = bd.datasetOf(id);
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->active()) << table->name;
    }
    // Compares addresses: the audit log must write through the module's own Bitacora dataset, not
    // through a second one on the same table.
    EXPECT_EQ(book.audit().table(), &bd.Bitacora());
    EXPECT_EQ(bd.ItVentas().name, "ItVentas");
}

TEST_F(DataModuleLifecycle, CloseCompanyClosesEverythingAndStopsTheAuditLog) {
    bd.closeCompany();
    for (TableId id : companyOpenOrder())
        EXPECT_FALSE(bd.datasetOf(id)->active()) << bd.datasetOf(id)->name;
    EXPECT_FALSE(bd.TRContables().active());
    EXPECT_FALSE(bd.TRAnalisis().active());
    EXPECT_TRUE(bd.Empresas().active()) << "the company register stays";
    EXPECT_EQ(book.audit().table(), nullptr);
    EXPECT_FALSE(book.session().database(databases::kContabilidad).connected());
    // With file storage, a null result means the session holds no connection to the company folder
    // once its datasets are closed.
    if (!db::onPostgres()) { // a server connection stays open for the session
        EXPECT_EQ(book.session().openConnection(book.companyFolder()), nullptr)
            << "nothing holds the company's data file open (backup and restore replace it)";
    }
    // The audit table is null by now, so the call has to return quietly; an exception here would
    // fail the test.
    book.audit().grababitacora("nada"); // skipped, not failed
}

TEST_F(DataModuleLifecycle, TablesThatFailToOpenAreReported) {
    bd.closeCompany();
    db::Connection& company = book.session().database(databases::kContabilidad).connection();
    // Three tables are dropped but two of them are reported: presupuestos is created again on
    // opening and so stays out of the set.
    for (const char* table : {"Analisis", "bitacora", "presupuestos"})
        company.execute(std::string("DROP TABLE ") + table);
    book.state().setProcessPeriod(2025, 1); // a year without tables
    const std::set<TableId> missing = bd.openCompany(book.maintenance());
    // Two dropped tables plus the four year tables that 2025 lacks make the six ids expected.
    EXPECT_EQ(missing, (std::set<TableId>{TableId::Analisis, TableId::bitacora, TableId::ctas,
                                          TableId::cenc, TableId::comc, TableId::comd}));
    EXPECT_TRUE(bd.Presupuestos().active()) << "created silently when missing";
    // The dataset takes the name for the new year even though that table could not be opened.
    EXPECT_EQ(bd.Cuentas().tableName(), "ctas2025");
    EXPECT_EQ(book.audit().table(), nullptr) << "no audit table, no audit entries";
}

TEST_F(DataModuleLifecycle, RebindingFollowsTheProcessYear) {
    // The tables of 2023 are created before the process year moves there, so that openYearTables()
    // finds something to open.
    book.maintenance().createYearTables(2023);
    book.state().setProcessPeriod(2023, 12);
    // Rebinding closes the year datasets and gives them their new table names, but leaves them
    // closed. A caller has to follow it with openYearTables() before reading.
    bd.rebindYearTables();
    EXPECT_FALSE(bd.Cuentas().active());
    EXPECT_EQ(bd.Cuentas().tableName(), "ctas2023");
    EXPECT_EQ(bd.CCostos().tableName(), "cenc2023");
    bd.openYearTables();
    EXPECT_TRUE(bd.Cuentas().isEmpty());
}

TEST_F(DataModuleLifecycle, ResetViewsClearsWhatWindowsLeftBehind) {
    db::Table& analysis = bd.Analisis();
    analysis.setIndexName("documento");
    // The range gives one value for an index that may have more fields, so it covers every
    // analysis line under CLIENTES.
    analysis.setRange({db::Value{"CLIENTES"}}, {db::Value{"CLIENTES"}});
    bd.CContables().setFilterText("Tipo = 'I'");
    bd.CContables().setFiltered(true);
    bd.Cuentas().setFilterText("Imputable = True");
    bd.Cuentas().setFiltered(true);
    db::Table& suppliers = bd.Proveedores();
    // The unposted record puts the dataset in Insert state. Resetting it like the others would
    // lose what the user is typing, so resetViews() has to pass it by.
    suppliers.append(); // a window in the middle of an edit is left alone

    bd.resetViews();
    EXPECT_FALSE(analysis.hasRange());
    EXPECT_EQ(analysis.indexName(), "");
    EXPECT_FALSE(bd.CContables().filtered());
    EXPECT_FALSE(bd.Cuentas().filtered());
    EXPECT_EQ(suppliers.state(), db::DataSetState::Insert);
    suppliers.cancel();
}

TEST_F(DataModuleLifecycle, WorkingTablesAreRecreatedEmpty) {
    // A voucher is written first, so that the empty tables below are the result of recreating them
    // and not of a book that had none.
    book.writeWorkingVoucher({"I", 1, 5, "Venta", {debit("1.01.001", 10), credit("4.01.001", 10)}});
    bd.recreateWorkingTables();
    EXPECT_TRUE(bd.TRContables().active());
    EXPECT_TRUE(bd.TRContables().isEmpty());
    EXPECT_EQ(book.rowCount(databases::kAlias, "ItConttr"), 0);
}

TEST(DataModuleSettingsTest, ComeFromTheCompanyParameters) {
    CompanyParameters parameters;
    parameters.structure.levels = 3;
    // Empty digit texts become 0 in the settings, here for levels 4 and 5, which the three-level
    // structure does not use.
    parameters.structure.digits = {"1", "2", "3", "", ""};
    parameters.banks = BankList({{"BCH", "Banco de Chile"}, {"BES", "Banco Estado"}});
    parameters.vouchers.libraryBackup = false;

    const DataModuleSettings settings = dataModuleSettings(parameters);
    EXPECT_EQ(settings.accountLevels, 3);
    EXPECT_EQ(settings.levelDigits, (std::array<int, 5>{1, 2, 3, 0, 0}));
    // The length of a code counts the dots between levels: 1 + 1 + 2 = 4 for "1.01" and 4 + 1 + 3
    // = 8 for "1.01.001".
    EXPECT_EQ(settings.codeLength(2), 4);
    EXPECT_EQ(settings.codeLength(3), 8);
    EXPECT_EQ(settings.bankName("BES"), "Banco Estado");
    EXPECT_EQ(settings.bankName("XX"), std::nullopt);
    EXPECT_FALSE(settings.libraryBackup);
}

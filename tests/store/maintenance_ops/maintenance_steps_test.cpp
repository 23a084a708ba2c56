// The maintenance steps on a real book: re-creating ticked tables, creating a year, and the
// company tables open again after each of them.
#include "common/config/program_state.h"
#include "platform/db/folder_storage.h"
#include "store/catalog/table_catalog.h"
#include "store/maintenance_ops/maintenance_steps.h"
#include "tests/support/book_fixture.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tesela::store {
namespace {

using testing::BookTest;
using testing::userErrorOf;

// Cast to a signed type so it compares with the row counts without a signed/unsigned mismatch.
std::int64_t chartSize() {
    return static_cast<std::int64_t>(testing::bookChart().size());
}

class MaintenanceSteps : public BookTest {
protected:
    std::int64_t rows(std::string_view databaseName, std::string_view table) {
        return book.rowCount(databaseName, table);
    }
    // The state each step must leave behind, whether it succeeds or fails: company datasets open,
    // still on the tables of 2024, and the process period still March 2024. Its EXPECTs let one
    // run list each dataset that stayed closed.
    void expectCompanyOpen() {
        for (db::Table* table :
             {&bd.Cuentas(), &bd.CContables(), &bd.ItContables(), &bd.CCostos(), &bd.Bitacora(),
              &bd.Auxiliares(), &bd.TRContables(), &bd.TRAnalisis()})
            EXPECT_TRUE(table->active()) << table->tableName();
        EXPECT_EQ(bd.Cuentas().tableName(), "ctas2024");
        EXPECT_EQ(book.state().process.year(), 2024);
        EXPECT_EQ(book.state().process.month(), 3);
    }
};

TEST_F(MaintenanceSteps, TickedTablesComeBackEmptyAndTheOthersKeepTheirRows) {
    const std::int64_t auxiliaries = rows("CONTABILIDAD", "TabAuxiliares");
    // Rows must exist beforehand, or the counts after the step would prove nothing about what was
    // kept or emptied.
    ASSERT_GT(auxiliaries, 0);
    ASSERT_EQ(rows("CONTABANUAL", "ctas2024"), chartSize());
    book.writeWorkingVoucher(
        {"I", 1, 5, "Venta", {testing::debit("1.01.001", 100), testing::credit("4.01.001", 100)}});

    // One ticked table lies in the year database and the other in the working one, so the step has
    // to reach both. The returned set holds the tables that could not be opened afterwards.
    const auto missing =
        recreateTickedTables(bd, book.maintenance(), {TableId::ctas, TableId::ItConttr});

    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(rows("CONTABANUAL", "ctas2024"), 0);
    EXPECT_EQ(rows("ALIAS", "ItConttr"), 0);
    EXPECT_EQ(rows("CONTABILIDAD", "TabAuxiliares"), auxiliaries);
    expectCompanyOpen();
    // Checks the reopened dataset as well as the stored table: it must show the new empty chart,
    // not rows from before the step.
    EXPECT_TRUE(bd.Cuentas().isEmpty());
}

TEST_F(MaintenanceSteps, TheCompanyRegisterIsRecreatedAndReopened) {
    ASSERT_EQ(rows("EMPRESAS", "Empresas"), 1);
    // The register lies outside the company folder, so its one row goes while the chart of the
    // company keeps its rows.
    const auto missing = recreateTickedTables(bd, book.maintenance(), {TableId::Empresas});
    EXPECT_TRUE(missing.empty());
    EXPECT_TRUE(bd.Empresas().active());
    EXPECT_EQ(bd.Empresas().recordCount(), 0) << "no sample company without its folder emp1";
    EXPECT_EQ(rows("CONTABANUAL", "ctas2024"), chartSize());
    expectCompanyOpen();
}

TEST_F(MaintenanceSteps, WithoutACompanyFolderNothingIsTouched) {
    // With no folder the step must refuse before it closes or drops anything. The checks below
    // find the chart with its rows and its dataset still active.
    book.state().company.folder.clear();
    EXPECT_EQ(userErrorOf([&] { recreateTickedTables(bd, book.maintenance(), {TableId::ctas}); }),
              "Sin directorio para crear ");
    EXPECT_EQ(rows("CONTABANUAL", "ctas2024"), chartSize());
    EXPECT_TRUE(bd.Cuentas().active());
}

TEST_F(MaintenanceSteps, AMissingCompanyFolderIsMadeBeforeItsTablesAreCreated) {
    const auto elsewhere = book.root() / "nueva";
    // Points the company at a folder that does not exist yet; the step makes it before it creates
    // a table there.
    book.state().company.folder = elsewhere;
    recreateTickedTables(bd, book.maintenance(), {TableId::Analisis});
    EXPECT_TRUE(std::filesystem::is_directory(elsewhere));
}

TEST_F(MaintenanceSteps, AnExistingYearIsLeftAsItIs) {
    // An existing chart of accounts is taken as the sign that the year was created, so a second
    // creation stops with a message and keeps the rows.
    EXPECT_EQ(userErrorOf([&] { createAccountingYear(bd, book.maintenance(), 2024); }),
              "Plan de cuenta ya existe. Se supone año creado");
    EXPECT_EQ(rows("CONTABANUAL", "ctas2024"), chartSize());
    expectCompanyOpen();
}

TEST_F(MaintenanceSteps, ANewYearGetsItsTablesAndTheProcessYearStays) {
    EXPECT_EQ(createAccountingYear(bd, book.maintenance(), 2025),
              "Contabilidad creada para año 2025");
    // The new year starts with empty tables; the chart of 2024 is not copied into it.
    for (const char* table : {"ctas2025", "cenc2025", "comc2025", "comd2025"})
        EXPECT_EQ(rows("CONTABANUAL", table), 0) << table;
    EXPECT_EQ(rows("CONTABANUAL", "ctas2024"), chartSize());
    expectCompanyOpen();
}

TEST_F(MaintenanceSteps, AFailedYearCreationPutsTheProcessYearBackAndReopens) {
    // The audit callback is used to make the creation fail halfway: it throws on the entry that
    // starts with "Crea Banco Anual" and ignores the others.
    TableMaintenance failing(book.session(), book.maintenance().settings(),
                             [](std::string_view text) {
                                 if (text.starts_with("Crea Banco Anual"))
                                     throw std::runtime_error("disco lleno");
                             });
    // The exception reaches the caller unchanged, but only after the process year is back at 2024
    // and the datasets are open. Otherwise the program would go on working in a year that was half
    // created.
    EXPECT_THROW(createAccountingYear(bd, failing, 2025), std::runtime_error);
    expectCompanyOpen();
    EXPECT_EQ(bd.Cuentas().recordCount(), chartSize());
}

TEST_F(MaintenanceSteps, PreparingLeavesVouchersByNumberAndNoFilters) {
    bd.CContables().setFilterText("Tipo = 'I'");
    bd.CContables().setFiltered(true);
    bd.Analisis().setIndexName("numero");
    // Headers and lines end up on the same index, Numero, while the index and filters left by
    // windows are cleared.
    prepareDatasetsForMaintenance(bd);
    EXPECT_FALSE(bd.CContables().filtered());
    EXPECT_EQ(bd.CContables().indexName(), "Numero");
    EXPECT_EQ(bd.ItContables().indexName(), "Numero");
    EXPECT_EQ(bd.Analisis().indexName(), "");
}

TEST_F(MaintenanceSteps, ReopeningReportsWhatIsMissing) {
    bd.closeCompany();
    // The order matters: datasets are closed first, then the session lets go of its connection,
    // and only then is the storage dropped, so that nothing still holds the data being removed.
    book.session().releaseConnection(book.companyFolder());
    db::dropFolderStorage(book.companyFolder());
    const auto missing = reopenCompanyTables(bd, book.maintenance());
    EXPECT_TRUE(missing.contains(TableId::ctas));
    EXPECT_TRUE(missing.contains(TableId::Analisis));
    EXPECT_FALSE(missing.contains(TableId::ItConttr)) << "the working tables live elsewhere";
}

} // namespace
} // namespace tesela::store

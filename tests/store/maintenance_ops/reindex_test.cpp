// Re-indexing tables: the reason given for each kind of failure, the status texts, and the
// company tables open again afterwards whatever happened.
#include "platform/db/error.h"
#include "store/catalog/table_catalog.h"
#include "store/maintenance_ops/reindex.h"
#include "tests/support/book_fixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace tesela::store {
namespace {

using testing::BookTest;
using Kind = db::EngineError::Kind;

// The error is held by pointer to its base class, so engine errors and others fit in one table and
// still keep their real type, which the choice of reason depends on.
struct ReasonCase {
    const char* name;
    ReindexStep step;
    std::shared_ptr<std::exception> error;
    std::string_view reason;
};

// The detail text is the same for each kind, so the reason can only come from the kind and the
// step.
std::shared_ptr<std::exception> engine(Kind kind) {
    return std::make_shared<db::EngineError>(kind, "detalle");
}

TEST(ReindexFailureReason, EachEngineFailureGetsItsReason) {
    // The step counts first: while opening, a locked and a damaged table both give "not opened".
    // While regenerating, the kind decides, so the same locked error now means shared mode. Kinds
    // without a reason of their own, and errors that are not the engine's, end as unexpected.
    const ReasonCase cases[] = {
        {"open fails, whatever the cause", ReindexStep::Open, engine(Kind::Locked),
         reindex_reason::kNotOpened},
        {"open fails on a damaged file", ReindexStep::Open, engine(Kind::Corrupt),
         reindex_reason::kNotOpened},
        {"held by another program", ReindexStep::Regenerate, engine(Kind::Locked),
         reindex_reason::kSharedMode},
        {"table gone meanwhile", ReindexStep::Regenerate, engine(Kind::NotFound),
         reindex_reason::kNotOpened},
        {"table in no state to work on", ReindexStep::Regenerate, engine(Kind::State),
         reindex_reason::kInvalidHandle},
        {"storage error", ReindexStep::Regenerate, engine(Kind::Io), reindex_reason::kUnexpected},
        {"damaged storage", ReindexStep::Regenerate, engine(Kind::Corrupt),
         reindex_reason::kUnexpected},
        {"duplicate key", ReindexStep::Regenerate, engine(Kind::KeyViolation),
         reindex_reason::kUnexpected},
        {"not an engine error", ReindexStep::Regenerate,
         std::make_shared<std::runtime_error>("otro"), reindex_reason::kUnexpected},
    };
    for (const ReasonCase& c : cases)
        EXPECT_EQ(reindexFailureReason(c.step, *c.error), c.reason) << c.name;
}

// The table name goes in as given and the reason follows after an empty line. The record count is
// written plainly, 1234, without the thousands point that the record-control listing uses.
TEST(ReindexFailureReason, MessageAndStatusTexts) {
    EXPECT_EQ(reindexFailureMessage("ctas2024", reindex_reason::kSharedMode),
              "Incapaz de reconstruir índices para ctas2024\n\nRazón: Tabla está abierta en modo "
              "compartido.");
    EXPECT_EQ(openingStatus("FacVentas"), "Abriendo FacVentas...");
    EXPECT_EQ(regeneratingStatus("FacVentas", 1234),
              "Regenerando índices para FacVentas...   Número de Registros : 1234");
}

class Reindexing : public BookTest {
protected:
    // The three callbacks write to this fixture's members, so a listener must not be used after
    // the test that made it.
    ReindexListener listener() {
        return {[this](const std::string& text) { statuses.push_back(text); },
                [this](const ReindexFailure& failure) { failures.push_back(failure); },
                [this] {
                    ++done;
                }};
    }

    std::vector<std::string> statuses;
    std::vector<ReindexFailure> failures;
    int done = 0;
};

TEST_F(Reindexing, ReportsOpeningThenTheRecordCount) {
    // The result holds a failure or nothing, so false here means that the table was done.
    EXPECT_FALSE(reindexTable(book.session(), "CONTABANUAL", "ctas2024", listener()));
    EXPECT_EQ(statuses, (std::vector<std::string>{
                            "Abriendo ctas2024...",
                            "Regenerando índices para ctas2024...   Número de Registros : " +
                                std::to_string(testing::bookChart().size())}));
    EXPECT_TRUE(failures.empty());
}

TEST_F(Reindexing, AMissingTableCannotBeOpened) {
    // The failure is both returned and passed to the listener. The single status shows that work
    // stopped at the opening and no regeneration was announced.
    const auto failure = reindexTable(book.session(), "CONTABILIDAD", "noexiste", listener());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->table, "noexiste");
    EXPECT_EQ(failure->reason, reindex_reason::kNotOpened);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(statuses, std::vector<std::string>{"Abriendo noexiste..."});
}

TEST_F(Reindexing, TickedTablesOfTheProcessYearAndTheCompanyOpenAfterwards) {
    // The tables are ticked in another order than the one they are handled in. Each successful
    // table gives two statuses, opening and regenerating, so the openings stand at positions 0, 2
    // and 4.
    const auto result = reindexTickedTables(
        bd, book.maintenance(), {TableId::ctas, TableId::Analisis, TableId::ItConttr}, listener());
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(done, 3);
    // In the fixed order of the window: Analisis, ItConttr, ctas.
    EXPECT_EQ(statuses.at(0), "Abriendo Analisis...");
    EXPECT_EQ(statuses.at(2), "Abriendo ItConttr...");
    // The yearly table is named with the process year, while the other two keep their plain names.
    EXPECT_EQ(statuses.at(4), "Abriendo ctas2024...");
    for (db::Table* table : {&bd.Cuentas(), &bd.Analisis(), &bd.Bitacora(), &bd.TRContables()})
        EXPECT_TRUE(table->active()) << table->tableName();
    // The chart must still hold its accounts, since regenerating indexes is not meant to touch
    // rows.
    EXPECT_EQ(bd.Cuentas().recordCount(), static_cast<std::int64_t>(testing::bookChart().size()));
}

TEST_F(Reindexing, AFailedTableIsReportedAndTheOthersStillDone) {
    // The case depends on this table being absent. If the fixture ever created it, there would be
    // no failure to report.
    ASSERT_FALSE(book.maintenance().exists(TableId::cuentasagrupadas));
    const auto result = reindexTickedTables(bd, book.maintenance(),
                                            {TableId::cuentasagrupadas, TableId::comd}, listener());
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result.front().table, "cuentasagrupadas");
    EXPECT_EQ(result.front().reason, reindex_reason::kNotOpened);
    EXPECT_EQ(failures.size(), 1u);
    // comd2024 comes first in the window's order and is done all the same.
    EXPECT_EQ(statuses.at(1).rfind("Regenerando índices para comd2024...", 0), 0u);
    EXPECT_EQ(statuses.back(), "Abriendo cuentasagrupadas...");
    // The failed table counts as done too, so a progress display driven by this callback still
    // reaches its end.
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(bd.ItContables().active());
    EXPECT_TRUE(bd.Cuentas().active());
}

} // namespace
} // namespace tesela::store

/*
 * Moves the accounting period of an opened company and takes it back. A change sets the period in
 * state_, points the year tables at the new year and saves the period in the company's ini file;
 * restore() has to undo all three. ScopedProcessPeriod lends another period to a single operation.
 */
#include "common/config/ini_file.h"
#include "selection_fixture.h"
#include "store/selection/process_period.h"

namespace tesela::store::testing {
namespace {

struct CountingPanel : ProgressPanel {
    void begin(std::string_view text, int) override { caption = text; }
    void step() override {}
    void end() override { ended = true; }
    std::string caption;
    bool ended = false;
};

class ProcessPeriodTest : public SelectionTest {
protected:
    void SetUp() override {
        folder_ = recordCompany("12345678-5", "COMERCIAL LOS ANDES");
        ASSERT_EQ(opening_->selectCompany("12.345.678-5"), OpeningResult::Opened);
    }

    // Reads the file from disk each time. A missing key gives 0, so a period that was never saved
    // shows as {0, 0}.
    std::pair<int, int> savedPeriod() {
        const auto ini = common::IniFile::load(folder_ / "empresa.Ini");
        return {ini.readInteger("Fecha Proceso Contabilidad", "Año Proceso", 0),
                ini.readInteger("Fecha Proceso Contabilidad", "Mes Proceso", 0)};
    }

    std::filesystem::path folder_;
};

TEST_F(ProcessPeriodTest, AChangeMovesTheYearTablesAndIsRemembered) {
    // Recording made only the 2024 tables; without those of 2023 the change would return a message
    // instead of nullopt.
    maintenance_->createYearTables(2023);
    ProcessPeriodChange change(*bd_, hooks_->parameters);
    EXPECT_EQ(change.change(2023, 12), std::nullopt);
    EXPECT_EQ(state_.process, common::ProcessPeriod(2023, 12));
    EXPECT_EQ(state_.process.lastDay(), (db::Date{2023, 12, 31}));
    EXPECT_EQ(bd_->Cuentas().tableName(), "ctas2023");
    EXPECT_TRUE(bd_->Cuentas().active());
    EXPECT_EQ(savedPeriod(), std::make_pair(2023, 12));

    // A year without tables is answered with a text and not an exception: the period still moves
    // and the year tables end closed.
    EXPECT_EQ(change.change(2022, 1), "2022 : Año Contable NO Definido ");
    EXPECT_FALSE(bd_->Cuentas().active());
    // Month 13 is refused before anything is set, so the period stays at January 2022.
    EXPECT_THROW(change.change(2022, 13), std::invalid_argument);
    EXPECT_EQ(state_.process, common::ProcessPeriod(2022, 1));
}

TEST_F(ProcessPeriodTest, LeavingWithoutConfirmingPutsThePeriodBackEverywhere) {
    ProcessPeriodChange change(*bd_, hooks_->parameters);
    ASSERT_TRUE(change.change(2022, 6).has_value());
    CountingPanel panel;
    change.restore(&panel);
    EXPECT_EQ(panel.caption, "Reestableciendo Fecha de Proceso Original");
    EXPECT_TRUE(panel.ended);
    EXPECT_EQ(state_.process, common::ProcessPeriod(2024, 3));
    EXPECT_TRUE(bd_->Cuentas().active());
    EXPECT_EQ(bd_->Cuentas().tableName(), "ctas2024");
    EXPECT_EQ(savedPeriod(), std::make_pair(2024, 3))
        << "the next selection of the company must not bring the abandoned period back";

    // August is in the same year as March 2024, so no tables are reopened and the gauge never
    // starts, but the period and the file still go back.
    ProcessPeriodChange sameYear(*bd_, hooks_->parameters);
    sameYear.change(2024, 8);
    CountingPanel unused;
    sameYear.restore(&unused);
    EXPECT_EQ(unused.caption, "") << "the year tables did not move";
    EXPECT_EQ(state_.process, common::ProcessPeriod(2024, 3));
    EXPECT_EQ(savedPeriod(), std::make_pair(2024, 3));
}

TEST_F(ProcessPeriodTest, AnOperationInAnotherMonthGivesThePeriodBackEvenWhenItFails) {
    // The exception destroys december on its way out of the block, and that gives the period back.
    EXPECT_THROW(
        {
            ScopedProcessPeriod december(state_, 2023, 12);
            EXPECT_EQ(state_.process.month(), 12);
            throw common::UserError("falla");
        },
        common::UserError);
    EXPECT_EQ(state_.process, common::ProcessPeriod(2024, 3));
}

} // namespace
} // namespace tesela::store::testing

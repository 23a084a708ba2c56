// The plan of accounts on the recorded canvas: a page per first-level group, "Si" and "No" in
// the flag columns. The whole job is compared with plan_golden/*.txt; after a deliberate change
// run with TESELA_REGENERATE_GOLDEN=1 and review the difference.
#include "output/listing/tlistadofacil.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "registers/plan_listing.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/registers/register_golden.h"
#include "tests/support/book_fixture.h"
#include "tests/support/fake_windows.h"

using namespace tesela;
using namespace tesela::registers;
using namespace tesela::store::testing;

namespace {

// A fixed date and time, so that the printed stamp is the same on each run and the job can be
// compared with its golden file.
common::PrintStamp planStamp() {
    return common::PrintStamp{*db::Date::make(2024, 3, 15), db::Time{10, 30, 0}};
}

class PlanListingTest : public common::testing::PrintingFixture {
protected:
    // The clock is set before a test can print; with the real time the golden comparison would
    // fail on the next run.
    PlanListingTest() { listing.setClock(planStamp); }

    static bool drawn(const report::Page& page, const std::string& text) {
        return page.findText(text) != nullptr;
    }

    // The listing is built on the printer of PrintingFixture, a base class and so already
    // constructed when this member is initialised.
    TestBook book;
    output::Tlistadofacil listing{printer};
    RecordingPanel panel;
};

TEST_F(PlanListingTest, EachFirstLevelGroupStartsAPage) {
    // Gives the listing its single "No". It has to come before readPlan, which copies the accounts
    // into a vector that later updates do not reach.
    book.session()
        .database(store::databases::kContabAnual)
        .connection()
        .execute("UPDATE ctas2024 SET Habilitada = 0 WHERE Cuenta = '2.01.002'");
    const std::vector<PlanRow> rows = readPlan(book.bd().Cuentas());
    ASSERT_EQ(rows.size(), bookChart().size());
    ASSERT_TRUE(printPlan(listing, rows, bookSettings(), &panel));

    const report::Job& job = onlyJob();
    ASSERT_EQ(job.pages.size(), 4u);
    // One list per page, in page order. Together they hold 7 + 4 + 3 + 3 = 17 codes, the number
    // the progress panel must reach.
    const std::vector<std::vector<std::string>> firstCodes = {
        {"1", "1.01", "1.01.001", "1.01.002", "1.01.003", "1.02", "1.02.001"},
        {"2", "2.01", "2.01.001", "2.01.002"},
        {"3", "3.01", "3.01.001"},
        {"4", "4.01", "4.01.001"}};
    for (std::size_t p = 0; p < job.pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const report::Page& page = job.pages[p];
        EXPECT_TRUE(drawn(page, kPlanTitle));
        EXPECT_TRUE(drawn(page, "Código de Cuenta"));
        EXPECT_TRUE(drawn(page, " Habilitada"));
        for (const std::string& code : firstCodes[p])
            EXPECT_TRUE(drawn(page, code)) << code;
    }
    // Flags: "Si" under "CC." and " IG." for 3.01.001 only; "No" under " Habilitada" for
    // the disabled 2.01.002 only.
    auto columnOf = [](const report::Page& page, const std::string& title) {
        // The title has to be on the page, because the pointer is followed without a test; the
        // loop above has looked for the titles on each page.
        return page.findText(title)->x;
    };
    const report::Page& expenses = job.pages[2];
    int si = 0;
    // findText returns a single run, so the runs are walked to count each "Si" and to check that
    // it stands on the line of 3.01.001.
    for (const report::TextRun& run : expenses.texts())
        if (run.text == "Si") {
            ++si;
            EXPECT_EQ(run.y, expenses.findText("3.01.001")->y);
        }
    EXPECT_EQ(si, 2);
    const report::Page& liabilities = job.pages[1];
    const report::TextRun* no = liabilities.findText("No");
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(no->y, liabilities.findText("2.01.002")->y);
    // The height ties the "No" to its account and the left edge to its column. Either check alone
    // would accept a flag drawn in the wrong place.
    EXPECT_GE(no->x, columnOf(liabilities, " Habilitada"));
    for (const report::Page& page : {job.pages[0], job.pages[3]})
        EXPECT_FALSE(drawn(page, "Si") || drawn(page, "No"));

    EXPECT_EQ(panel.caption, kPlanProgressCaption);
    // One step per account, headings of the upper levels included: 17 rows in the plan, so maximum
    // and final position are both 17.
    EXPECT_EQ(panel.maximum, 17);
    EXPECT_EQ(panel.position, 17);
    EXPECT_FALSE(panel.open);
    // Comes last, so that a broken page or flag is first reported by the narrower checks above.
    EXPECT_TRUE(registers::testing::matchesGolden(job, "plan_de_cuentas"));
}

TEST_F(PlanListingTest, AGroupLongerThanAPageGoesOnToTheNext) {
    // Sets the four members this test needs; the flags keep the defaults of PlanRow.
    auto row = [](std::string code, std::string name, std::string classification, int level) {
        PlanRow plan;
        plan.code = std::move(code);
        plan.description = std::move(name);
        plan.classification = std::move(classification);
        plan.level = level;
        return plan;
    };
    std::vector<PlanRow> rows = {row("1", "ACTIVOS", "ACTIVO", 1),
                                 row("1.01", "CIRCULANTE", "ACTIVO", 2)};
    for (int i = 1; i <= 60; ++i) {
        char code[16];
        // Padded to three digits, so 1 gives "1.01.001" and 60 gives "1.01.060". Eight characters
        // and the terminator fit the buffer of 16.
        std::snprintf(code, sizeof code, "1.01.%03d", i);
        rows.push_back(row(code, "CUENTA " + std::to_string(i), "ACTIVO", 3));
    }
    rows.push_back(row("2", "PASIVOS", "PASIVO", 1));
    // The panel is optional: a null pointer prints without showing progress.
    ASSERT_TRUE(printPlan(listing, rows, bookSettings(), nullptr));
    const report::Job& job = onlyJob();
    // The first group has 62 rows, two headings and 60 accounts, and runs over onto a second page.
    // The new group then opens a third page instead of using the space left after 1.01.060.
    ASSERT_EQ(job.pages.size(), 3u);
    EXPECT_TRUE(drawn(job.pages[1], "1.01.060"));
    EXPECT_FALSE(drawn(job.pages[1], "2"));
    EXPECT_TRUE(drawn(job.pages[2], "2"));
    EXPECT_TRUE(drawn(job.pages[2], "PASIVOS"));
}

TEST_F(PlanListingTest, ThePrintIsAuditedAndNeedsTheLevels) {
    // Unlike printPlan, this reads the plan and settings from the data module itself, requires the
    // account levels and writes the audit line.
    printChartPlan(book.bd(), listing, &panel);
    EXPECT_EQ(book.auditTexts().back(), kPlanAuditText);
    EXPECT_EQ(sink.jobs.size(), 1u);

    store::DataModuleSettings none = bookSettings();
    none.accountLevels = 0;
    book.bd().setSettings(none);
    EXPECT_EQ(userErrorOf([&] { printChartPlan(book.bd(), listing, &panel); }),
              "Debe definir niveles de Cuentas en Parámetros");
    // Still the one job of the first print: the missing levels are noticed before anything reaches
    // the printer.
    EXPECT_EQ(sink.jobs.size(), 1u);
}

TEST_F(PlanListingTest, AStoppedPrintTakesItsPanelDown) {
    // The fixture's progress asks to stop at step 5 of 17. printPlan must then return false and
    // close the panel, with the position short of the end.
    progress.stopAtStep = 5;
    EXPECT_FALSE(printPlan(listing, readPlan(book.bd().Cuentas()), bookSettings(), &panel));
    EXPECT_FALSE(panel.open);
    EXPECT_LT(panel.position, 17);
    // Zero switches the stop off. The same listing object is used again, so state left over from
    // the stopped job would show up here.
    progress.stopAtStep = 0;
    EXPECT_TRUE(printPlan(listing, readPlan(book.bd().Cuentas()), bookSettings(), nullptr))
        << "the next listing starts after a stopped one";
}

} // namespace

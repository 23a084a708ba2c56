/*
 * Checks writing to the audit table and purging it by date, on a table built from the catalogue in
 * a temporary folder. Most logs here get a clock that returns a stamp chosen by the test, so
 * stored dates and times can be compared exactly. What was written is read back through the table
 * the log uses or through a second one opened on the same folder. A log writes only while it has a
 * table and that table is open.
 */
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "store/audit/audit_log.h"
#include "store/audit/audit_purge.h"
#include "store/catalog/table_catalog.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace tesela::store {
namespace {

class AuditLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // Two random numbers in the name keep runs at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("tesela-audit-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
        const auto& entry = store::tableSpec(store::TableId::bitacora);
        table_ = std::make_unique<db::Table>(session_, folder_.string(), entry.name);
        table_->createTable(entry.definition);
        table_->open();
    }
    void TearDown() override {
        // The table goes first, so that its file is no longer in use when the folder is removed.
        // The error code keeps a failed removal from throwing.
        table_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A log whose clock reads the given stamp.
    AuditLog logAt(const AuditStamp& stamp, std::string user = "JPEREZ") {
        // The stamp is captured by value because the log outlives the argument.
        AuditLog log([stamp] { return stamp; });
        log.setTable(table_.get());
        log.setSystem("CONTABILIDAD");
        log.setUser(std::move(user));
        return log;
    }

    std::vector<std::string> datesLeft() {
        std::vector<std::string> dates;
        for (table_->first(); !table_->eof(); table_->next())
            dates.push_back(table_->field("Fecha").asDate()->toIso() + " " +
                            table_->field("Hora").asTime()->toText());
        return dates;
    }

    // Declared before the table, which uses it, so the table is destroyed first.
    db::Session session_;
    std::filesystem::path folder_;
    std::unique_ptr<db::Table> table_;
};

const AuditStamp kMarch15{{2024, 3, 15}, {9, 30, 5}};

TEST_F(AuditLogTest, WritesOneEntryWithTheClockReadingAndCutTexts) {
    // 120 characters, several of them two bytes long: the cut counts characters.
    std::string text;
    // One copy is 10 characters but 12 bytes, so the text has 120 characters in 144 bytes. Cut to
    // 100 characters it is ten whole copies; a cut by bytes would end earlier.
    for (int i = 0; i < 12; ++i)
        text += "Análisis ñ";
    auto log = logAt(kMarch15, "USUARIOLARGO");
    log.grababitacora(text);

    // A second table on the same folder shows that the entry was stored and does not just sit in
    // the first one.
    db::Table fresh(session_, folder_.string(), "bitacora");
    fresh.open();
    ASSERT_EQ(fresh.recordCount(), 1);
    fresh.first();
    EXPECT_EQ(fresh.field("Fecha").asDate(), kMarch15.date);
    EXPECT_EQ(fresh.field("Hora").asTime(), kMarch15.time);
    EXPECT_EQ(fresh.field("Sistema").asString(), "CONTABILIDAD");
    // The user is cut to 10 characters: USUARIOLARGO has 12.
    EXPECT_EQ(fresh.field("Usuario").asString(), "USUARIOLAR");
    EXPECT_EQ(fresh.field("Glosa").asString(), db::cutToCharacters(text, 100));
    EXPECT_EQ(fresh.field("Glosa").asString().rfind("Análisis ñ", 0), 0u);
    EXPECT_FALSE(fresh.field("Corr").isNull());
}

TEST_F(AuditLogTest, EntriesOfTheSameSecondAreAllKept) {
    auto log = logAt(kMarch15);
    // Stamp, user and text are identical, so none of them can serve to tell entries apart.
    log.grababitacora("Sale del sistema ");
    log.grababitacora("Sale del sistema ");
    EXPECT_EQ(table_->recordCount(), 2);
}

TEST_F(AuditLogTest, NothingIsWrittenWhileNoCompanyIsOpen) {
    // Two ways of having no company: a log that was never given a table, and one whose table has
    // been closed. Both must return quietly.
    AuditLog noCompany([] { return kMarch15; });
    EXPECT_NO_THROW(noCompany.grababitacora("Entrada al Sistema   Marzo 2024"));

    auto closed = logAt(kMarch15);
    table_->close();
    EXPECT_NO_THROW(closed.grababitacora("Crea tabla Bitacora "));
    table_->open();
    EXPECT_EQ(table_->recordCount(), 0);
}

TEST_F(AuditLogTest, TheLocalClockIsReadOnce) {
    const AuditStamp stamp = readLocalClock();
    // The real clock cannot be compared with a fixed value, so just its validity and range are
    // checked.
    EXPECT_TRUE(stamp.date.valid());
    EXPECT_GE(stamp.time.hour, 0);
    EXPECT_LT(stamp.time.hour, 24);
}

TEST_F(AuditLogTest, DeletingThroughADayKeepsTheDaysAfter) {
    for (const AuditStamp& stamp :
         {AuditStamp{{2024, 3, 14}, {23, 59, 59}}, AuditStamp{{2024, 3, 15}, {0, 0, 0}},
          AuditStamp{{2024, 3, 15}, {23, 59, 59}}, AuditStamp{{2024, 3, 16}, {0, 0, 0}},
          AuditStamp{{2024, 3, 16}, {8, 0, 0}}, AuditStamp{{2025, 1, 2}, {8, 0, 0}}})
        logAt(stamp).grababitacora("Sale del sistema ");
    // An entry by another user on the last day to delete: the purge goes by date and not by user.
    logAt(kMarch15, "AAA").grababitacora("Mes en uso Marzo");

    // The four are one of March 14 and three of March 15, from 00:00:00 to 23:59:59. Midnight of
    // March 16 already belongs to a day that is kept.
    EXPECT_EQ(deleteEntriesThrough(*table_, db::Date{2024, 3, 15}), 4);
    EXPECT_EQ(datesLeft(), (std::vector<std::string>{"2024-03-16 00:00:00", "2024-03-16 08:00:00",
                                                     "2025-01-02 08:00:00"}));
    // Running it again finds nothing, and a later day then removes the remaining three.
    EXPECT_EQ(deleteEntriesThrough(*table_, db::Date{2024, 3, 15}), 0);
    EXPECT_EQ(deleteEntriesThrough(*table_, db::Date{2030, 1, 1}), 3);
    EXPECT_TRUE(table_->isEmpty());
}

} // namespace
} // namespace tesela::store

/*
 * Builds Paradox tables on disk with writeParadoxTable, reads them back with readParadoxTable and
 * compares field names, kinds and cells. A table left as written must return each value; one
 * damaged after writing must end in a ParadoxReadError whose text holds the file path and a
 * reason. The damage cases are parameters of a single test body. Each test has its own TempFolder,
 * so none sees another's files.
 */
#include "legacy/paradox_table.h"
#include "tests/legacy/paradox_writer.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

namespace tesela::legacy {
namespace {

using test_support::TempFolder;
using testing::PxColumn;
using testing::writeParadoxTable;

// The rows, the expected kinds and the expected records below are matched to these columns by
// index, so a column added or moved here must change in all of them. Only the text column gives a
// size; the writer fixes the others by type.
const std::vector<PxColumn> kEveryType = {{"Nombre", pxfAlpha, 12}, {"Fecha", pxfDate},
                                          {"Hora", pxfTime},        {"Corto", pxfShort},
                                          {"Largo", pxfLong},       {"Monto", pxfNumber},
                                          {"Precio", pxfCurrency},  {"Activo", pxfLogical}};

TEST(ParadoxTable, EveryFieldTypeReadsBackAsWritten) {
    TempFolder folder;
    // "Ñandú" in windows-1252, a text that fills its field, and a row of blanks.
    const std::vector<std::vector<db::Value>> rows = {
        {std::string("\xD1"
                     "and\xFA"),
         std::string("2023-12-31"), std::string("13:45:07"), std::int64_t{-12}, std::int64_t{70000},
         1234.5, -0.25, std::int64_t{1}},
        {std::string("ABCDEFGHIJKL"), std::string("1999-01-01"), std::string("00:00:00"),
         std::int64_t{7}, std::int64_t{-3}, 0.5, 99.99, std::int64_t{0}},
        {{}, {}, {}, {}, {}, {}, {}, {}}};
    writeParadoxTable(folder / "tipos.DB", kEveryType, rows);

    const ParadoxTable table = readParadoxTable(folder / "tipos.DB");

    // An ASSERT, because the loop below indexes table.fields and must not run past a shorter list.
    ASSERT_EQ(table.fields.size(), kEveryType.size());
    // The reader folds storage types together: short and long both come back as Integer, number
    // and currency both as Number.
    const std::vector<ParadoxFieldKind> kinds = {
        ParadoxFieldKind::Text,    ParadoxFieldKind::Date,    ParadoxFieldKind::Time,
        ParadoxFieldKind::Integer, ParadoxFieldKind::Integer, ParadoxFieldKind::Number,
        ParadoxFieldKind::Number,  ParadoxFieldKind::Logical};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(table.fields[i].name, kEveryType[i].name);
        EXPECT_EQ(table.fields[i].kind, kinds[i]) << kEveryType[i].name;
    }
    // The first name went in as five windows-1252 bytes and is expected in this source file's
    // encoding, so the reader has to convert text. The blank row needs no conversion and is reused
    // as it is.
    const std::vector<std::vector<db::Value>> expected = {
        {std::string("Ñandú"), std::string("2023-12-31"), std::string("13:45:07"),
         std::int64_t{-12}, std::int64_t{70000}, 1234.5, -0.25, std::int64_t{1}},
        {std::string("ABCDEFGHIJKL"), std::string("1999-01-01"), std::string("00:00:00"),
         std::int64_t{7}, std::int64_t{-3}, 0.5, 99.99, std::int64_t{0}},
        rows[2]};
    ASSERT_EQ(table.records.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r)
        for (std::size_t i = 0; i < kinds.size(); ++i)
            EXPECT_EQ(table.records[r][i], expected[r][i])
                << "row " << r << " field " << kEveryType[i].name << ": "
                << db::toDebugString(table.records[r][i]);
}

// Damage done to a good table of many records.
enum class Damage { Truncated, WrongHeader, BrokenBlocks };

struct DamageCase {
    Damage damage;
    std::string reason;
};

class DamagedParadoxTable : public ::testing::TestWithParam<DamageCase> {};

// The table is first written whole, then its bytes are changed in memory and written over the same
// file, so the damage is the only difference from a readable table.
TEST_P(DamagedParadoxTable, IsRefusedNamingTheFile) {
    TempFolder folder;
    const auto file = folder / "comd2023.DB";
    std::vector<std::vector<db::Value>> rows;
    // Each record takes 40 + 4 = 44 bytes, so 400 records give 17600 bytes of data. Half of the
    // file is then still over 8800 bytes, well past offset 0x800, and the truncated case cuts into
    // the data blocks, not the header.
    for (int i = 0; i < 400; ++i)
        rows.push_back({std::string("linea ") + std::to_string(i), std::int64_t{i}});
    writeParadoxTable(file, {{"Glosa", pxfAlpha, 40}, {"Linea", pxfLong}}, rows);
    std::string bytes = test_support::readFile(file);
    switch (GetParam().damage) {
    case Damage::Truncated:
        bytes.resize(bytes.size() / 2);
        break;
    case Damage::WrongHeader:
        bytes = "Esto no es una tabla, es una carta de amor.\n" + std::string(3000, 'x');
        break;
    case Damage::BrokenBlocks:
        // The header and the field list stay; the data blocks are overwritten with noise.
        for (std::size_t at = 0x800; at < bytes.size(); ++at)
            bytes[at] = static_cast<char>(0xFF);
        break;
    }
    test_support::writeFile(file, bytes);

    try {
        // Reaching FAIL means nothing was thrown. An exception of another type passes the catch
        // below and fails the test too.
        readParadoxTable(file);
        FAIL() << "a damaged table was read";
    } catch (const ParadoxReadError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
}

// Each reason is a fragment searched for in the message, not the full text. The switch above has
// no default, so a new Damage value also needs a case there, or the file stays good.
INSTANTIATE_TEST_SUITE_P(Faults, DamagedParadoxTable,
                         ::testing::Values(DamageCase{Damage::Truncated, "cortado"},
                                           DamageCase{Damage::WrongHeader,
                                                      "no es una tabla Paradox"},
                                           DamageCase{Damage::BrokenBlocks, "registros leídos"}));

TEST(ParadoxTable, MissingFileIsRefused) {
    TempFolder folder;
    EXPECT_THROW(readParadoxTable(folder / "ctas2023.DB"), ParadoxReadError);
}

} // namespace
} // namespace tesela::legacy

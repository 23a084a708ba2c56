// The small conversions every reader leans on: cell references, date serials, date formats,
// the Windows code page and the text of a cell.

#include "platform/sheet/cell_reference.h"
#include "platform/sheet/date_format.h"
#include "platform/sheet/serial_date.h"
#include "platform/sheet/sheet_data.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tesela::sheet {
namespace {

// Positions are zero-based and hold the row first, while the text gives the column first and
// counts rows from 1, so "C7" is row 6, column 2. Letters count in base 26 with no zero digit: AA
// is 1*26 + 1 = 27, index 26, and XFD is 24*676 + 6*26 + 4 = 16384, index 16383.
TEST(CellReference, ParsesInsideTheGridAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<CellPosition> expected;
    };
    // The whole text has to be one reference: "B2:C3" is refused instead of being read as B2.
    // Lower case is accepted, as "xfd1" shows.
    const Case cases[] = {
        {"A1", CellPosition{0, 0}},
        {"C7", CellPosition{6, 2}},
        {"AA10", CellPosition{9, 26}},
        {"XFD1048576", CellPosition{1048575, 16383}},
        {"xfd1", CellPosition{0, 16383}},
        {"XFE1", std::nullopt},         // one column past the grid
        {"A1048577", std::nullopt},     // one row past the grid
        {"AAAA1", std::nullopt},        // four letters
        {"A0", std::nullopt},           // rows start at 1
        {"A01", std::nullopt},          // no leading zeros
        {"1A", std::nullopt},           // digits first
        {"A", std::nullopt},            // no row
        {"A99999999999", std::nullopt}, // would overflow
        {"", std::nullopt},
        {"B2:C3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseCellReference(c.text), c.expected) << c.text;
    // The way back from index to letters, checked at both ends of the grid and where one letter
    // turns into two, between 25 and 26.
    EXPECT_EQ(columnLetters(0), "A");
    EXPECT_EQ(columnLetters(25), "Z");
    EXPECT_EQ(columnLetters(26), "AA");
    EXPECT_EQ(columnLetters(16383), "XFD");
}

// In the 1900 system 1 January 1900 is day 1 and the count includes a 29 February 1900 that never
// existed, so 59 is 28 February and 61 is 1 March. The 1904 system starts at 0. The same 15 March
// 2024 is 45366 in one and 43904 in the other, 1462 days apart, so a serial means nothing without
// its system.
TEST(SerialDate, CountsDaysAsSpreadsheetsDo) {
    struct Case {
        double serial;
        DateSystem system;
        std::optional<SheetDate> expected;
    };
    // The edges matter most here: 2958465 is the last day accepted, and values below 1 are refused
    // in the 1900 system although 0 is a valid day in the 1904 one.
    const Case cases[] = {
        {1, DateSystem::From1900, SheetDate{1900, 1, 1}},
        {59, DateSystem::From1900, SheetDate{1900, 2, 28}},
        {61, DateSystem::From1900, SheetDate{1900, 3, 1}}, // after the false 29 February
        {45366, DateSystem::From1900, SheetDate{2024, 3, 15}},
        {45366.5, DateSystem::From1900, SheetDate{2024, 3, 15, 12, 0, 0}},
        {45366.999999999, DateSystem::From1900, SheetDate{2024, 3, 16}}, // rounds to midnight
        {2958465, DateSystem::From1900, SheetDate{9999, 12, 31}},
        {2958466, DateSystem::From1900, std::nullopt},
        {0.5, DateSystem::From1900, std::nullopt}, // a time of day alone
        {-1, DateSystem::From1900, std::nullopt},
        {0, DateSystem::From1904, SheetDate{1904, 1, 1}},
        {43904, DateSystem::From1904, SheetDate{2024, 3, 15}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dateFromSerial(c.serial, c.system), c.expected) << c.serial;
        if (c.expected) {
            // The way back is compared with the serial rounded to whole seconds, because
            // dateFromSerial rounds too. For 45366.999999999 the date is midnight of the 16th, so
            // the serial expected back is 45367 and not the input. The tolerance of 1e-9 days is
            // under a tenth of a millisecond.
            EXPECT_NEAR(serialFromDate(*c.expected, c.system), std::round(c.serial * 86400) / 86400,
                        1e-9)
                << c.serial;
        }
    }
}

// The day is checked against the real month, so 29 February passes in 2024 and fails in 2023.
// Either T or a space may stand before the time; the fraction and the Z are dropped. A bad hour
// refuses the whole text instead of leaving the date alone.
TEST(SerialDate, ParsesIsoDatesAndRefusesImpossibleOnes) {
    // The parentheses around SheetDate{...} are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(parseIsoDate("2024-02-29"), (SheetDate{2024, 2, 29}));
    EXPECT_EQ(parseIsoDate("2024-03-15T08:30:05"), (SheetDate{2024, 3, 15, 8, 30, 5}));
    EXPECT_EQ(parseIsoDate("2024-03-15 08:30:05.250Z"), (SheetDate{2024, 3, 15, 8, 30, 5}));
    EXPECT_EQ(parseIsoDate("2023-02-29"), std::nullopt);
    EXPECT_EQ(parseIsoDate("2024-13-01"), std::nullopt);
    EXPECT_EQ(parseIsoDate("2024-03-15T25:00"), std::nullopt);
    EXPECT_EQ(parseIsoDate("15/03/2024"), std::nullopt);
}

// The low ids come with an empty code, so the id alone has to decide; from 164 on the code
// decides. The letter m is ambiguous: "mmmm" is a month, while in "mm:ss" it stands for minutes.
// Letters in brackets do not count, as the d of [Red] shows, and a date with a time is still a
// date.
TEST(DateFormat, TellsDatesFromAmountsAndTimes) {
    struct Case {
        int id;
        const char* code;
        bool date;
    };
    const Case cases[] = {
        {14, "", true},
        {22, "", true},
        {15, "", true},
        {0, "", false},
        {3, "", false},
        {4, "", false},
        {18, "", false},
        {21, "", false},
        {45, "", false}, // times of day only
        {164, "dd/mm/yyyy", true},
        {165, "[$-340A]DD/MM/YYYY", true},
        {166, "mmmm", true},
        {167, "#,##0", false},
        {168, "#,##0 \"días\"", false}, // letters inside quotes say nothing
        {169, "0.00\\d", false},        // an escaped letter either
        {170, "[Red]#,##0;[Blue]-#,##0", false},
        {171, "h:mm:ss", false},
        {172, "mm:ss", false},
        {173, "yyyy-mm-dd h:mm", true},
        {174, "General", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isDateFormat(c.id, c.code), c.date) << c.id << " " << c.code;
}

// The extent comes from the stored cells: the highest row 5 gives 6 rows and the highest column 3
// gives 4 columns. The empty cell at column 7 does not widen the sheet. Of the five cells given,
// three stay, since one is overwritten and one is empty.
TEST(SheetData, KeepsOnlyStoredCellsAndFillsTheRestWithEmpty) {
    SheetData data({{5, 3, 2.5},
                    {0, 0, std::string("a")},
                    {5, 1, std::string("first")},
                    {5, 1, std::string("second")}, // the later write wins
                    {2, 7, SheetCell{}}});         // empty: not stored
    EXPECT_EQ(data.rowCount(), 6);
    EXPECT_EQ(data.columnCount(), 4);
    EXPECT_EQ(data.storedCells().size(), 3u);
    EXPECT_EQ(data.cell(5, 1), SheetCell(std::string("second")));
    EXPECT_TRUE(isEmpty(data.cell(2, 7)));
    // Asking for a cell beyond the extent gives an empty cell, not an error.
    EXPECT_TRUE(isEmpty(data.cell(100, 100)));
    // row() is dense, as wide as the sheet with the gaps filled, while storedCellsOfRow() returns
    // just what was stored: 4 cells against 2 for the same row.
    const auto row = data.row(5);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_TRUE(isEmpty(row[0]));
    EXPECT_EQ(row[3], SheetCell(2.5));
    EXPECT_EQ(data.storedCellsOfRow(5).size(), 2u);
    EXPECT_TRUE(data.storedCellsOfRow(3).empty());
}

// Numbers use a decimal comma, with no thousands separator and no trailing zeros; dates put the
// day first, padded to two digits. A date at midnight prints without its time.
TEST(SheetCell, TextIsWhatTheEngineFieldsTakeBack) {
    EXPECT_EQ(cellText(SheetCell{}), "");
    EXPECT_EQ(cellText(SheetCell(1234567.0)), "1234567");
    EXPECT_EQ(cellText(SheetCell(-0.25)), "-0,25");
    EXPECT_EQ(cellText(SheetCell(SheetDate{2024, 3, 5})), "05/03/2024");
    EXPECT_EQ(cellText(SheetCell(SheetDate{2024, 3, 5, 8, 0, 9})), "05/03/2024 08:00:09");
    EXPECT_EQ(cellText(SheetCell(true)), "True");
    EXPECT_EQ(cellText(SheetCell(std::string("Año"))), "Año");
}

} // namespace
} // namespace tesela::sheet

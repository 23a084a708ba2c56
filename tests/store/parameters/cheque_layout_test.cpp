/*
 * Tests how the cheque layout is read from and written to the company's ini file. Reading fills a
 * layout in place, so what it held before matters whenever a key is absent. Saving updates the
 * file and the parameters in memory together, and a reload must bring back the same layout.
 */
#include "company_folder.h"
#include "store/parameters/company_parameters_load.h"
#include "store/parameters/company_parameters_save.h"

#include <gtest/gtest.h>

namespace tesela::store {
namespace {

using common::IniFile;

TEST(ChequeLayout, WithoutTheSectionFirstReadGivesArialNineAndZeros) {
    ChequeLayout layout;
    readChequeLayout(common::IniFile{}, layout);
    EXPECT_EQ(layout.fontName, "Arial");
    EXPECT_EQ(layout.fontSize, 9);
    EXPECT_EQ(layout.corner, ChequePosition{});
    EXPECT_EQ(layout.amountInWords2, ChequePosition{});
    EXPECT_EQ(layout.distance, 0);
    EXPECT_EQ(layout.count, 0);
}

TEST(ChequeLayout, AMissingKeyKeepsTheValueHeld) {
    ChequeLayout layout;
    layout.amount = {300, 12};
    layout.city = {40, 50};
    layout.distance = 280;
    layout.fontName = "Courier New";
    // Only the column of the amount is given, so {300, 12} becomes {310, 12} and the row stays.
    readChequeLayout(common::IniFile::fromText("[Cheques]\nCol Monto=310\nCantidad de cheques=3\n"),
                     layout);
    EXPECT_EQ(layout.amount, (ChequePosition{310, 12}));
    EXPECT_EQ(layout.city, (ChequePosition{40, 50}));
    EXPECT_EQ(layout.distance, 280);
    EXPECT_EQ(layout.count, 3);
    EXPECT_EQ(layout.fontName, "Courier New");
}

// These two rows are the exception to keeping held values: with only column 70 given, {1, 2}
// becomes {70, 70} and not {70, 2}. The second line has both keys and takes each one.
TEST(ChequeLayout, AMissingRowOfTheWordsTakesTheColumnJustRead) {
    ChequeLayout layout;
    layout.amountInWords = {1, 2};
    layout.amountInWords2 = {3, 4};
    readChequeLayout(
        common::IniFile::fromText("[Cheques]\nCol Monto Escrito=70\n"
                                  "Col Monto Escrito 2=75\nFila Monto Escrito 2=140\n"),
        layout);
    EXPECT_EQ(layout.amountInWords, (ChequePosition{70, 70}));
    EXPECT_EQ(layout.amountInWords2, (ChequePosition{75, 140}));
}

TEST(ChequeLayout, WhatIsWrittenReadsBackWhole) {
    testing::CompanyFolder company;
    ChequeLayout layout;
    layout.corner = {10, 40};
    layout.fontSize = 11;
    layout.fontName = "Liberation Sans";
    layout.year = {420, 30};
    layout.payee = {60, 55};
    layout.amountInWords = {60, 80};
    layout.amountInWords2 = {20, 100};
    layout.toBearer = {400, 120};
    layout.distance = 300;
    layout.count = 3;
    CompanyParameters held;
    saveChequeLayout(company.path(), held, layout);
    EXPECT_EQ(held.cheques, layout);

    EXPECT_EQ(company.ini().value("Cheques", "Col Páguese a"), "60");
    // Starts from fresh parameters, so any value that differs from the defaults can only have come
    // from the file.
    CompanyParameters loaded;
    reloadChequeLayout(company.path(), loaded);
    EXPECT_EQ(loaded.cheques, layout);
}

} // namespace
} // namespace tesela::store

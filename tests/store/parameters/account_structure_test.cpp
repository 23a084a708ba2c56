/*
 * Checks the rules for splitting account codes into levels, and the mask built from them. The
 * table of cases runs the check first and asks for the mask only when the structure is accepted,
 * as the save does. The later tests look at the prefixes and digit counts read from a finished
 * mask, then save to a company folder on disk. A save that is accepted must change both the ini
 * file and the parameters held in memory, and a refused one must change neither.
 */
#include "common/core/user_error.h"
#include "company_folder.h"
#include "store/parameters/account_structure.h"
#include "store/parameters/company_parameters_save.h"

#include <gtest/gtest.h>

namespace tesela::store {
namespace {

// Either the mask or the error is set, and the other is null. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct StructureCase {
    const char* name;
    int levels;
    std::array<std::string, 5> digits;
    const char* expectedMask;  // when accepted
    const char* expectedError; // when refused
};

class AccountStructureTest : public ::testing::TestWithParam<StructureCase> {};

TEST_P(AccountStructureTest, ChecksInOrderAndBuildsTheMask) {
    const auto& c = GetParam();
    // The mask is left empty because it is worked out from the level count and the digits.
    const AccountStructure structure{c.levels, c.digits, ""};
    if (c.expectedError) {
        try {
            // If nothing is thrown, the FAIL after this call records the failure and leaves the
            // test. An exception of another type is not caught here and fails the test as well.
            checkAccountStructure(structure);
            FAIL() << "accepted";
        } catch (const common::UserError& error) {
            EXPECT_STREQ(error.what(), c.expectedError);
        }
    } else {
        EXPECT_NO_THROW(checkAccountStructure(structure));
        EXPECT_EQ(accountMaskOf(structure), c.expectedMask);
    }
}

// Each level becomes as many zeros as its digits say, joined by points, so 1, 2 and 3 give
// "0.00.000". More than nine digits count as nine, and blanks around a number are ignored. The
// level count is checked before any digits, which is why six levels are refused although all five
// digit fields are valid. Empty, zero, negative, decimal and non-numeric digits get the same
// message, which names the level.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountStructureTest,
    ::testing::Values(
        StructureCase{"ThreeLevels", 3, {"1", "2", "3", "", ""}, "0.00.000", nullptr},
        StructureCase{"OneLevel", 1, {"4", "", "", "", ""}, "0000", nullptr},
        StructureCase{"TypedWithBlanks", 2, {" 1", "2 ", "", "", ""}, "0.00", nullptr},
        // Digits beyond the level count are not checked and do not reach the mask.
        StructureCase{"DigitsBeyondTheCount", 2, {"1", "2", "x", "", "7"}, "0.00", nullptr},
        StructureCase{
            "TwelveDigitsGiveNineZeros", 2, {"1", "12", "", "", ""}, "0.000000000", nullptr},
        StructureCase{"FiveLevelsOfNine",
                      5,
                      {"9", "9", "9", "9", "10"},
                      "000000000.000000000.000000000.000000000.000000000",
                      nullptr},
        StructureCase{
            "NoLevels", 0, {"1", "2", "", "", ""}, nullptr, "Ingrese Niveles de la Cuenta "},
        StructureCase{
            "NegativeLevels", -2, {"1", "", "", "", ""}, nullptr, "Ingrese Niveles de la Cuenta "},
        StructureCase{"SixLevels",
                      6,
                      {"1", "1", "1", "1", "1"},
                      nullptr,
                      "La Cuenta admite a lo más 5 Niveles "},
        StructureCase{"EmptyFirst",
                      1,
                      {"", "", "", "", ""},
                      nullptr,
                      "Ingrese dígitos Primer Nivel de la Cuenta "},
        StructureCase{"EmptySecond",
                      2,
                      {"1", "", "", "", ""},
                      nullptr,
                      "Ingrese dígitos Segundo Nivel de la Cuenta "},
        StructureCase{"ZeroThird",
                      3,
                      {"1", "2", "0", "", ""},
                      nullptr,
                      "Ingrese dígitos Tercer Nivel de la Cuenta "},
        StructureCase{"LetterFourth",
                      4,
                      {"1", "2", "3", "x", ""},
                      nullptr,
                      "Ingrese dígitos Cuarto Nivel de la Cuenta "},
        StructureCase{"NegativeFifth",
                      5,
                      {"1", "2", "3", "4", "-5"},
                      nullptr,
                      "Ingrese dígitos Quinto Nivel de la Cuenta "},
        StructureCase{"DecimalSecond",
                      2,
                      {"1", "2,5", "", "", ""},
                      nullptr,
                      "Ingrese dígitos Segundo Nivel de la Cuenta "},
        // The first failing level is the one reported.
        StructureCase{"FirstFailureWins",
                      3,
                      {"1", "", "", "", ""},
                      nullptr,
                      "Ingrese dígitos Segundo Nivel de la Cuenta "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AccountStructure, LevelMasksAndDigitsFollowTheMask) {
    AccountStructure structure{3, {"1", "2", "12", "", ""}, ""};
    // The mask has to be stored before the questions below, because the level functions answer
    // from it and not from the typed digits.
    structure.mask = accountMaskOf(structure);
    EXPECT_EQ(structure.mask, "0.00.000000000");
    EXPECT_EQ(structure.maskOfLevel(1), "0");
    // The mask of a level is the full mask cut after that level, so level 2 of "0.00.000000000" is
    // "0.00".
    EXPECT_EQ(structure.maskOfLevel(2), "0.00");
    EXPECT_EQ(structure.maskOfLevel(3), structure.mask);
    // Twelve digits were typed, but the mask keeps nine zeros for the level, and nine is what
    // counts.
    EXPECT_EQ(structure.digitsOfLevel(3), 9); // as the mask holds it
    EXPECT_EQ(structure.digitsOfLevel(4), 0); // beyond the level count
    EXPECT_EQ(structure.digitsOfLevel(0), 0);
}

// The digits are saved for all five levels, even those past the level count: the 8 typed for level
// 5 is in the file although only three levels are in use.
TEST(AccountStructure, SaveWritesEveryKeyAsTypedAndTheMask) {
    testing::CompanyFolder company;
    CompanyParameters held;
    // The "x" given as mask must be ignored and replaced by the one built from the digits, both in
    // the file and in memory.
    saveAccountStructure(company.path(), held, AccountStructure{3, {"1", "2", "3", "", "8"}, "x"});

    const auto ini = company.ini();
    EXPECT_EQ(ini.value("ESTRUCTURA PLAN DE CUENTAS", "Niveles"), "3");
    EXPECT_EQ(ini.value("ESTRUCTURA PLAN DE CUENTAS", "Nivel 1"), "1");
    EXPECT_EQ(ini.value("ESTRUCTURA PLAN DE CUENTAS", "Nivel 4"), "");
    EXPECT_EQ(ini.value("ESTRUCTURA PLAN DE CUENTAS", "Nivel 5"), "8");
    EXPECT_EQ(ini.value("ESTRUCTURA PLAN DE CUENTAS", "Formato Cuenta"), "0.00.000");
    EXPECT_EQ(held.accountMask(), "0.00.000");
    // The input mask is the account mask with ";1;_" added, so it changes along with it.
    EXPECT_EQ(held.accountInputMask(), "0.00.000;1;_");
    EXPECT_EQ(held.accountLevels(), 3);
}

TEST(AccountStructure, ARefusedStructureWritesNothingAndKeepsTheHeldOne) {
    testing::CompanyFolder company;
    company.writeIni("[ESTRUCTURA PLAN DE CUENTAS]\r\nNiveles=2\r\nNivel 1=1\r\nNivel 2=2\r\n"
                     "Formato Cuenta=0.00\r\n");
    // The whole text is kept for comparison, so even a partial write or a change of line endings
    // would be noticed.
    const auto before = company.iniText();
    CompanyParameters held;
    // The held structure matches the file, and the attempted one has no digits for its second
    // level, which is why it is refused.
    held.structure = AccountStructure{2, {"1", "2", "", "", ""}, "0.00"};

    EXPECT_THROW(
        saveAccountStructure(company.path(), held, AccountStructure{2, {"1", "", "", "", ""}, ""}),
        common::UserError);
    EXPECT_EQ(company.iniText(), before);
    EXPECT_EQ(held.accountMask(), "0.00");
}

} // namespace
} // namespace tesela::store

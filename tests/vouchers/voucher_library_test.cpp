// Names and folders of the voucher library.
#include "common/core/user_error.h"
#include "vouchers/voucher_library.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

using namespace tesela;
using namespace tesela::vouchers;
namespace fs = std::filesystem;

TEST(LibraryTableName, KeepsReadableDescriptionsAndDefusesTheRest) {
    const db::Date day5 = *db::Date::make(2024, 3, 5);
    struct Case {
        std::string tipo;
        std::int64_t folio;
        std::string description;
        std::string name;
    };
    // The number is padded to six digits and a longer one is kept whole. Letters with accents,
    // spaces, dots, commas and underscores stay; each other character here becomes one dash, even
    // when it takes several bytes, as the multiplication sign does. A broken UTF-8 byte also
    // becomes a dash, and the text after it survives.
    const std::vector<Case> cases = {
        {"I", 12, "Pago 1/2 factura", "I 000012 Dia 05 Pago 1-2 factura"},
        {"E", 12345678, "Ñuñoa, Peñalolén_Sur.", "E 12345678 Dia 05 Ñuñoa, Peñalolén_Sur."},
        {"T", 7, "../../x/y:z\n", "T 000007 Dia 05 ..-..-x-y-z-"},
        {"T", 7, "a\\b\"c|d*e?f<g>h\ti%", "T 000007 Dia 05 a-b-c-d-e-f-g-h-i-"},
        {"I", 1, "pago 5×3 ÷ 2 €", "I 000001 Dia 05 pago 5-3 - 2 -"},
        {"I", 1, std::string("mal \xC3 corte"), "I 000001 Dia 05 mal - corte"},
        {"I/", 1, "", "I- 000001 Dia 05 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(libraryTableName(c.tipo, c.folio, day5, c.description), c.name) << c.description;
}

TEST(LibraryTableName, LongDescriptionsAreCutSoTheAnalysisTableFits) {
    // The name stops one character short of the limit because the analysis table of the same
    // voucher takes this name with a "Z" in front.
    const std::string name =
        libraryTableName("I", 1, *db::Date::make(2024, 3, 5), std::string(300, 'a'));
    EXPECT_EQ(name.size() + 1, kLibraryNameLimit);
    const std::string accented =
        libraryTableName("I", 1, *db::Date::make(2024, 3, 5), std::string(150, 'a') + "ááá");
    EXPECT_EQ(accented.size(), kLibraryNameLimit - 1) << "counted in characters, not bytes";
}

class LibraryFolder : public ::testing::Test {
protected:
    LibraryFolder() {
        std::random_device seed;
        // The random suffix keeps test runs on one machine out of each other's folders.
        company = fs::temp_directory_path() / ("tesela-library-" + std::to_string(seed()));
        fs::create_directories(company);
    }
    ~LibraryFolder() override {
        // The overload with an error code reports a failed removal there instead of throwing from
        // a destructor.
        std::error_code ignored;
        fs::remove_all(company, ignored);
    }
    fs::path company;
};

TEST_F(LibraryFolder, MonthFolderIsMadeUnderTheCompanyLibrary) {
    const fs::path folder = libraryMonthFolder(company, 2024, 3);
    // The expected path is made canonical because the temporary folder may itself be reached
    // through a link.
    EXPECT_EQ(folder, fs::weakly_canonical(company / "biblioteca" / "2024" / "202403"));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(libraryMonthFolder(company, 2024, 3), folder) << "an existing folder is reused";
}

TEST_F(LibraryFolder, AFolderLeadingOutOfTheLibraryIsRefused) {
    const fs::path elsewhere = company.string() + "-fuera";
    fs::create_directories(elsewhere);
    fs::create_directories(company / "biblioteca");
    // The year folder is a link to a folder beside the company, so the path looks right by its
    // text and leaves the library only once links are resolved.
    fs::create_directory_symlink(elsewhere, company / "biblioteca" / "2024");
    EXPECT_THROW(libraryMonthFolder(company, 2024, 3), common::UserError);
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing is made outside the library";
    // This folder is a sibling of the company folder, so the fixture's cleanup does not reach it.
    fs::remove_all(elsewhere);
}

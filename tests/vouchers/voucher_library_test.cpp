// Names and folders of the voucher library.
#include "common/core/user_error.h"
#include "tests/support/book_fixture.h"
#include "vouchers/voucher_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

using namespace tesela;
using namespace tesela::vouchers;
namespace fs = std::filesystem;

// Checks both directions of the library's naming: libraryTableName and libraryMonthFolder turn a
// voucher into a name and a folder, and readLibraryName and readLibraryMonthName turn them back or
// give nullopt. The name tests need no files, the folder tests use a temporary company folder, and
// the last group posts vouchers and reads their copies back. A name holds type, folio, day and
// description; year and month come from the folder, so the reader must be given them. A leading
// "Z" marks the analysis of the voucher named after it.
TEST(LibraryTableName, KeepsReadableDescriptionsAndDefusesTheRest) {
    const db::Date day5 = *db::Date::make(2024, 3, 5);
    struct Case {
        std::string tipo;
        std::int64_t folio;
        std::string description;
        std::string name;
    };
    // Each refused character becomes one "-", also when it takes several bytes, as "×" and "€" do,
    // or when it is a stray byte that is not valid UTF-8. Accented letters, commas, dots and
    // underscores stay. The folio is padded to six digits but never cut, so 12345678 keeps its
    // eight.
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
    // The name stops one short of the limit, which leaves room for the "Z" put in front for the
    // analysis.
    const std::string name =
        libraryTableName("I", 1, *db::Date::make(2024, 3, 5), std::string(300, 'a'));
    EXPECT_EQ(name.size() + 1, kLibraryNameLimit);
    const std::string accented =
        libraryTableName("I", 1, *db::Date::make(2024, 3, 5), std::string(150, 'a') + "ááá");
    EXPECT_EQ(accented.size(), kLibraryNameLimit - 1) << "counted in characters, not bytes";
}

class LibraryFolder : public ::testing::Test {
protected:
    // A random number in the name keeps runs at the same time from sharing a folder.
    LibraryFolder() {
        std::random_device seed;
        company = fs::temp_directory_path() / ("tesela-library-" + std::to_string(seed()));
        fs::create_directories(company);
    }
    ~LibraryFolder() override {
        // The overload with an error code does not throw, which matters in a destructor: an
        // exception leaving it would end the whole test program.
        std::error_code ignored;
        fs::remove_all(company, ignored);
    }
    fs::path company;
};

TEST_F(LibraryFolder, MonthFolderIsMadeUnderTheCompanyLibrary) {
    const fs::path folder = libraryMonthFolder(company, 2024, 3);
    // The function returns a resolved path, so the expected one is resolved too. Otherwise the two
    // would differ wherever the temporary directory is itself reached through a link.
    EXPECT_EQ(folder, fs::weakly_canonical(company / "biblioteca" / "2024" / "202403"));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(libraryMonthFolder(company, 2024, 3), folder) << "an existing folder is reused";
}

TEST_F(LibraryFolder, AFolderLeadingOutOfTheLibraryIsRefused) {
    const fs::path elsewhere = company.string() + "-fuera";
    fs::create_directories(elsewhere);
    fs::create_directories(company / "biblioteca");
    // The path still reads as if it lay inside the library, but the link makes "2024" lead to
    // another folder. Only resolving the path before creating the month folder reveals it.
    fs::create_directory_symlink(elsewhere, company / "biblioteca" / "2024");
    EXPECT_THROW(libraryMonthFolder(company, 2024, 3), common::UserError);
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing is made outside the library";
    // This folder stands beside the company folder and not in it, so the fixture's clean-up does
    // not reach it.
    fs::remove_all(elsewhere);
}

TEST(LibraryNameReading, NamesOfOtherShapesAreRefused) {
    const std::vector<std::string> refused = {
        "",
        "Z",
        "I",
        "X 000012 Dia 05 Venta",                   // no such type
        "i 000012 Dia 05 Venta",                   // types are capitals
        "I 12 Dia 05 Venta",                       // folio in fewer than six digits
        "I 0000012 Dia 05 Venta",                  // leading zeros beyond six digits
        "I 000000 Dia 05 Venta",                   // no voucher has number 0
        "I 123456789 Dia 05 Venta",                // past the largest number
        "I 0000-1 Dia 05 Venta",                   // not digits
        "I 000012 dia 05 Venta",                   // the word is "Dia"
        "I 000012 Dia 5 Venta",                    // one-digit day
        "I 000012 Dia 00 Venta",                   // no day 0
        "I 000012 Dia 30 Febrero",                 // no 30 February
        "I 000012 Dia 05",                         // no blank before the description
        "I 000012 Dia 05 1/2",                     // "/" is never written
        "I 000012 Dia 05 a\\b",                    // nor "\"
        "I 000012 Dia 05 tab\there",               // nor control characters
        "ZZ 000012 Dia 05 Venta",                  // one "Z" only
        "I 000012 Dia 05 " + std::string(84, 'a'), // longer than the limit
    };
    // Names are read as of February 2024, which is why day 30 is refused although the name is well
    // formed. Day 29 is accepted in the next test, 2024 being a leap year.
    for (const std::string& name : refused)
        EXPECT_EQ(readLibraryName(name, 2024, 2), std::nullopt) << name;
}

TEST(LibraryNameReading, ReadsTypeFolioDayAndDescriptionWhateverTheFolioLength) {
    struct Case {
        std::string name;
        std::string tipo;
        std::int64_t folio;
        int day;
        std::string description;
        bool analysis;
    };
    // The "Z" is taken off before the type is read, so "ZE 1234567" gives type E with analysis
    // set. An empty description is valid as long as the blank before it is there, and one of 60
    // characters is read back as its first 50.
    const std::vector<Case> cases = {
        {"I 000012 Dia 05 Venta", "I", 12, 5, "Venta", false},
        {"ZE 1234567 Dia 29 Pago", "E", 1234567, 29, "Pago", true},
        {"T 99999999 Dia 01 ", "T", 99999999, 1, "", false},
        {"I 000012 Dia 05 Ñuñoa, ..-.. _x", "I", 12, 5, "Ñuñoa, ..-.. _x", false},
        {"I 000012 Dia 05 " + std::string(60, 'b'), "I", 12, 5, std::string(50, 'b'), false},
    };
    for (const Case& c : cases) {
        const auto read = readLibraryName(c.name, 2024, 2);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->key, (VoucherKey{*db::Date::make(2024, 2, c.day), c.folio, c.tipo}));
        EXPECT_EQ(read->description, c.description);
        EXPECT_EQ(read->analysis, c.analysis);
        // linesName leads from either name to the lines: the analysis name loses its "Z" and a
        // lines name stays as it is.
        EXPECT_EQ(read->linesName, c.analysis ? c.name.substr(1) : c.name);
    }
}

TEST(LibraryNameReading, MonthFolderNames) {
    EXPECT_EQ(readLibraryMonthName("202403"), (LibraryMonth{2024, 3}));
    EXPECT_EQ(readLibraryMonthName("202412"), (LibraryMonth{2024, 12}));
    // Months 00 and 13 have the right shape but do not exist. The others fail on length or on a
    // character that is not a digit.
    for (const char* refused : {"202400", "202413", "20243", "2024033", "2024-3", "abcdef", ""})
        EXPECT_EQ(readLibraryMonthName(refused), std::nullopt) << refused;
}

TEST_F(LibraryFolder, MonthFoldersAreTheYearsOwnSubfoldersInOrder) {
    const fs::path year = company / "biblioteca" / "2024";
    // Created out of order to show that the result is sorted. "202313" and "202300" name another
    // year as well as an impossible month, so neither belongs under 2024.
    for (const char* folder : {"202411", "202403", "202313", "202300", "otros", "202413"})
        fs::create_directories(year / folder);
    std::ofstream(year / "202405") << "a file, not a month";
    // The link has a valid month name and leads to a real folder, yet it is left out, as is the
    // plain file 202405: only true subfolders count.
    fs::create_directory_symlink(company, year / "202406");
    EXPECT_EQ(libraryMonthFolders(company, 2024), (std::vector<std::string>{"202403", "202411"}));
    EXPECT_TRUE(libraryMonthFolders(company, 2023).empty()) << "no year folder";
}

namespace {

using namespace tesela::store::testing;

class LibraryCopies : public BookTest {
protected:
    fs::path monthFolder() const { return book.companyFolder() / "biblioteca" / "2024" / "202403"; }
    // Balanced at 1190 against 1000 + 190, with analysis on the first line, so each copy should
    // hold three lines and one analysis row.
    VoucherSpec sale(std::string tipo, std::int64_t folio, int day, std::string description) {
        LineSpec receivable = debit("1.01.003", 1190);
        receivable.analysis = AnalysisSpec{kCustomer, "FACTURA", 120};
        return {std::move(tipo),
                folio,
                day,
                std::move(description),
                {receivable, credit("4.01.001", 1000), credit("2.01.002", 190)}};
    }
};

} // namespace

TEST_F(LibraryCopies, EachPostedVoucherIsListedByANameThatReadsBackToIt) {
    struct Case {
        std::string tipo;
        std::int64_t folio;
        int day;
        std::string description;
        std::string name;
        std::string readDescription;
    };
    // The description read back is the one in the name, not the one typed: "1/2" comes back as
    // "1-2", and 70 characters come back as 50. Replaced characters cannot be recovered from the
    // name.
    const std::vector<Case> cases = {
        {"I", 12, 5, "Venta", "I 000012 Dia 05 Venta", "Venta"},
        {"E", 1234567, 6, "Pago Peñalolén", "E 1234567 Dia 06 Pago Peñalolén", "Pago Peñalolén"},
        {"T", 3, 7, "1/2 c\\d ../..", "T 000003 Dia 07 1-2 c-d ..-..", "1-2 c-d ..-.."},
        {"T", 4, 8, "uno\tdos\x01tres\n", "T 000004 Dia 08 uno-dos-tres-", "uno-dos-tres-"},
        {"I", 13, 9, std::string(70, 'x'), "I 000013 Dia 09 " + std::string(50, 'x'),
         std::string(50, 'x')},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        const PostOutcome outcome = book.postVoucher(sale(c.tipo, c.folio, c.day, c.description));
        // A problem with the library copy is returned as a warning on the outcome, so it has to be
        // checked here or the posting would look successful. The warning is only dereferenced when
        // the assertion fails, that is, when there is one.
        ASSERT_FALSE(outcome.libraryWarning) << *outcome.libraryWarning;
        expected.push_back(c.name);
        // Each voucher is listed twice, for its lines and its analysis, so five vouchers give ten
        // names. They are sorted before comparing because the list comes back in order.
        expected.push_back("Z" + c.name);
    }
    std::sort(expected.begin(), expected.end());
    const std::vector<std::string> names = libraryNames(book.session(), monthFolder());
    EXPECT_EQ(names, expected);
    for (const Case& c : cases) {
        const auto read = readLibraryName(c.name, 2024, 3);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->key, (VoucherKey{TestBook::day(c.day), c.folio, c.tipo}));
        EXPECT_EQ(read->description, c.readDescription);
        const LibraryCopy copy = readLibraryCopy(book.session(), monthFolder(), c.name);
        EXPECT_EQ(copy.lines.rows.size(), 3u) << c.name;
        EXPECT_EQ(copy.analysis.rows.size(), 1u) << c.name;
    }
}

TEST_F(LibraryCopies, TheMonthKeepsTwoTablesAndARepostedVoucherOneCopy) {
    (void)book.postVoucher(sale("I", 7, 5, "../../x/y:z\n"));
    (void)book.postVoucher(sale("I", 8, 5, "Otra venta"));
    VoucherSpec again = sale("I", 7, 5, "../../x/y:z\n");
    // The second version has two lines and no analysis, so rows left over from the first copy
    // would show in either count.
    again.lines = {debit("1.01.001", 500), credit("4.01.001", 500)};
    (void)book.postVoucher(again);

    // Two vouchers and a second posting still leave just these two tables: the copies are rows in
    // shared tables, found by name, and not a table for each voucher.
    EXPECT_EQ(book.session().tableNames(monthFolder().string()),
              (std::vector<std::string>{"BibliotecaAnalisis", "BibliotecaLineas"}));
    const std::string name = "I 000007 Dia 05 ..-..-x-y-z-";
    const LibraryCopy copy = readLibraryCopy(book.session(), monthFolder(), name);
    ASSERT_EQ(copy.lines.rows.size(), 2u) << "the second post replaced the first copy";
    // The amount confirms that the rows are those of the second version, 500, and not a remainder
    // of the first with 1190.
    EXPECT_EQ(copy.lines.number(0, copy.lines.column("Debe")), 500);
    EXPECT_TRUE(copy.analysis.rows.empty());
    EXPECT_EQ(copy.lines.fields.front(), "Fecha") << "the working table's fields, in its order";
    EXPECT_EQ(userErrorOf([&] {
                  (void)readLibraryCopy(book.session(), monthFolder(), "I 000099 Dia 05 x");
              }),
              "Comprobante no existe en biblioteca I 000099 Dia 05 x");
    // No voucher was posted in April, so this folder does not exist. Listing it gives no names
    // instead of an error, unlike reading a copy that is missing.
    EXPECT_TRUE(
        libraryNames(book.session(), book.companyFolder() / "biblioteca" / "2024" / "202404")
            .empty());
}

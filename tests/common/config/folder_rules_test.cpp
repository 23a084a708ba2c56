/*
 * Checks how folder paths are derived and created: the data root from an optional program
 * parameter, the transaction folders below it, and the creation of a folder on disk. The first two
 * steps are compared as plain paths, mostly under folders that need not exist. Creation runs
 * inside a temporary folder.
 */
#include "common/config/folder_rules.h"
#include "common/core/user_error.h"
#include "tests/support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tesela::common {
namespace {

using test_support::TempFolder;
namespace fs = std::filesystem;

TEST(FolderRules, DataRootComesFromParameterOneUnlessEmpty) {
    struct Case {
        std::optional<std::string> parameter;
        fs::path expected;
    };
    const Case cases[] = {
        {std::nullopt, "/opt/tesela"},    {"", "/opt/tesela"},
        {"/srv/conta", "/srv/conta"},     {"/srv/conta/", "/srv/conta"},
        {"/srv/./conta//", "/srv/conta"}, {"datos", fs::current_path() / "datos"},
    };
    for (const auto& c : cases) {
        std::optional<std::string_view> parameter;
        if (c.parameter)
            parameter = *c.parameter;
        // The fallback is passed with a trailing slash but expected without one: fs::path compares
        // "/opt/tesela/" and "/opt/tesela" as different.
        EXPECT_EQ(dataRootFrom(parameter, "/opt/tesela/"), c.expected)
            << c.parameter.value_or("(ninguno)");
    }
    EXPECT_EQ(normalizedFolder("/"), fs::path("/"));
}

TEST(FolderRules, TransactionFoldersHangFromTheDataRoot) {
    EXPECT_EQ(transactionFolderOf("/srv/conta"), fs::path("/srv/conta/transacciones"));
    EXPECT_EQ(userTransactionFolderOf("/srv/conta", "MARÍA"),
              fs::path("/srv/conta/transacciones/MARÍA"));
    // A user name has to be exactly one path level. The backslash is refused too, although Linux
    // allows it in a file name.
    for (std::string_view name : {"", ".", "..", "../otro", "a/b", "a\\b"})
        EXPECT_THROW(userTransactionFolderOf("/srv/conta", name), UserError) << name;
}

TEST(FolderRules, CreatesOnlyTheLastLevelAndSaysWhichFolderFailed) {
    TempFolder root;
    const auto folder = root / "transacciones";
    ensureFolderExists(folder);
    EXPECT_TRUE(fs::is_directory(folder));
    ensureFolderExists(folder); // already there

    const auto mistyped = root / "no-existe" / "transacciones";
    try {
        ensureFolderExists(mistyped);
        FAIL() << "no error";
    } catch (const UserError& error) {
        EXPECT_EQ(std::string(error.what()), "No puede crear directorio " + mistyped.string());
    }
    // Creating the missing parents as well would hide a mistyped path.
    EXPECT_FALSE(fs::exists(root / "no-existe"));

    // The unnamed stream closes at the end of this statement, so the file is on disk for the next
    // one.
    std::ofstream(root / "archivo") << "x";
    EXPECT_THROW(ensureFolderExists(root / "archivo"), UserError);
}

} // namespace
} // namespace tesela::common

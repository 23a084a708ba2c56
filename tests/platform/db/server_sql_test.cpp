// The engine's SQL made ready for the server, and the schema names of folders: what every
// statement and folder on PostgreSQL goes through, tested without a server.
#include "platform/db/pg_sql.h"
#include "platform/db/storage.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace tesela::db {
namespace {

TEST(ServerSql, ParametersBecomeNumberedAndQuotedTextsStayAsTheyAre) {
    const struct {
        const char* sql;
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"SELECT a FROM t WHERE b = ? AND c = ?",
         "SELECT a FROM t WHERE b = $1 AND c = $2",
         {"", ""}},
        // A repeated name keeps its number, as SQLite numbers it.
        {"WHERE :filtro = '' OR x = :filtro AND y = ?",
         "WHERE $1 = '' OR x = $1 AND y = $2",
         {":filtro", ""}},
        // Inside strings and comments nothing is a parameter; "::" is the server's cast.
        {"SELECT '?:x', x::text -- ?\nFROM t", "SELECT '?:x', x::text -- ?\nFROM t", {}},
        {"SELECT 'it''s ?' /* :no */, ?", "SELECT 'it''s ?' /* :no */, $1", {""}},
        // Quoted names fold as the server folds unquoted ones; a doubled quote stays.
        {"SELECT \"Cuenta\", \"A\"\"B\" FROM \"Comd2024\"",
         "SELECT \"cuenta\", \"a\"\"b\" FROM \"comd2024\"",
         {}},
        // A colon inside a name (a time literal is a string) is no parameter.
        {"SELECT a:b FROM t", "SELECT a:b FROM t", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const PostgresSql out = toPostgresSql(c.sql);
        EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(out.parameterNames, c.names);
    }
}

TEST(FolderSchemas, NamesAreSafeShortAndNeverShared) {
    const std::filesystem::path root = "/datos";
    const std::vector<std::filesystem::path> folders = {
        "/datos",
        "/datos/EMP1",
        "/datos/emp1", // differs only in case
        "/datos/EMP 1",
        "/datos/EMP_1",
        "/datos/EMP1/biblioteca/2024/202403",
        "/datos/EMP1/biblioteca/2024/202404",
        "/datos/\"; DROP SCHEMA x; --",
        "/otra/" + std::string(200, 'x'), // outside the data root, long
        "/otra/" + std::string(199, 'x') + "y",
    };
    std::set<std::string> names;
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.string());
        const std::string name = schemaForFolder(folder, root);
        EXPECT_LE(name.size(), 63u);
        EXPECT_EQ(name.rfind("f_", 0), 0u);
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"),
                  std::string::npos);
        EXPECT_TRUE(names.insert(name).second) << name << " given twice";
        EXPECT_EQ(schemaForFolder(folder / "", root), name) << "a trailing separator is the same";
    }
    EXPECT_EQ(schemaForFolder("/datos/transacciones", root), "f_transacciones");
    EXPECT_EQ(schemaForFolder("/datos/x", root, "t42_").rfind("t42_", 0), 0u);
}

} // namespace
} // namespace tesela::db

// The engine named in parametros.Ini: what is read, what is refused, and that a password never
// goes into the file.
#include "common/config/storage_settings_ini.h"
#include "common/core/user_error.h"
#include "platform/db/error.h"
#include "tests/support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace tesela::common {
namespace {

// Turns the outcome into text so the table below can search it. Only UserError is caught, so an
// exception of another type escapes and fails the calling test.
std::string refusalOf(const std::string& text) {
    try {
        (void)readStorageSettings(IniFile::fromText(text), "/datos");
    } catch (const UserError& error) {
        return error.what();
    }
    // Reached when the text was accepted. None of the expected messages occurs in this marker, so
    // a value wrongly let through fails the search.
    return "(sin error)";
}

TEST(StorageSettingsIni, TheServerIsReadWithItsDefaults) {
    EXPECT_FALSE(readStorageSettings(IniFile::fromText("[OTRA]\nx=1\n"), "/datos"))
        << "without the section the engine in force stays";
    const auto sqlite =
        readStorageSettings(IniFile::fromText("[BASE DE DATOS]\nMotor=sqlite\n"), "/datos");
    ASSERT_TRUE(sqlite);
    EXPECT_EQ(sqlite->engine, db::StorageEngine::Sqlite);

    const auto server = readStorageSettings(
        IniFile::fromText("[BASE DE DATOS]\nMotor=PostgreSQL\nServidor=srv.oficina.cl\n"
                          "Puerto=5433\nUsuario=contador\n"),
        "/datos");
    ASSERT_TRUE(server);
    EXPECT_EQ(server->engine, db::StorageEngine::Postgres);
    EXPECT_EQ(server->server.host, "srv.oficina.cl");
    EXPECT_EQ(server->server.port, "5433");
    // The text has no key for the database or the SSL mode, so "tesela" and "prefer" come from the
    // defaults, while host, port and user come from the file.
    EXPECT_EQ(server->server.database, "tesela");
    EXPECT_EQ(server->server.user, "contador");
    EXPECT_EQ(server->server.sslMode, "prefer");
    // The data root is not an ini value: it is the second argument, handed through.
    EXPECT_EQ(server->server.dataRoot, "/datos");
    EXPECT_TRUE(server->server.password.empty());
}

TEST(StorageSettingsIni, BadValuesAreRefusedInSpanish) {
    // Each text goes under the section header. 70000 is past 65535, the highest TCP port, and
    // "54a" must fail as a whole instead of being read as 54. "Base=" is present but empty, which
    // is refused, whereas a missing key gives "tesela".
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"Motor=Oracle", "Motor de base de datos desconocido en parametros.Ini: Oracle"},
        {"Motor=PostgreSQL\nPuerto=70000", "Puerto del servidor de datos no válido"},
        {"Motor=PostgreSQL\nPuerto=54a", "Puerto del servidor de datos no válido"},
        {"Motor=PostgreSQL\nSSL=siempre", "Modo SSL no válido en parametros.Ini: siempre"},
        {"Motor=PostgreSQL\nBase=", "Falta el nombre de la base de datos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NE(refusalOf(std::string("[BASE DE DATOS]\n") + c.text + "\n").find(c.message),
                  std::string::npos)
            << refusalOf(std::string("[BASE DE DATOS]\n") + c.text + "\n");
    }
}

TEST(StorageSettingsIni, WrittenBackWithoutThePassword) {
    db::StorageSettings settings;
    settings.engine = db::StorageEngine::Postgres;
    settings.server.host = "srv";
    settings.server.database = "oficina";
    settings.server.sslMode = "verify-full";
    settings.server.password = "secreta";
    IniFile ini;
    writeStorageSettings(ini, settings);
    EXPECT_EQ(ini.toText().find("secreta"), std::string::npos);
    const auto read = readStorageSettings(ini, "/datos");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->server.host, "srv");
    EXPECT_EQ(read->server.database, "oficina");
    EXPECT_EQ(read->server.sslMode, "verify-full");

    // The same IniFile still holds the server settings, so this second write has to replace the
    // engine already there; reading back must give Sqlite, not Postgres.
    writeStorageSettings(ini, db::StorageSettings{});
    EXPECT_EQ(readStorageSettings(ini, "/datos")->engine, db::StorageEngine::Sqlite);
}

// A server that cannot be reached is named with its port, and the engine in force stays.
TEST(StorageSettingsIni, AnUnreachableServerIsNamedAndNothingChanges) {
    test_support::TempFolder root;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before chooseStorage reads it.
    std::ofstream(root.path() / "parametros.Ini")
        << "[BASE DE DATOS]\nMotor=PostgreSQL\nServidor=127.0.0.1\nPuerto=1\nSSL=disable\n";
    const db::StorageSettings before = db::storage();
    try {
        (void)chooseStorage(root.path());
        ADD_FAILURE() << "a server on port 1 answered";
    } catch (const db::EngineError& error) {
        // A failed connection arrives as EngineError of kind Io, unlike the bad values above,
        // which raise UserError.
        EXPECT_EQ(error.kind(), db::EngineError::Kind::Io);
        EXPECT_NE(std::string(error.what()).find("servidor de datos 127.0.0.1, puerto 1"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(db::storage().engine, before.engine);
    // The temporary folder lives until the end of the full expression, so it still exists during
    // the call.
    EXPECT_TRUE(chooseStorage(test_support::TempFolder().path())) << "no file: nothing to choose";
    EXPECT_EQ(db::storage().engine, before.engine);
}

} // namespace
} // namespace tesela::common

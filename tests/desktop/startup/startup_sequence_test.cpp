/*
 * Runs the whole start-up sequence on fake services and a temporary program folder. Each test sets
 * answers, faults or a parametros.Ini, calls run(), and then checks the result, the log of calls,
 * the messages, and the state and session the sequence filled in. One test fixes the full order of
 * a normal start, a table of cases makes one step after another fail, and the rest cover the
 * number of companies, a cancelled selection and a part that is not available yet. The log is the
 * main evidence, so its texts must match those of the fakes exactly.
 */
#include "common/config/ini_file.h"
#include "common/core/user_error.h"
#include "desktop/startup/long_lived_objects.h"
#include "desktop/startup/startup_messages.h"
#include "desktop/startup/startup_sequence.h"
#include "fake_startup.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace tesela::desktop {
namespace {

namespace fs = std::filesystem;
namespace msg = startup_messages;
using test_support::TempFolder;
using testing::FakeServices;
using testing::FakeSplash;
using testing::Log;

bool contains(const Log& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// For entries whose ending varies, such as the audit text with its month and year.
bool containsPrefix(const Log& log, const std::string& prefix) {
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& e) { return e.starts_with(prefix); });
}

class StartupSequenceTest : public ::testing::Test {
protected:
    // Builds a new sequence on the fixture's state, session and log. Without parameter 1 the
    // program folder also serves as the data root, so files a test puts there are the ones the
    // sequence reads.
    StartupResult run(std::optional<std::string> parameter1 = std::nullopt) {
        StartupSequence sequence(state, session, services, splash);
        return sequence.run({std::move(parameter1), programFolder.path()});
    }
    void writeParametros(const std::string& text) {
        std::ofstream(programFolder / "parametros.Ini") << text;
    }

    TempFolder programFolder;
    // The start date supplies the process month, which is why the audit entries below say "Marzo
    // 2024".
    common::ProgramState state{db::Date{2024, 3, 15}};
    db::Session session;
    // Declared before services and splash, because both keep a reference to it.
    Log log;
    FakeServices services{log};
    FakeSplash splash{log};
};

TEST_F(StartupSequenceTest, WithOneCompanyRunsEveryStepInOrder) {
    EXPECT_EQ(run(), StartupResult::Ran);

    Log expected = {"splash show", "gauge max 67", "gauge 0",
                    "settings Contabilidad / Sistema de Contabilidad.HLP"};
    // Each object created moves the gauge on by one: the first gives "gauge 1", the second "gauge
    // 2". Taking the names from kLongLivedObjects keeps this part in step with the list, while the
    // later positions 29 and 67 are written out.
    int gauge = 0;
    for (auto className : kLongLivedObjects) {
        expected.push_back("create " + std::string(className));
        expected.push_back("gauge " + std::to_string(++gauge));
    }
    expected.insert(expected.end(),
                    {"register exists", "gauge 29", "open register", "company count",
                     // The splash is gone before the company opening may ask for the login.
                     "gauge 67", "splash close", "select only company",
                     "audit Entrada al Sistema   Marzo 2024", "error display", "message loop"});
    // Compares the whole log, so an added, missing or moved call fails the test.
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(state.startupSucceeded);
    // The main window has to head the list. The test of a failure before the aliases also relies
    // on this.
    EXPECT_EQ(kLongLivedObjects.front(), "Tformmcontable");
}

TEST_F(StartupSequenceTest, AFirstStartWithoutParametrosIniUsesDefaultsAndWritesTheNetworkFolder) {
    const fs::path root = programFolder.path();
    ASSERT_EQ(run(""), StartupResult::Ran); // an empty parameter 1 counts as absent

    EXPECT_EQ(state.dataRoot, root);
    EXPECT_EQ(state.companiesRoot, root);
    EXPECT_EQ(state.transactionFolder, root / "transacciones");
    EXPECT_TRUE(fs::is_directory(root / "transacciones"));
    // The companies root is the one setting that differs from a default-constructed object;
    // without an entry in the file it falls back to the data root.
    common::InstallationSettings defaults;
    defaults.companiesRoot = root;
    EXPECT_EQ(state.installation, defaults);
    EXPECT_EQ(state.systemName, "CONTABILIDAD");
    EXPECT_EQ(state.driverName, "PARADOX");
    EXPECT_EQ(state.separator, ".");
    EXPECT_EQ(state.paperMode, common::PaperMode::Blank);
    EXPECT_EQ(state.userName, "SUPERVISOR");

    EXPECT_EQ(session.aliasPath("RREMPRESAS"), root);
    EXPECT_EQ(session.aliasPath("RRALIAS"), root / "transacciones");
    // The folders must be found by these database names as well as through the aliases above.
    EXPECT_EQ(session.resolveFolder("EMPRESAS"), root);
    EXPECT_EQ(session.resolveFolder("ALIAS"), root / "transacciones");
    EXPECT_EQ(session.networkDirectory(), root);
    ASSERT_EQ(session.connectedUsers().size(), 1u);
    EXPECT_EQ(session.connectedUsers().front().userName, "SUPERVISOR");

    // The file did not exist before the run. The sequence writes the network folder it settled on,
    // here the data root itself.
    const auto ini = common::IniFile::load(root / "parametros.Ini");
    EXPECT_EQ(ini.readString("DIRECCIONES CONTABILIDAD", "ARCHIVO CONTROLADOR DE RED", ""),
              root.string());
}

TEST_F(StartupSequenceTest, ParameterOneAndParametrosIniPlaceTheFolders) {
    TempFolder dataRoot;
    // Only the companies folder is made beforehand. The network folder "red" is missing and the
    // start still succeeds.
    fs::create_directories(dataRoot / "empresas");
    // Both folders are given relative to the data root, so "empresas" must become
    // dataRoot/empresas. The lines end in CR LF, which the reader has to accept.
    std::ofstream(dataRoot / "parametros.Ini") << "[DIRECCIONES CONTABILIDAD]\r\n"
                                                  "EMPRESAS=empresas\r\n"
                                                  "ARCHIVO CONTROLADOR DE RED=red\r\n"
                                                  "[Propietario]\r\n"
                                                  "Nombre=Oficina Contable Sur\r\n"
                                                  "[VARIABLES GLOBALES]\r\n"
                                                  "AYUDA=1\r\n";
    // A path with a trailing slash is not equal to the same path without it, so the sequence has
    // to drop the slash for the next check to hold.
    ASSERT_EQ(run(dataRoot.path().string() + "/"), StartupResult::Ran);
    EXPECT_EQ(state.dataRoot, dataRoot.path());
    EXPECT_EQ(state.companiesRoot, dataRoot / "empresas");
    EXPECT_EQ(state.ownerName, "Oficina Contable Sur");
    EXPECT_TRUE(state.installation.helpButtonShown());
    EXPECT_EQ(session.aliasPath("RREMPRESAS"), dataRoot / "empresas");
    EXPECT_EQ(session.networkDirectory(), dataRoot / "red");
    // The entry said "red", and after the start it holds the full path.
    EXPECT_EQ(common::IniFile::load(dataRoot / "parametros.Ini")
                  .readString("DIRECCIONES CONTABILIDAD", "ARCHIVO CONTROLADOR DE RED", ""),
              (dataRoot / "red").string());
    // The program folder is not the data root and stays untouched.
    EXPECT_TRUE(fs::is_empty(programFolder.path()));
}

TEST_F(StartupSequenceTest, ATransactionFolderThatCannotBeCreatedEndsStartUp) {
    // The parent of the transaction folder is missing as well. The sequence must report that and
    // not create the whole path, as the last check confirms.
    const auto missingRoot = programFolder / "no-existe";
    EXPECT_EQ(run(missingRoot.string()), StartupResult::Failed);
    EXPECT_EQ(services.messages,
              (std::vector<std::string>{"No puede crear directorio " +
                                        (missingRoot / "transacciones").string() + "|"}));
    EXPECT_EQ(log.size(), 1u); // nothing but the message: no splash, no window, no loop
    EXPECT_FALSE(state.startupSucceeded);
    EXPECT_FALSE(fs::exists(missingRoot));
}

TEST_F(StartupSequenceTest, AnUnreadableParametrosIniEndsStartUpBeforeAnythingIsWritten) {
    // A folder under the file's name exists but cannot be read as a file, whatever rights the test
    // runs with.
    fs::create_directory(programFolder / "parametros.Ini");
    EXPECT_EQ(run(), StartupResult::Failed);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(services.messages[0].starts_with(
        "No se puede leer el archivo " + (programFolder / "parametros.Ini").string() + "|"));
    EXPECT_EQ(log.size(), 1u);
    // Shows the order: the settings are read before the transaction folder is created.
    EXPECT_FALSE(fs::exists(programFolder / "transacciones"));
}

// One step that fails and what must follow. The name becomes part of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct FailureCase {
    std::string name;
    // Receives the program folder, which is the data root in these cases because run() gets no
    // parameter.
    std::function<void(FakeServices&, const fs::path& root)> arrange;
    // Empty for the network folder case, where the test compares only the start of the text with
    // kNetworkDirectoryFailed.
    std::string message;
    // Left out when the detail comes from the system or the engine and its wording cannot be fixed
    // here; then only the message before the bar is compared.
    std::optional<std::string> detail;
    std::vector<std::string> skipped; // calls that must not happen after the failure
};

void throwRuntime(const std::string& text) {
    throw std::runtime_error(text);
}

// Two ways of failing are used: a fault attached to a service call, or files in the program folder
// that make the sequence's own work fail.
const FailureCase kFailures[] = {
    {"CreatingAWindow",
     [](FakeServices& s, const fs::path&) {
         // Fails in the middle of creating the objects, so the ones after it must not be created
         // either.
         s.faults["create Tformglobal"] = [] {
             throwRuntime("sin memoria");
         };
     },
     std::string(msg::kCreationFailed),
     "sin memoria",
     {"create TBrDateForm", "register exists"}},
    {"NetworkFolder",
     [](FakeServices&, const fs::path& root) {
         // An ordinary file stands where a folder is needed, so archivo/red cannot be created.
         std::ofstream(root / "archivo") << "x";
         std::ofstream(root / "parametros.Ini")
             << "[DIRECCIONES CONTABILIDAD]\nARCHIVO CONTROLADOR DE RED=archivo/red\n";
     },
     "",
     std::nullopt,
     {"register exists"}},
    {"CheckingTheRegister",
     [](FakeServices& s, const fs::path&) {
         // A failed check and a failed creation of the register share one message; the detail
         // tells them apart.
         s.faults["register exists"] = [] {
             throwRuntime("tabla dañada");
         };
     },
     std::string(msg::kRegisterCreationFailed),
     "tabla dañada",
     {"open register"}},
    {"CreatingTheRegister",
     [](FakeServices& s, const fs::path&) {
         // The sequence creates the register only when the check says there is none.
         s.registerExists = false;
         s.faults["create register"] = [] {
             throwRuntime("disco lleno");
         };
     },
     std::string(msg::kRegisterCreationFailed),
     "disco lleno",
     {"open register"}},
    {"ConnectingTheDatabases",
     [](FakeServices&, const fs::path& root) {
         // The network folder exists, so that step passes, and the missing companies folder makes
         // the connection fail. The gauge must not reach 29.
         fs::create_directory(root / "red");
         std::ofstream(root / "parametros.Ini") << "[DIRECCIONES CONTABILIDAD]\n"
                                                   "EMPRESAS=no-existe\n"
                                                   "ARCHIVO CONTROLADOR DE RED=red\n";
     },
     std::string(msg::kConnectionFailed),
     std::nullopt,
     {"open register", "gauge 29"}},
    {"OpeningTheRegister",
     [](FakeServices& s, const fs::path&) {
         s.faults["open register"] = [] {
             throwRuntime("bloqueada");
         };
     },
     std::string(msg::kOpenFailed),
     "bloqueada",
     {"company count", "select only company"}},
    {"SelectingTheOnlyCompany",
     [](FakeServices& s, const fs::path&) {
         // An error raised for the user is handled like any other here: its text becomes the
         // detail under the step's message. The list of skipped calls is empty because the checks
         // common to all cases cover what follows.
         s.faults["select only company"] = [] {
             common::raiseUserError("No existe Directorio /x/emp1");
         };
     },
     std::string(msg::kOnlyCompanyFailed),
     "No existe Directorio /x/emp1",
     {}},
    {"TheSelectionWindow",
     [](FakeServices& s, const fs::path&) {
         // With one company the selection window would not open, so the fault needs a count of
         // two.
         s.count = 2;
         s.faults["selection window"] = [] {
             throwRuntime("consulta inválida");
         };
     },
     std::string(msg::kSelectionFailed),
     "consulta inválida",
     {}},
};

// Derives from the fixture, so each case starts with its own folder, state, session and log.
class StartupFailure : public StartupSequenceTest,
                       public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartupFailure, ShowsItsMessageClearsTheStateAndSkipsTheRest) {
    const auto& c = GetParam();
    // The faults and files must be in place before run(), which goes through the sequence in one
    // call.
    c.arrange(services, programFolder.path());
    EXPECT_EQ(run(), StartupResult::Failed);

    // One failure gives one message, even though the sequence still goes on to close the splash
    // and run the loop.
    ASSERT_EQ(services.messages.size(), 1u);
    const auto& shown = services.messages.front();
    if (c.message.empty()) {
        EXPECT_TRUE(shown.starts_with(std::string(msg::kNetworkDirectoryFailed))) << shown;
    } else if (c.detail) {
        EXPECT_EQ(shown, c.message + "|" + *c.detail);
    } else {
        EXPECT_TRUE(shown.starts_with(c.message + "|")) << shown;
    }
    EXPECT_FALSE(state.startupSucceeded);
    for (const auto& call : c.skipped)
        EXPECT_FALSE(contains(log, call)) << call;
    // An entry in the audit log would claim a start that did not take place.
    EXPECT_FALSE(containsPrefix(log, "audit"));
    EXPECT_FALSE(contains(log, "error display"));
    // The splash closes and the loop runs, where the main window closes itself.
    EXPECT_TRUE(contains(log, "splash close"));
    EXPECT_EQ(log.back(), "message loop");
}

// Names each test after its case, so a failure report tells which step it was.
INSTANTIATE_TEST_SUITE_P(Steps, StartupFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return info.param.name; });

TEST_F(StartupSequenceTest, AFailureBeforeTheAliasesLeavesSessionAndParametrosUntouched) {
    // This is the first object created, so the sequence stops before it sets aliases, chooses the
    // network folder or writes parametros.Ini.
    services.faults["create Tformmcontable"] = [] {
        throwRuntime("sin pantalla");
    };
    run();
    EXPECT_FALSE(session.aliasPath("RREMPRESAS"));
    EXPECT_TRUE(session.networkDirectory().empty());
    EXPECT_FALSE(fs::exists(programFolder / "parametros.Ini"));
}

TEST_F(StartupSequenceTest, SeveralCompaniesAskWhichOne) {
    services.count = 3;
    EXPECT_EQ(run(), StartupResult::Ran);
    EXPECT_FALSE(contains(log, "select only company"));
    auto selection = std::find(log.begin(), log.end(), "selection window");
    auto close = std::find(log.begin(), log.end(), "splash close");
    ASSERT_NE(selection, log.end());
    // Both positions come from the same log, so the smaller one happened earlier. Had the splash
    // never closed, close would be the end of the log and the check would fail.
    EXPECT_LT(close, selection); // the splash is gone before the window shows
    EXPECT_TRUE(contains(log, "audit Entrada al Sistema   Marzo 2024"));
}

// Cancelling is the user's choice, so it counts as Failed but shows no message. The message loop
// still runs, as it does after a real failure.
TEST_F(StartupSequenceTest, CancellingTheSelectionEndsWithoutAnEntryOrMessage) {
    services.count = 2;
    services.selectionAccepted = false;
    EXPECT_EQ(run(), StartupResult::Failed);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_FALSE(state.startupSucceeded);
    EXPECT_FALSE(containsPrefix(log, "audit"));
    EXPECT_EQ(log.back(), "message loop");
}

TEST_F(StartupSequenceTest, AnEmptyRegisterRecordsTheFirstCompanyAndAsksForARestart) {
    services.count = 0;
    EXPECT_EQ(run(), StartupResult::RestartRequired);
    // The last five entries reach the end of the log, so this also proves that neither an audit
    // entry nor the message loop follows the request to restart.
    const Log tail(log.end() - 5, log.end());
    EXPECT_EQ(tail, (Log{"gauge 67", "splash close", "record window",
                         "information Corra aplicación nuevamente", "close audit log"}));
    EXPECT_FALSE(contains(log, "select only company"));
    EXPECT_FALSE(contains(log, "selection window"));
}

// Closing the record window without a result does not stop the start: the audit entry is written
// and the result is Ran, although the count was zero.
TEST_F(StartupSequenceTest, ARecordWindowClosedWithoutResultGoesOn) {
    services.count = 0;
    services.recorded = false;
    EXPECT_EQ(run(), StartupResult::Ran);
    EXPECT_FALSE(contains(log, "information Corra aplicación nuevamente"));
    EXPECT_TRUE(contains(log, "audit Entrada al Sistema   Marzo 2024"));
}

TEST_F(StartupSequenceTest, AMissingPartOfTheProgramIsSaidPlainly) {
    services.registerExists = false;
    // A runtime error in this same call gives the register message and Failed. NotYetAvailable is
    // told apart by its type: its own text is shown without detail, and the result is
    // NotAvailable.
    services.faults["create register"] = [] {
        throw NotYetAvailable("La creación de empresas aún no está disponible en esta versión.");
    };
    EXPECT_EQ(run(), StartupResult::NotAvailable);
    EXPECT_EQ(services.messages,
              (std::vector<std::string>{"La creación de empresas aún no está disponible en esta "
                                        "versión.|"}));
    EXPECT_FALSE(contains(log, "open register"));
    EXPECT_TRUE(contains(log, "splash close"));
}

// Months count from 1, so 1 is Enero and 12 is Diciembre. The text depends on its two arguments
// alone and needs no sequence object.
TEST(StartupEntryText, NamesTheProcessMonthAfterThreeBlanks) {
    EXPECT_EQ(StartupSequence::entryAuditText(1, 2025), "Entrada al Sistema   Enero 2025");
    EXPECT_EQ(StartupSequence::entryAuditText(12, 2023), "Entrada al Sistema   Diciembre 2023");
}

} // namespace
} // namespace tesela::desktop

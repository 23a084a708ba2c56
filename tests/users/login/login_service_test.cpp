/*
 * Runs the login service on a real user table and real folders, and checks what a login leaves in
 * the current user, the program state, the session's alias and the stored Clave. start() either
 * logs the supervisor in and returns nothing, or returns a prompt that accept() or cancel() then
 * answers. Some tests start a second Program on the same folders to act as another running
 * program. The tests at the end cover the choice of a new password and how the service reports
 * that the initial one is in use.
 */
#include "common/core/user_error.h"
#include "login_fixture.h"
#include "platform/db/database.h"
#include "users/login/connected_users_check.h"
#include "users/login/new_password.h"
#include "users/login/stored_password.h"
#include "users/login/working_folder_lock.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tesela::users::testing {
namespace {

namespace fs = std::filesystem;

// Turns a refusal into text that can be compared; "(no error)" makes a refusal that did not happen
// fail readably. Other exception types pass through and fail the test.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const common::UserError& error) {
        return error.what();
    }
    return "(no error)";
}

class LoginServiceTest : public LoginFixture {
protected:
    // Read from the session, not from the state: a login has to move both, and the tests compare
    // each with the expected folder.
    fs::path aliasFolder() { return *program().session.aliasPath("RRALIAS"); }

    // Takes the program as a parameter because two programs may run at once, each with its own
    // folder behind the ALIAS database.
    std::int64_t workingRows(Program& in, const char* table) {
        db::Table t(in.session, std::string(store::databases::kAlias), table);
        t.open();
        return t.recordCount();
    }

    // Leaves one line as a voucher in progress would, so a wiped table (0 rows) can be told from a
    // kept one (1 row).
    void addWorkingLine(Program& in) {
        db::Table lines(in.session, std::string(store::databases::kAlias), "ItConttr");
        lines.open();
        lines.append();
        lines.field("Folio").setAsFloat(1);
        lines.field("Tipo").setAsString("I");
        lines.field("Debe").setAsFloat(1000);
        lines.post();
    }

    // Looks at both the login's user and the program state, since a refused or cancelled login
    // must not leave a name or type behind in either.
    void expectNobodyLoggedIn() {
        EXPECT_FALSE(user().loggedIn());
        EXPECT_EQ(user().type(), "");
        EXPECT_EQ(user().rights(), common::UserRights());
        EXPECT_EQ(program().state.userName, "");
        EXPECT_EQ(program().state.userType, "");
    }
};

TEST_F(LoginServiceTest, AFirstRunLogsTheSupervisorInWithoutTheDialog) {
    createUserTable();
    // If the clear password itself passed for a hash, the next check would prove nothing.
    EXPECT_FALSE(isPasswordHash("CANDELORIA"));
    EXPECT_TRUE(isPasswordHash(storedClave("SUPERVISOR"))) << "the seed row holds a hash";

    EXPECT_EQ(login().start(), std::nullopt);
    EXPECT_TRUE(user().loggedIn());
    EXPECT_EQ(user().name(), "SUPERVISOR");
    EXPECT_EQ(user().type(), "SUPERVISOR");
    EXPECT_EQ(user().rightsText(), "1111");
    EXPECT_EQ(user().rights(), common::UserRights::all());
    EXPECT_TRUE(login().loginCompletedThisRun());

    const auto folder = transactions() / "SUPERVISOR";
    EXPECT_EQ(user().transactionFolder(), folder);
    EXPECT_EQ(program().state.transactionFolder, folder);
    EXPECT_EQ(program().state.userName, "SUPERVISOR");
    EXPECT_EQ(program().state.userType, "SUPERVISOR");
    EXPECT_EQ(aliasFolder(), folder);
    // The session reports its folder with links resolved, so the expected path is made canonical
    // too; the temporary folder may itself lie behind a link.
    EXPECT_EQ(program().session.database("ALIAS").folder(), fs::canonical(folder));
    for (const char* table : {"ItConttr", "tranalisis", "pagina"})
        EXPECT_EQ(workingRows(program(), table), 0) << table;
    // Exactly one close and then one open: the working tables are let go before the ones in the
    // user's folder are opened.
    EXPECT_EQ(program().events, (std::vector<std::string>{"close", "open"}));
}

TEST_F(LoginServiceTest, AMissingOrEmptyUserTableAlsoLetsTheSupervisorIn) {
    EXPECT_EQ(login().start(), std::nullopt) << "no user table";
    EXPECT_EQ(user().name(), "SUPERVISOR");
    EXPECT_EQ(user().type(), "SUPERVISOR");
    EXPECT_EQ(user().rightsText(), "1111");

    createUserTable();
    // The new table holds just the supervisor's row, so removing the current record empties it.
    openUsers()->remove();
    EXPECT_EQ(login().start(), std::nullopt) << "an empty user table";
    EXPECT_EQ(user().type(), "SUPERVISOR");
}

// Once the supervisor has changed the password, or a second user exists, every opening asks.
TEST_F(LoginServiceTest, AChangedPasswordOrASecondUserBringsTheDialogBack) {
    createUserTable();
    setClave("SUPERVISOR", hashed("nueva"));
    auto prompt = login().start();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->userNames, (std::vector<std::string>{"SUPERVISOR"}));
    expectNobodyLoggedIn();
    EXPECT_EQ(messageOf([&] { login().accept("SUPERVISOR", kInitialPassword); }),
              "Palabra Clave invalida");
    expectNobodyLoggedIn();
    login().accept("SUPERVISOR", "nueva");
    EXPECT_EQ(user().name(), "SUPERVISOR");

    // The initial password is put back first, so the second user is the one reason left for the
    // prompt.
    setClave("SUPERVISOR", hashed(kInitialPassword));
    addUser("ANA", "CONTADOR", hashed("ana"));
    prompt = login().start();
    ASSERT_TRUE(prompt) << "a second user ends the first run";
    // ANA was added last but is listed first: the names come in alphabetical order, not in order
    // of entry.
    EXPECT_EQ(prompt->userNames, (std::vector<std::string>{"ANA", "SUPERVISOR"}));
    EXPECT_EQ(prompt->proposed, "SUPERVISOR") << "the last user is proposed";
}

TEST_F(LoginServiceTest, AWrongPasswordOrAnUnknownUserIsRefusedAndChangesNothing) {
    createUserTable();
    addUser("ANA", "CONTADOR", hashed("ana"), "1111");
    ASSERT_TRUE(login().start());
    // Covers a password in the wrong case, an empty one, an unknown user with a password that is
    // good for ANA, and nothing at all. All four give the same message, so the answer does not
    // tell whether the name exists.
    for (auto [name, password] : {std::pair{"ANA", "ANA"}, std::pair{"ANA", ""},
                                  std::pair{"NADIE", "ana"}, std::pair{"", ""}}) {
        EXPECT_EQ(messageOf([&] { login().accept(name, password); }), "Palabra Clave invalida")
            << name << " / " << password;
        expectNobodyLoggedIn();
    }
    EXPECT_FALSE(fs::exists(transactions() / "ANA")) << "no folder before a good password";
    EXPECT_FALSE(login().loginCompletedThisRun());
    // The one start() above still serves after four refusals: accept() can be tried again without
    // a new prompt.
    login().accept("ANA", "ana");
    EXPECT_EQ(user().name(), "ANA");
    EXPECT_EQ(user().type(), "CONTADOR");
}

TEST_F(LoginServiceTest, TheRightsComeFromProvilegiosWithEmptyMeaningAll) {
    createUserTable();
    struct Case {
        std::string name;
        std::string provilegios;
        std::string rightsText;
        bool process, remove, insert, modify;
    };
    // The mask 1010 grants process and insert but neither delete nor modify. An empty field reads
    // back as 1111.
    const Case cases[] = {
        {"TODO", "", "1111", true, true, true, true},
        {"PARCIAL", "1010", "1010", true, false, true, false},
        {"NADA", "0000", "0000", false, false, false, false},
    };
    for (const auto& c : cases)
        addUser(c.name, "DIGITADOR", hashed("x"), c.provilegios);
    // The users log in one after another on the same service, so rights left over from the one
    // before would show: NADA follows PARCIAL and must end with none.
    for (const auto& c : cases) {
        ASSERT_TRUE(login().start());
        login().accept(c.name, "x");
        EXPECT_EQ(user().rightsText(), c.rightsText) << c.name;
        EXPECT_EQ(user().canProcess(), c.process) << c.name;
        EXPECT_EQ(user().canDelete(), c.remove) << c.name;
        EXPECT_EQ(user().canInsert(), c.insert) << c.name;
        EXPECT_EQ(user().canModify(), c.modify) << c.name;
    }
}

TEST_F(LoginServiceTest, CancelLeavesNoUserNoTypeAndNoRights) {
    createUserTable();
    addUser("ANA", "CONTADOR", hashed("ana"));
    ASSERT_TRUE(login().start());
    login().accept("ANA", "ana");
    ASSERT_TRUE(user().loggedIn());

    // Asking again while ANA is logged in and then cancelling must drop her, not bring her login
    // back.
    ASSERT_TRUE(login().start());
    login().cancel();
    expectNobodyLoggedIn();
    EXPECT_EQ(program().state.transactionFolder, transactions());
    EXPECT_EQ(aliasFolder(), transactions()) << "no working tables of a user stay in use";
    // The lock can be had only if the login service has let go of its own.
    EXPECT_NE(WorkingFolderLock::tryLock(transactions() / "ANA"), nullptr)
        << "the user's folder is free for another program";
}

// Tables written before passwords were hashed: the clear value is compared once and replaced by
// a hash at that login.
TEST_F(LoginServiceTest, AClearPasswordOfAnOlderTableBecomesAHashAtTheFirstGoodLogin) {
    createUserTable();
    addUser("ANA", "CONTADOR", "clave1");
    ASSERT_TRUE(login().start());
    EXPECT_THROW(login().accept("ANA", "clave2"), common::UserError);
    EXPECT_EQ(storedClave("ANA"), "clave1") << "a failed login writes nothing";
    login().accept("ANA", "clave1");
    const auto stored = storedClave("ANA");
    EXPECT_TRUE(isPasswordHash(stored)) << stored;
    EXPECT_TRUE(verifyPasswordHash(stored, "clave1"));

    ASSERT_TRUE(login().start());
    // Compared as plain text, the stored hash would equal what is typed here. Once Clave holds a
    // hash, the typed password must therefore be verified against it, never compared with it.
    EXPECT_THROW(login().accept("ANA", stored), common::UserError) << "the hash is no password";
    login().accept("ANA", "clave1");
    EXPECT_EQ(storedClave("ANA"), stored) << "a current hash is left as it is";
}

TEST_F(LoginServiceTest, AClearInitialPasswordStillCountsAsFirstRunAndIsHashed) {
    createUserTable();
    // Puts the clear text in place of the seeded hash. start() then has to recognise the first run
    // and write the hash by itself, as no accept() follows.
    setClave("SUPERVISOR", kInitialPassword);
    EXPECT_EQ(login().start(), std::nullopt);
    EXPECT_TRUE(verifyPasswordHash(storedClave("SUPERVISOR"), kInitialPassword));
}

// A table made with the older width of Clave cannot hold a hash: the clear value stays rather
// than being cut into something no password matches.
TEST_F(LoginServiceTest, ANarrowClaveKeepsTheClearPasswordWhole) {
    // Takes the catalogue's definition and narrows only Clave, so the width is the one difference
    // from a normal user table.
    auto def = store::tableSpec(store::TableId::Usuarios).definition;
    for (auto& field : def.fields)
        if (field.name == "Clave")
            field.size = 20;
    db::Table(program().session, "EMPRESAS", "Usuarios").createTable(def);
    addUser("ANA", "CONTADOR", "clave1");
    addUser("PEDRO", "CONTADOR", "clave2");
    ASSERT_TRUE(login().start());
    login().accept("ANA", "clave1");
    EXPECT_EQ(storedClave("ANA"), "clave1");
    // Logging in a second time shows that the clear value left in the table still works as a
    // password.
    ASSERT_TRUE(login().start());
    login().accept("ANA", "clave1");
    EXPECT_EQ(user().name(), "ANA");
}

TEST_F(LoginServiceTest, WorkingTablesAreFreshAtEveryLogin) {
    createUserTable();
    login().start();
    addWorkingLine(program());
    EXPECT_EQ(workingRows(program(), "ItConttr"), 1);
    // Drops the events of the first login, so the check below sees only those of the second.
    program().events.clear();
    EXPECT_EQ(login().start(), std::nullopt);
    EXPECT_EQ(workingRows(program(), "ItConttr"), 0);
    EXPECT_EQ(program().events, (std::vector<std::string>{"close", "open"}));

    // Tables damaged or changed in between are made again from the catalogue.
    db::Table(program().session, "ALIAS", "tranalisis").dropTable();
    login().start();
    const auto def = db::Table(program().session, "ALIAS", "tranalisis").definition();
    // The table was dropped above, so finding the catalogue's number of fields shows that the
    // login made it again.
    EXPECT_EQ(def.fields.size(),
              store::tableSpec(store::TableId::tranalisis).definition.fields.size());
}

// Two programs under the same user name: the second must not wipe the voucher of the first.
TEST_F(LoginServiceTest, TheSameUserInTwoProgramsKeepsTwoSetsOfWorkingTables) {
    createUserTable();
    addUser("ANA", "CONTADOR", hashed("ana"));
    program().logIn("ANA", "ana");
    addWorkingLine(program());

    auto other = startProgram();
    other->logIn("ANA", "ana");
    // Both Program objects live in this test process, so getpid() gives the number in the second
    // one's folder name. The first login holds ANA itself; the one that finds it taken gets a
    // folder below it, for process 4321 ANA/sesion-4321.
    const auto own = transactions() / "ANA" / ("sesion-" + std::to_string(getpid()));
    EXPECT_EQ(other->login->currentUser().transactionFolder(), own);
    EXPECT_EQ(other->state.transactionFolder, own);
    EXPECT_EQ(workingRows(*other, "ItConttr"), 0);
    EXPECT_EQ(workingRows(program(), "ItConttr"), 1) << "the first program's voucher survives";

    // The first program logging in again (another company) keeps its own folder.
    program().logIn("ANA", "ana");
    EXPECT_EQ(user().transactionFolder(), transactions() / "ANA");
    EXPECT_EQ(other->login->currentUser().transactionFolder(), own);

    // Once the first has ended, the next login of the user takes the user's folder.
    program_.reset();
    // The program called other is still logged in here, in its own sesion folder, so what decides
    // is whether ANA itself is in use. program_ is null from here on, so program(), login() and
    // user() must not be called.
    auto third = startProgram();
    third->logIn("ANA", "ana");
    EXPECT_EQ(third->login->currentUser().transactionFolder(), transactions() / "ANA");
}

TEST_F(LoginServiceTest, AUserNameThatIsNoSafeFolderNameCannotLogIn) {
    createUserTable();
    // Both rows hold the password typed below, so the refusal can only come from the name.
    addUser("../x", "SUPERVISOR", hashed("x"));
    addUser("a b", "CONTADOR", hashed("x"));
    for (const char* name : {"../x", "a b"}) {
        ASSERT_TRUE(login().start());
        // rfind with position 0 returns 0 only when the message begins with this text.
        EXPECT_EQ(messageOf([&] { login().accept(name, "x"); }).rfind("El nombre de usuario", 0),
                  0u)
            << name;
        expectNobodyLoggedIn();
    }
    // From the transaction folder, "../x" would lead to x directly under root_, so that is where a
    // stray folder would appear.
    EXPECT_FALSE(fs::exists(root_ / "x"));
    EXPECT_FALSE(fs::exists(transactions() / "a b"));
}

TEST_F(LoginServiceTest, AUserFolderThatCannotBeMadeStopsTheLogin) {
    createUserTable();
    addUser("ANA", "CONTADOR", hashed("ana"));
    // A plain file takes the path the folder needs. The temporary stream closes it before the
    // login runs.
    std::ofstream(transactions() / "ANA") << "a file in the way";
    ASSERT_TRUE(login().start());
    // The password is right, so the login fails after that check and must still leave nobody
    // logged in.
    EXPECT_EQ(messageOf([&] { login().accept("ANA", "ana"); }),
              "No puede crear directorio " + transactions().string() + "/ANA");
    expectNobodyLoggedIn();
}

TEST_F(LoginServiceTest, TheLoggedInUserIsWhatOtherProgramsSeeConnected) {
    createUserTable();
    addUser("ANA", "CONTADOR", hashed("ana"));
    // Both sessions are given the same network directory, and through it each can see the names
    // the other announces.
    program().session.setNetworkDirectory(companiesRoot_);
    program().session.announce("SUPERVISOR");
    auto check = checkConnectedUsers(program().session);
    EXPECT_TRUE(check.alone);
    EXPECT_EQ(check.userNames, (std::vector<std::string>{"SUPERVISOR"}));

    // The session was announced as SUPERVISOR, and this login has to replace that name with ANA.
    // Otherwise the list below would hold two supervisors.
    program().logIn("ANA", "ana");
    auto other = startProgram();
    other->session.setNetworkDirectory(companiesRoot_);
    other->session.announce("SUPERVISOR");
    check = checkConnectedUsers(program().session);
    EXPECT_FALSE(check.alone);
    // Sorted so that the comparison does not depend on the order in which the connected users are
    // found.
    std::sort(check.userNames.begin(), check.userNames.end());
    EXPECT_EQ(check.userNames, (std::vector<std::string>{"ANA", "SUPERVISOR"}));
    // Destroying the program ends its session, and its name must then no longer count as
    // connected.
    other.reset();
    EXPECT_TRUE(checkConnectedUsers(program().session).alone);
}

} // namespace
} // namespace tesela::users::testing

namespace tesela::users::testing {
namespace {

TEST(NewPassword, RefusesEmptyDifferentOrInitialPasswords) {
    struct Case {
        const char* typed;
        const char* repeated;
        std::string_view message; // empty: accepted
    };
    // "nueva" against "Nueva" shows that letter case matters. The initial password is typed twice
    // alike, so it can be refused only for being the initial one.
    const Case cases[] = {
        {"", "", kNewPasswordEmpty},
        {"nueva", "Nueva", kNewPasswordsDiffer},
        {"nueva", "", kNewPasswordsDiffer},
        {kInitialPassword, kInitialPassword, kNewPasswordIsInitial},
        {"nueva", "nueva", ""},
    };
    for (const auto& c : cases) {
        // Stays empty when nothing is thrown, which is what the accepted case expects.
        std::string message;
        try {
            checkNewPassword(c.typed, c.repeated, kInitialPassword);
        } catch (const common::UserError& error) {
            message = error.what();
        }
        EXPECT_EQ(message, c.message) << c.typed << "/" << c.repeated;
    }
}

class PasswordChange : public LoginFixture {};

TEST_F(PasswordChange, TheInitialPasswordIsKnownUntilChangedAndThenTheDialogIsBack) {
    createUserTable();
    // On a fresh table start() returns no prompt, so the supervisor is in without having typed the
    // password that is still the initial one.
    ASSERT_FALSE(login().start());
    EXPECT_TRUE(login().loggedInWithoutDialog());
    EXPECT_TRUE(login().usesInitialPassword());

    // A refused change must leave usesInitialPassword() true, since the stored password has not
    // changed.
    EXPECT_THROW(login().changePassword(kInitialPassword, kInitialPassword), common::UserError);
    EXPECT_TRUE(login().usesInitialPassword());
    // The password has a space and a letter outside ASCII, and the login below must accept exactly
    // the same text.
    login().changePassword("montaña 7", "montaña 7");
    EXPECT_FALSE(login().usesInitialPassword());
    EXPECT_NE(storedClave("SUPERVISOR"), "montaña 7");

    // The next opening asks, and only the new password lets the supervisor in.
    ASSERT_TRUE(login().start());
    EXPECT_THROW(login().accept("SUPERVISOR", kInitialPassword), common::UserError);
    login().accept("SUPERVISOR", "montaña 7");
    EXPECT_FALSE(login().usesInitialPassword());
    // loggedInWithoutDialog() speaks of the latest login: true after the first run, false once
    // accept() was used.
    EXPECT_FALSE(login().loggedInWithoutDialog());
}

TEST_F(PasswordChange, TypingTheInitialPasswordInTheDialogAlsoCounts) {
    createUserTable();
    // A second user makes start() ask although the supervisor still has the initial password. That
    // separates the two answers checked below: the initial password is in use, yet the login went
    // through the dialog.
    addUser("ANA", "DIGITADOR", hashed("ana"));
    ASSERT_TRUE(login().start());
    login().accept("SUPERVISOR", kInitialPassword);
    EXPECT_TRUE(login().usesInitialPassword());
    EXPECT_FALSE(login().loggedInWithoutDialog());

    // The supervisor's row still holds the initial password here; usesInitialPassword() is about
    // the user now logged in, so it turns false for ANA.
    ASSERT_TRUE(login().start());
    login().accept("ANA", "ana");
    EXPECT_FALSE(login().usesInitialPassword());
}

} // namespace
} // namespace tesela::users::testing

/*
 * Drives UserRegister against a user table opened by the fixture, then checks the result through
 * the row itself and through a login. The register and the tests share one table object: locate
 * chooses the current row, and the register's calls act on that row or on a newly inserted one.
 * Changes stay pending until accept saves them or cancel drops them, so a refused entry has to be
 * cancelled before the next one starts.
 */
#include "common/core/user_error.h"
#include "login_fixture.h"
#include "users/login/user_register.h"

#include <gtest/gtest.h>

namespace tesela::users::testing {
namespace {

// Has the supervisor type and all four rights, so neither check gets in the way of tests about
// something else.
const common::CurrentUser kSupervisorUser("SUPERVISOR", "SUPERVISOR", "1111", "/tmp");

// Turns a UserError into its text for comparison. Other exceptions pass through and fail the test,
// and an action that succeeds yields "(no error)", which matches no expected message.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const common::UserError& error) {
        return error.what();
    }
    return "(no error)";
}

class UserRegisterTest : public LoginFixture {
protected:
    // The base fixture comes first, and the table has to be created before it can be opened.
    void SetUp() override {
        LoginFixture::SetUp();
        createUserTable();
        table_ = openUsers();
    }
    void TearDown() override {
        // The table is released before the base fixture tears down its part.
        table_.reset();
        LoginFixture::TearDown();
    }

    // "&Ingresa", the fields typed, the password, "&Acepta".
    void enterUser(UserRegister& users, const std::string& name, const std::string& type,
                   const std::string& password) {
        // insert must come first, because a login name is accepted only while a new row is being
        // entered. If any step throws, the rest is skipped and the row stays unsaved until the
        // caller cancels.
        users.insert();
        users.setLoginName(name);
        table_->field("Nombre").setAsString("Nombre de " + name);
        table_->field("TipoUsuario").setAsString(type);
        users.setPassword(password);
        users.accept();
    }

    // A successful search also makes the row current, so tests call this to choose the row that
    // the next operation works on.
    bool locate(const std::string& name) { return table_->findKey({name}); }

    std::unique_ptr<db::Table> table_;
};

TEST_F(UserRegisterTest, ANewUserIsSavedWithAHashThatTheLoginAccepts) {
    UserRegister users(*table_, kSupervisorUser);
    users.insert();
    EXPECT_TRUE(users.loginNameEditable());
    EXPECT_FALSE(table_->fieldProps("Usuario").readOnly);
    users.setLoginName("ANA");
    table_->field("TipoUsuario").setAsString("CONTADOR");
    users.setPassword("ana-123");
    users.accept();
    EXPECT_FALSE(users.loginNameEditable()) << "the login name is typed only when created";
    EXPECT_TRUE(table_->fieldProps("Usuario").readOnly);
    ASSERT_TRUE(locate("ANA"));
    EXPECT_THROW(users.setLoginName("OTRO"), common::UserError) << "only while entering";

    const auto stored = storedClave("ANA");
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_EQ(stored.find("ana-123"), std::string::npos);

    ASSERT_TRUE(login().start());
    // A wrong password does not end the login: the same one accepts the right password afterwards.
    EXPECT_THROW(login().accept("ANA", "otra"), common::UserError);
    login().accept("ANA", "ana-123");
    EXPECT_EQ(user().type(), "CONTADOR");
    EXPECT_EQ(user().rightsText(), "1111") << "no rights assigned: all of them at login";
}

TEST_F(UserRegisterTest, AChangedPasswordReplacesTheHashOfTheRow) {
    UserRegister users(*table_, kSupervisorUser);
    ASSERT_TRUE(locate("SUPERVISOR"));
    // Nobody called edit() before this; setPassword puts the current row into edit state itself,
    // and accept then writes the new hash.
    users.setPassword("nueva");
    EXPECT_EQ(table_->state(), db::DataSetState::Edit);
    users.accept();
    EXPECT_TRUE(verifyPasswordHash(storedClave("SUPERVISOR"), "nueva"));
    EXPECT_TRUE(login().start()) << "no longer the first run";
}

TEST_F(UserRegisterTest, ARefusedLoginNameOrTypeIsReportedAndNothingIsSaved) {
    UserRegister users(*table_, kSupervisorUser);
    // Path-like names, an empty one and one of eleven characters.
    for (const char* name : {"..", "a/b", "../x", "x\\y", "", "12345678901"}) {
        const auto message = messageOf([&] { enterUser(users, name, "CONTADOR", "x"); });
        EXPECT_TRUE(message.starts_with("El nombre de usuario") ||
                    message == "Debe indicar el nombre del usuario")
            << name << ": " << message;
        users.cancel();
    }
    EXPECT_EQ(messageOf([&] { enterUser(users, "ANA", "JEFE", "x"); }),
              "Debe elegir el tipo de usuario: SUPERVISOR, CONTADOR o DIGITADOR");
    users.cancel();
    // Name and type are both valid here, so the refusal comes from the save itself.
    EXPECT_EQ(messageOf([&] { enterUser(users, "SUPERVISOR", "SUPERVISOR", "x"); }),
              std::string(kSaveFailed))
        << "a login name that exists";
    users.cancel();
    // Only the SUPERVISOR row is left, so none of the refused entries reached the table.
    EXPECT_EQ(table_->recordCount(), 1);
}

TEST_F(UserRegisterTest, AsignaStoresFourCharactersAndRowsShowTheirRights) {
    UserRegister users(*table_, kSupervisorUser);
    enterUser(users, "ANA", "DIGITADOR", "x");
    ASSERT_TRUE(locate("ANA"));
    EXPECT_EQ(users.shownRights().text(), "0000") << "an empty value shows every box cleared";
    common::UserRights boxes;
    boxes.set(common::Right::Process, true);
    boxes.set(common::Right::Insert, true);
    // Leaves the row in edit state; the rights reach the table only with accept. Process and
    // Insert give "1010", which the login below turns into canInsert but not canDelete.
    users.assignRights(boxes);
    EXPECT_EQ(table_->state(), db::DataSetState::Edit);
    users.accept();
    ASSERT_TRUE(locate("ANA"));
    EXPECT_EQ(table_->field("Provilegios").asString(), "1010");
    EXPECT_EQ(users.shownRights(), boxes);

    ASSERT_TRUE(login().start());
    login().accept("ANA", "x");
    EXPECT_TRUE(user().canInsert());
    EXPECT_FALSE(user().canDelete());
}

TEST_F(UserRegisterTest, TheSupervisorIsNeverDeletedAndNothingIsAsked) {
    UserRegister users(*table_, kSupervisorUser);
    enterUser(users, "ANA", "CONTADOR", "x");
    std::vector<std::string> asked;
    // Builds a confirmation callback with a fixed answer that also records each question, so the
    // test can tell a refusal without a question from a declined one.
    auto answer = [&](bool ok) {
        return [&asked, ok](const std::string& question) {
            asked.push_back(question);
            return ok;
        };
    };
    ASSERT_TRUE(locate("SUPERVISOR"));
    EXPECT_FALSE(users.remove(answer(true)));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(locate("SUPERVISOR"));

    ASSERT_TRUE(locate("ANA"));
    EXPECT_FALSE(users.remove(answer(false)));
    EXPECT_TRUE(locate("ANA"));
    EXPECT_TRUE(users.remove(answer(true)));
    EXPECT_FALSE(locate("ANA"));
    // One question for the declined removal and one for the confirmed removal; the attempt on
    // SUPERVISOR added none.
    EXPECT_EQ(asked, (std::vector<std::string>(2, "¿ Desea eliminar Usuario ANA ? ")));
}

TEST_F(UserRegisterTest, EveryOperationChecksTheActingUsersTypeAndRights) {
    // All four rights but the wrong type, so the type alone causes these refusals. The user below
    // is the reverse: the supervisor type with only the Process right.
    const common::CurrentUser contador("ANA", "CONTADOR", "1111", "/tmp");
    UserRegister notManager(*table_, contador);
    const std::string onlySupervisor = "Sólo el supervisor puede administrar los usuarios";
    EXPECT_EQ(messageOf([&] { notManager.insert(); }), onlySupervisor);
    ASSERT_TRUE(locate("SUPERVISOR"));
    EXPECT_EQ(messageOf([&] { notManager.setPassword("x"); }), onlySupervisor);
    // The current row is SUPERVISOR, which is never deleted, but the message shows that the acting
    // user is checked before the row.
    EXPECT_EQ(messageOf([&] { notManager.remove([](const std::string&) { return true; }); }),
              onlySupervisor);
    EXPECT_EQ(table_->state(), db::DataSetState::Browse);

    const common::CurrentUser processOnly("JEFE", "SUPERVISOR", "1000", "/tmp");
    UserRegister limited(*table_, processOnly);
    EXPECT_EQ(messageOf([&] { limited.insert(); }), "No tiene permiso para ingresar");
    EXPECT_EQ(messageOf([&] { limited.assignRights(common::UserRights::all()); }),
              "No tiene permiso para modificar");
    EXPECT_EQ(messageOf([&] { limited.remove([](const std::string&) { return true; }); }),
              "No tiene permiso para eliminar");
    // A row put into edit state some other way (a bound edit) still cannot be saved.
    table_->edit();
    table_->field("Nombre").setAsString("otro");
    EXPECT_EQ(messageOf([&] { limited.accept(); }), "No tiene permiso para modificar");
    // Cancelling drops the pending "otro" and brings the saved name back.
    limited.cancel();
    EXPECT_EQ(table_->field("Nombre").asString(), "SUPERVISOR");
}

TEST_F(UserRegisterTest, ThePasswordStaysOutOfTheGrid) {
    UserRegister users(*table_, kSupervisorUser);
    EXPECT_FALSE(table_->fieldProps("Clave").visible);
    const auto fields = userGridFields(*table_);
    EXPECT_EQ(fields, (std::vector<std::string>{"Usuario", "Rut", "Nombre", "TipoUsuario",
                                                "Provilegios", "Considerar", "FechaIngreso"}));
    // Table and field names match whatever their case, but a Clave field of another table does not
    // count as a password.
    EXPECT_TRUE(store::isPasswordField("usuarios", "CLAVE"));
    EXPECT_FALSE(store::isPasswordField("Empresas", "Clave"));
}

} // namespace
} // namespace tesela::users::testing

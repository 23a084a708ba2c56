#include "common/access/current_user.h"
#include "common/access/user_rights.h"
#include "common/core/user_error.h"
#include "users/login/menu_gating.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tesela::users {
namespace {

TEST(UserRights, OnlyTheFirstFourCharactersCountAndOnlyAOneGrants) {
    struct Case {
        std::string provilegios;
        std::string atLogin;  // rights text after reading at login
        std::string inWindow; // boxes of the user window
    };
    const Case cases[] = {
        {"", "1111", "0000"},     // empty: everything at login, nothing ticked in the window
        {"1010", "1010", "1010"}, // process and insert only
        {"0000", "0000", "0000"},   {"1", "1000", "1000"}, // missing positions deny
        {"111101", "1111", "1111"},                        // beyond the fourth nothing counts
        {"1S1N", "1010", "1010"},                          // anything but "1" denies
        {"ñ111", "0111", "0111"},                          // characters, not bytes
        {" 111", "0111", "0111"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::rightsAtLogin(c.provilegios).text(), c.atLogin) << c.provilegios;
        EXPECT_EQ(common::rightsShownInUserWindow(c.provilegios).text(), c.inWindow)
            << c.provilegios;
    }
    const auto rights = common::UserRights::fromText("1010");
    EXPECT_TRUE(rights.has(common::Right::Process));
    EXPECT_FALSE(rights.has(common::Right::Delete));
    EXPECT_TRUE(rights.has(common::Right::Insert));
    EXPECT_FALSE(rights.has(common::Right::Modify));
}

TEST(UserRights, TheBoxesOfTheUserWindowBuildFourExplicitCharacters) {
    common::UserRights boxes;
    EXPECT_EQ(boxes.text(), "0000");
    boxes.set(common::Right::Delete, true);
    boxes.set(common::Right::Modify, true);
    EXPECT_EQ(boxes.text(), "0101");
    EXPECT_EQ(rightCaption(common::Right::Process), "Puede ejecutar Procesos");
    EXPECT_EQ(rightCaption(common::Right::Delete), "Puede Eliminar");
    EXPECT_EQ(rightCaption(common::Right::Insert), "Puede Ingresar");
    EXPECT_EQ(rightCaption(common::Right::Modify), "Puede Modificar");
}

TEST(CurrentUser, ActionsCheckTheirRightWhereTheyRun) {
    const common::CurrentUser user("ANA", "CONTADOR", "1010", "/tmp/x");
    EXPECT_TRUE(user.loggedIn());
    EXPECT_NO_THROW(user.requireRight(common::Right::Process));
    EXPECT_NO_THROW(user.requireRight(common::Right::Insert));
    const std::pair<common::Right, const char*> refused[] = {
        {common::Right::Delete, "No tiene permiso para eliminar"},
        {common::Right::Modify, "No tiene permiso para modificar"},
    };
    for (const auto& [right, message] : refused) {
        try {
            user.requireRight(right);
            ADD_FAILURE() << message;
        } catch (const common::UserError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    const common::CurrentUser nobody;
    EXPECT_FALSE(nobody.loggedIn());
    for (common::Right right : common::kAllRights)
        EXPECT_THROW(nobody.requireRight(right), common::UserError);
    EXPECT_EQ(missingRightMessage(common::Right::Process),
              "No tiene permiso para ejecutar procesos");
    EXPECT_EQ(missingRightMessage(common::Right::Insert), "No tiene permiso para ingresar");
}

TEST(CurrentUser, TypeRulesLeaveTheDigitadorAndUnknownTypesOut) {
    struct Case {
        std::string type;
        bool wholeMonth; // also sequence reassignment and centralization
        bool supervisorOnly;
    };
    const Case cases[] = {
        {"SUPERVISOR", true, true}, {"CONTADOR", true, false}, {"DIGITADOR", false, false},
        {"JEFE", false, false},     {"", false, false},
    };
    for (const auto& c : cases) {
        const common::CurrentUser user("X", c.type, "1111", "/tmp/x");
        EXPECT_EQ(user.allows(common::TypeRule::DeleteWholeMonth), c.wholeMonth) << c.type;
        EXPECT_EQ(user.allows(common::TypeRule::ReassignSequence), c.wholeMonth) << c.type;
        EXPECT_EQ(user.allows(common::TypeRule::CentralizeReceipts), c.wholeMonth) << c.type;
        EXPECT_EQ(user.allows(common::TypeRule::TableQueryParameter), c.supervisorOnly) << c.type;
        EXPECT_EQ(user.allows(common::TypeRule::ManageUsers), c.supervisorOnly) << c.type;
    }
    EXPECT_THROW(common::CurrentUser("X", "DIGITADOR", "1111", "/tmp")
                     .require(common::TypeRule::DeleteWholeMonth),
                 common::UserError);
    EXPECT_FALSE(common::CurrentUser().allows(common::TypeRule::ManageUsers));
}

std::set<std::string> entries(std::initializer_list<const char*> list) {
    return {list.begin(), list.end()};
}

const std::set<std::string> kDigitador =
    entries({"&Plan de Cuentas", "Pago Factura", "Vencimientos",
             "Centralización de Facturas de Compras", "Centralización Facturas de Ventas",
             "Cierre Anual", "Selecciona otro Usuario", "Renumeración de Comprobantes",
             "Verifica la Información", "Pago Proveedores", "Pago Documentos", "&Herramientas"});
const std::set<std::string> kContador =
    entries({"Parámetros", "Usuarios", "Bitácora", "Datos de la Empresa",
             "Importa Información desde otra empresa", "Define dimensiones en impresora",
             "Define Facturas en impresora", "Reconstruye Tablas Dañadas",
             "Respalda a Disquette (Antiguo)", "Respalda Informacion ", "Consultas tablas"});

std::set<std::string> joined(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

TEST(MenuGating, EachUserTypeDisablesItsEntries) {
    struct Case {
        std::string type;
        std::set<std::string> disabled;
    };
    const Case cases[] = {
        {"SUPERVISOR", {}},
        {"CONTADOR", kContador},
        {"DIGITADOR", kDigitador},
        {"contador ", kContador}, // as an older table may hold it
        {"JEFE", joined(kDigitador, kContador)},
        {"", joined(kDigitador, kContador)}, // nobody logged in
    };
    for (const auto& c : cases) {
        EXPECT_EQ(disabledMenuEntries(c.type, true), c.disabled) << c.type;
        auto withoutLibrary = c.disabled;
        withoutLibrary.insert("Biblioteca de Comprobantes");
        EXPECT_EQ(disabledMenuEntries(c.type, false), withoutLibrary) << c.type;
    }
    const auto contador = disabledMenuEntries("CONTADOR", true);
    EXPECT_FALSE(contador.contains("Renumeración de Comprobantes"));
    EXPECT_FALSE(contador.contains("Cambia Cuentas Contables"));
}

// What one user type disabled must be enabled again for the next, so every entry that any type
// disables is among the gated ones.
TEST(MenuGating, EveryEntryThatCanBeDisabledIsEnabledAgainFirst) {
    const auto& gated = gatedMenuEntries();
    for (const auto& entry : disabledMenuEntries("", false))
        EXPECT_NE(std::find(gated.begin(), gated.end(), entry), gated.end()) << entry;
    for (const char* alwaysOn : {"Balances", "Saldos", "Análisis", "Cambio de Mes",
                                 "Imprime Hojas Foliadas", "Control Folios de Documentos"})
        EXPECT_NE(std::find(gated.begin(), gated.end(), alwaysOn), gated.end()) << alwaysOn;
}

} // namespace
} // namespace tesela::users

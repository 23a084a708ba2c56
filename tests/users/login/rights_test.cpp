/*
 * Checks access control at three levels: the text of four rights, the logged-in user that enforces
 * rights and type rules, and the menu entries a user type loses. The first tests read or build a
 * rights text and then put one into a CurrentUser, whose refusals must carry exact Spanish
 * messages. The menu tests compare whole sets, with kDigitador and kContador joined for a type
 * that is neither. The last test ties those sets to gatedMenuItems, the list of what has to be
 * enabled again before the next user's entries are disabled.
 */
#include "common/access/current_user.h"
#include "common/access/user_rights.h"
#include "common/core/user_error.h"
#include "users/login/menu_gating.h"

#include <gtest/gtest.h>
#include <ostream>

namespace tesela::users {

// Failures name the enumerators by number.
void PrintTo(const MenuItems& items, std::ostream* out) {
    *out << "entries {";
    // Googletest calls this printer when an EXPECT_EQ on two MenuItems fails, so the message shows
    // both sets.
    for (common::MenuCommand command : items.entries)
        *out << ' ' << static_cast<int>(command);
    *out << " } menus {";
    for (common::MenuGroup group : items.menus)
        *out << ' ' << static_cast<int>(group);
    *out << " }";
}

namespace {

// The stored text has two readers that part only on the empty string, where login grants
// everything and the user window shows no box ticked.
TEST(UserRights, OnlyTheFirstFourCharactersCountAndOnlyAOneGrants) {
    struct Case {
        std::string provilegios;
        std::string atLogin;  // rights text after reading at login
        std::string inWindow; // boxes of the user window
    };
    // The text is neither trimmed nor shifted: the space in " 111" uses up the first position and
    // denies it. In UTF-8 "ñ" takes two bytes, so a reader that took bytes would turn "ñ111" into
    // 0011 where 0111 is wanted.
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
    // Position decides the right: first Process, second Delete, third Insert, fourth Modify.
    // "1010" therefore grants Process and Insert.
    const auto rights = common::UserRights::fromText("1010");
    EXPECT_TRUE(rights.has(common::Right::Process));
    EXPECT_FALSE(rights.has(common::Right::Delete));
    EXPECT_TRUE(rights.has(common::Right::Insert));
    EXPECT_FALSE(rights.has(common::Right::Modify));
}

TEST(UserRights, TheBoxesOfTheUserWindowBuildFourExplicitCharacters) {
    // A fresh UserRights denies all four. Setting Delete and Modify fills the second and fourth
    // positions, and the untouched ones are still written as "0", giving "0101".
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
    // The type CONTADOR adds nothing here: with "1010" the user is still refused Delete and
    // Modify, because these rights come from the text alone.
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
            // Reached only when requireRight lets the action through. Without this line a missing
            // exception would pass unnoticed.
            ADD_FAILURE() << message;
        } catch (const common::UserError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    // A default CurrentUser stands for nobody logged in and must refuse each right, unlike a
    // logged-in user with an empty text, who gets all four from rightsAtLogin.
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
    // An unknown type and an empty one get no more than DIGITADOR, so a misspelt type in the table
    // loses permissions and never gains them.
    const Case cases[] = {
        {"SUPERVISOR", true, true}, {"CONTADOR", true, false}, {"DIGITADOR", false, false},
        {"JEFE", false, false},     {"", false, false},
    };
    for (const auto& c : cases) {
        // All four rights are granted, so that only the type can make the answers differ.
        const common::CurrentUser user("X", c.type, "1111", "/tmp/x");
        EXPECT_EQ(user.allows(common::TypeRule::DeleteWholeMonth), c.wholeMonth) << c.type;
        EXPECT_EQ(user.allows(common::TypeRule::ReassignSequence), c.wholeMonth) << c.type;
        EXPECT_EQ(user.allows(common::TypeRule::CentralizeReceipts), c.wholeMonth) << c.type;
        EXPECT_EQ(user.allows(common::TypeRule::TableQueryParameter), c.supervisorOnly) << c.type;
        EXPECT_EQ(user.allows(common::TypeRule::ManageUsers), c.supervisorOnly) << c.type;
    }
    // require throws where allows answers false; code that acts calls the first, and code that
    // only asks calls the second.
    EXPECT_THROW(common::CurrentUser("X", "DIGITADOR", "1111", "/tmp")
                     .require(common::TypeRule::DeleteWholeMonth),
                 common::UserError);
    EXPECT_FALSE(common::CurrentUser().allows(common::TypeRule::ManageUsers));
}

using C = common::MenuCommand;
using G = common::MenuGroup;

// "&Plan de Cuentas", "Pago Factura", "Vencimientos", both centralizations, "Cierre Anual",
// "Selecciona otro Usuario", "Renumeración de Comprobantes", "Verifica la Información",
// "Pago Proveedores", "Pago Documentos" and the whole "&Herramientas".
const MenuItems kDigitador{{C::ChartOfAccounts, C::InvoicePayment, C::PurchaseCentralization,
                            C::SalesCentralization, C::YearEndClosing, C::SelectOtherUser,
                            C::VoucherRenumbering, C::Verification, C::SupplierPayments,
                            C::PayDocuments},
                           {G::Maturities, G::Tools}};
// "Parámetros", "Usuarios", "Bitácora", "Datos de la Empresa", "Importa Información desde otra
// empresa", "Importa instalación anterior", "Define dimensiones en impresora", "Define Facturas
// en impresora", "Reconstruye Tablas Dañadas", both backups and "Consultas tablas".
const MenuItems kContador{{C::Parameters, C::Users, C::AuditLog, C::CompanyData,
                           C::ImportFromCompany, C::ImportOldInstallation, C::PrinterDimensions,
                           C::InvoiceLayout, C::RepairTables, C::OldBackup, C::Backup,
                           C::TableQueries},
                          {}};

// The first set is taken by value, so kDigitador stays unchanged while the union grows in the
// copy.
MenuItems joined(MenuItems a, const MenuItems& b) {
    a.entries.insert(b.entries.begin(), b.entries.end());
    a.menus.insert(b.menus.begin(), b.menus.end());
    return a;
}

TEST(MenuGating, EachUserTypeDisablesItsEntries) {
    struct Case {
        std::string type;
        MenuItems disabled;
    };
    // Case and trailing spaces do not matter, as "contador " shows. A type that is not recognised
    // loses the entries of both lists, so doubt closes the menu instead of opening it.
    const Case cases[] = {
        {"SUPERVISOR", {}},
        {"CONTADOR", kContador},
        {"DIGITADOR", kDigitador},
        {"contador ", kContador}, // as an older table may hold it
        {"JEFE", joined(kDigitador, kContador)},
        {"", joined(kDigitador, kContador)}, // nobody logged in
    };
    for (const auto& c : cases) {
        EXPECT_EQ(disabledMenuItems(c.type, true), c.disabled) << c.type;
        // The second argument tells whether the voucher library is there. Without it
        // VoucherLibrary is disabled for every type tested, SUPERVISOR included, on top of what
        // the type already loses.
        auto withoutLibrary = c.disabled;
        withoutLibrary.entries.insert(C::VoucherLibrary);
        EXPECT_EQ(disabledMenuItems(c.type, false), withoutLibrary) << c.type;
    }
    // These entries and the Tools menu stay open to the accountant; VoucherRenumbering and Tools
    // are closed to DIGITADOR.
    const auto contador = disabledMenuItems("CONTADOR", true);
    EXPECT_FALSE(contador.contains(C::VoucherRenumbering));
    EXPECT_FALSE(contador.contains(C::ChangeAccounts));
    EXPECT_FALSE(contador.contains(G::Tools));
}

// What one user type disabled must be enabled again for the next, so every entry and menu that
// any type disables is among the gated ones.
TEST(MenuGating, EveryEntryThatCanBeDisabledIsEnabledAgainFirst) {
    const auto& gated = gatedMenuItems();
    // An empty type without the library gives the widest set: both lists joined plus
    // VoucherLibrary. A newly disabled entry that is left out of gatedMenuItems fails here.
    const auto all = disabledMenuItems("", false);
    for (C command : all.entries)
        EXPECT_TRUE(gated.contains(command)) << static_cast<int>(command);
    for (G group : all.menus)
        EXPECT_TRUE(gated.contains(group)) << static_cast<int>(group);
    // These menus, and the entries below, are gated although none of the types tested above loses
    // them.
    for (G alwaysOn : {G::BalanceSheets, G::AccountBalances, G::Analysis})
        EXPECT_TRUE(gated.contains(alwaysOn)) << static_cast<int>(alwaysOn);
    for (C alwaysOn : {C::Balances, C::MonthChange, C::FoliatedSheets, C::DocumentFolioControl})
        EXPECT_TRUE(gated.contains(alwaysOn)) << static_cast<int>(alwaysOn);
    // None is a placeholder and must not be treated as something to enable.
    EXPECT_FALSE(gated.contains(C::None));
    EXPECT_FALSE(gated.contains(G::None));
}

} // namespace
} // namespace tesela::users

/*
 * Checks the main window's menu bar: which entries it shows and in what order, what disables them,
 * and what happens when one is triggered. walk() flattens the live menus into lines to compare
 * with expectedMenu(), and disabledEntries() collects the disabled captions to compare with a list
 * for each user type. The tests set the fixture's services, state and parameters before open();
 * where a rule changes on an open window, applyMenuRules() brings the entries into line.
 * MessageScript keeps the messages shown, and services.ran the commands that got through.
 */
#include "forms/not_yet_available.h"
#include "main_window_fixture.h"
#include "users/login/menu_gating.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <set>

namespace tesela::desktop::testing {
namespace {

// Registered while the program's static objects are built, so before the tests run. GoogleTest
// owns the environment and deletes it; the pointer is here only to have something to initialise.
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// The menu as the program describes it: top menu, then each entry, submenus with ">" before
// the captions of their entries.
const std::vector<std::string>& expectedMenu() {
    // Captions are compared byte for byte: the "&" of the shortcut and a trailing space, as in
    // "Respalda Informacion ", belong to them. A top menu has no mark of its own, so
    // "Contabilidad" is followed directly by its first entry, "Pago Documentos".
    static const std::vector<std::string> menu = {
        "Contabilidad",
        "Pago Documentos",
        "Comprobantes Contables",
        "Libros",
        "> Libro Mayor",
        "> Libro Diario / Comprobantes",
        "> Libro Inventarios y Balances",
        "> Libro Mayor a Excel",
        "> Libro de Caja",
        "> Lirbos Anuales",
        "Balances",
        "> Balances",
        "> Balances Comparativos",
        "> Balances mes año pasado a actual",
        "> Balance Estado Resultado Parametrizado",
        "Conciliación Bancaria",
        "&Plan de Cuentas",
        "&Salir del Sistema",
        "Consultas",
        "Saldos",
        "> Saldos Cuentas Mayor",
        "> Movimientos por Centros de Costos",
        "> Costo Anual",
        "Análisis",
        "> Cuenta - Auxiliar",
        "> Auxiliar - Cuenta",
        "> Detalle de Análisis",
        "> Resumen de Análisis",
        "> Total de Análisis",
        "Vencimientos",
        "> Cheques en cartera",
        "> Cheques por pagar",
        "> Documentos por cobrar",
        "> Documentos por pagar",
        "Pago Factura",
        "Auxiliares",
        "Personal",
        "Control",
        "Otros",
        "Proveedores",
        "Clientes",
        "Honorarios",
        "Activo Fijo",
        "&Centros de Costos",
        "Item de Gastos",
        "&Información",
        "Plan de Cuentas",
        "Centros de Costos",
        "Clientes",
        "Proveedores",
        "Honorarios",
        "Control",
        "Activo Fijo",
        "Personal",
        "Otros Auxiliares",
        "Compras",
        "Facturas Compras",
        "Libro de Compras",
        "Centralización de Facturas de Compras",
        "Boletas de Honorarios Recibidas",
        "Libro de Honorarios",
        "Pago Proveedores",
        "Exportar Libro de Compra a MiPyme",
        "Ventas",
        "Facturas Ventas",
        "Ventas Diarias",
        "Centralización Facturas de Ventas",
        "Libro de Ventas",
        "Libro de Ventas Diarias",
        "Pago facturas",
        "&Opciones",
        "Cambio de Mes",
        "Datos de la Empresa",
        "Cierre Anual",
        "Selecciona otro Usuario",
        "Imprime un Cheque",
        "Imprime Hojas Foliadas",
        "Control Folios de Documentos",
        "Verifica la Información",
        "Exporta Información a Planilla Excel",
        "Selecciona otra Empresa",
        "Declaraciones Juradas Compras y Ventas",
        "Declaraciones Juradas 1879",
        "Lee Cartola Banco / Genera Comprobante",
        "Agrupación de Cuentas ",
        "&Herramientas",
        "Parámetros",
        "Usuarios",
        "Bitácora",
        "Importa Información desde otra empresa",
        "Importa instalación anterior",
        "Renumeración de Comprobantes",
        "Define dimensiones en impresora",
        "Define cheques en impresora",
        "Define Facturas en impresora",
        "Cambia Cuentas Contables",
        "Respalda a Disquette (Antiguo)",
        "Respalda Informacion ",
        "Reconstruye Tablas Dañadas",
        "Biblioteca de Comprobantes",
        "Consultas tablas",
        "Gráficos",
        "Filtros",
        "Autores",
        "Ayuda",
        "Autores",
    };
    return menu;
}

// Goes depth first, so a submenu's entries come right after its own caption, each level adding one
// more "> ". Every action is listed, even one without text such as a separator, which would
// therefore show up as a difference from the expected menu.
void walk(const QMenu& menu, const std::string& prefix, std::vector<std::string>& out) {
    for (QAction* action : menu.actions()) {
        out.push_back(prefix + action->text().toStdString());
        if (action->menu())
            walk(*action->menu(), prefix + "> ", out);
    }
}

// Produces the same flat form as expectedMenu(). The prefix starts empty again for each top menu,
// and each action on the bar must carry a menu, since it is dereferenced unchecked.
std::vector<std::string> shownMenu(Tformmcontable& window) {
    std::vector<std::string> shown;
    for (QAction* top : window.menuBar()->actions()) {
        shown.push_back(top->text().toStdString());
        walk(*top->menu(), "", shown);
    }
    return shown;
}

// Lists captions alone, without their menu or a ">" mark. Each action is judged by its own flag: a
// disabled menu is listed once and its entries are still visited, but those left enabled inside it
// are not added.
std::vector<std::string> disabledEntries(Tformmcontable& window) {
    std::vector<std::string> disabled;
    for (QAction* top : window.menuBar()->actions()) {
        if (!top->isEnabled())
            disabled.push_back(top->text().toStdString());
        const QList<QAction*> listed = top->menu()->actions();
        // A copy, so that entries of submenus can be queued behind it without touching the menu
        // itself.
        std::vector<QAction*> actions(listed.begin(), listed.end());
        // Goes by index and reads the size again on each pass because the loop appends to the
        // vector it walks, which could invalidate iterators. Appended entries get their turn too,
        // so submenus at any depth are covered. The result is not in menu order, which is why
        // callers sort it.
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (!actions[i]->isEnabled())
                disabled.push_back(actions[i]->text().toStdString());
            if (actions[i]->menu())
                for (QAction* inner : actions[i]->menu()->actions())
                    actions.push_back(inner);
        }
    }
    return disabled;
}

// Whole lists are compared, so a missing, extra, renamed or moved entry fails, as does one listed
// twice.
TEST_F(MainWindowTest, EveryEntryOfTheMenuIsThereInOrder) {
    auto& main = open();
    EXPECT_EQ(main.windowTitle(), "Sistema de Contabilidad KIVO");
    EXPECT_EQ(shownMenu(main), expectedMenu());
}

// The rules of the user types name entries by command and menus by group: each names exactly
// one place in the table.
TEST(MainMenuTable, EachCommandAndGroupNamesOnePlace) {
    // Multisets rather than sets, because a command or group used twice must be kept twice to be
    // counted below.
    std::multiset<MenuCommand> commands;
    std::multiset<MenuGroup> groups;
    for (const TopMenu& top : mainMenu()) {
        groups.insert(top.group);
        for (const MenuEntry& entry : top.entries) {
            // A submenu is counted by its group and an ordinary entry by its command. Entries with
            // the command None are left out, since more than one may do nothing and they would
            // look like duplicates.
            if (entry.kind == EntryKind::Submenu)
                groups.insert(entry.group);
            else if (entry.command != MenuCommand::None)
                commands.insert(entry.command);
            // Only a submenu may carry a group; on an ordinary entry it would go uncounted above,
            // so it has to be None.
            EXPECT_TRUE(entry.kind == EntryKind::Submenu || entry.group == MenuGroup::None)
                << entry.caption;
        }
    }
    for (MenuCommand command : commands)
        EXPECT_EQ(commands.count(command), 1u) << static_cast<int>(command);
    for (MenuGroup group : groups)
        EXPECT_EQ(groups.count(group), 1u) << static_cast<int>(group);
    // Groups were collected without a filter, so this proves that every top menu and submenu has a
    // real one and can be named by a rule.
    EXPECT_FALSE(groups.contains(MenuGroup::None));
    // The opposite direction: each command or menu that the user rules gate must exist in the
    // table, or the rule would disable nothing.
    const users::MenuItems& gated = users::gatedMenuItems();
    for (MenuCommand command : gated.entries)
        EXPECT_TRUE(commands.contains(command)) << static_cast<int>(command);
    for (MenuGroup group : gated.menus)
        EXPECT_TRUE(groups.contains(group)) << static_cast<int>(group);
}

// With everyWindow set, a supervisor is expected to have no disabled entry at all, so whatever is
// disabled for the other types comes from the type alone.
TEST_F(MainWindowTest, TheUserTypeDisablesItsEntries) {
    services.everyWindow = true;
    struct Case {
        std::string type;
        std::vector<std::string> disabled;
    };
    // Captions stand without their menu, so they must tell entries apart by themselves. "&Plan de
    // Cuentas" below is the entry of Contabilidad; the one in &Información has no "&" and stays
    // enabled.
    const std::vector<std::string> contador = {"Datos de la Empresa",
                                               "Parámetros",
                                               "Usuarios",
                                               "Bitácora",
                                               "Importa Información desde otra empresa",
                                               "Importa instalación anterior",
                                               "Define dimensiones en impresora",
                                               "Define Facturas en impresora",
                                               "Respalda a Disquette (Antiguo)",
                                               "Respalda Informacion ",
                                               "Reconstruye Tablas Dañadas",
                                               "Consultas tablas"};
    // "Vencimientos" and "&Herramientas" are menus. They are listed for themselves, and entries
    // inside them appear only if disabled on their own, as "Renumeración de Comprobantes" is.
    const std::vector<std::string> digitador = {"Pago Documentos",
                                                "&Plan de Cuentas",
                                                "Vencimientos",
                                                "Pago Factura",
                                                "Centralización de Facturas de Compras",
                                                "Pago Proveedores",
                                                "Centralización Facturas de Ventas",
                                                "Cierre Anual",
                                                "Selecciona otro Usuario",
                                                "Verifica la Información",
                                                "&Herramientas",
                                                "Renumeración de Comprobantes"};
    // Takes its list by value, so sorting leaves the original alone. Both sides pass through it
    // because neither is in a fixed order; duplicates still count.
    auto sorted = [](std::vector<std::string> entries) {
        std::sort(entries.begin(), entries.end());
        return entries;
    };
    // The two lists share no caption, so joining them gives 24 entries without a repeat, matching
    // disabledEntries(), which visits each action once.
    std::vector<std::string> both = contador;
    both.insert(both.end(), digitador.begin(), digitador.end());
    // INVITADO stands for a type that is none of the other three: it gets the restrictions of
    // CONTADOR and DIGITADOR together. The type is set before open(), so the rules are already
    // applied when the window is read.
    for (const Case& c : {Case{"SUPERVISOR", {}}, Case{"CONTADOR", contador},
                          Case{"DIGITADOR", digitador}, Case{"INVITADO", both}}) {
        state.userType = c.type;
        auto& main = open();
        EXPECT_EQ(sorted(disabledEntries(main)), sorted(c.disabled)) << c.type;
    }
}

// Changes the type while the window is open. The tools menu was disabled for DIGITADOR and must
// come back for CONTADOR, so applyMenuRules() has to enable entries as well as disable them.
TEST_F(MainWindowTest, ADigitadorLosesTheToolsAndAContadorKeepsSomeOfThem) {
    services.everyWindow = true;
    state.userType = "DIGITADOR";
    auto& main = open();
    EXPECT_FALSE(main.topMenuAction("&Herramientas")->isEnabled());

    state.userType = "CONTADOR";
    main.applyMenuRules();
    EXPECT_TRUE(main.topMenuAction("&Herramientas")->isEnabled());
    EXPECT_TRUE(main.entryAction("&Herramientas", "Renumeración de Comprobantes")->isEnabled());
    EXPECT_TRUE(main.entryAction("&Herramientas", "Cambia Cuentas Contables")->isEnabled());
    EXPECT_FALSE(main.entryAction("&Herramientas", "Parámetros")->isEnabled());
    EXPECT_FALSE(main.entryAction("&Herramientas", "Usuarios")->isEnabled());
}

// Calls runCommand() directly because Qt ignores trigger() on a disabled action. The refusal must
// therefore sit in the command path too: one message naming the type, and nothing run.
TEST_F(MainWindowTest, AGatedEntryIsRefusedAlsoWhereItRuns) {
    services.everyWindow = true;
    state.userType = "DIGITADOR";
    auto& main = open();
    MessageScript boxes;
    main.runCommand(MenuCommand::ChangeAccounts);
    EXPECT_TRUE(services.ran.empty());
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0], "Opción no permitida para el tipo de usuario DIGITADOR");
}

// The setting disables the entry even with everyWindow set and no restriction by user type. It is
// read again on applyMenuRules(), so a change shows without opening a new window.
TEST_F(MainWindowTest, TheVoucherLibraryFollowsTheCompanySetting) {
    services.everyWindow = true;
    parameters.vouchers.libraryBackup = false;
    auto& main = open();
    EXPECT_FALSE(main.entryAction("&Herramientas", "Biblioteca de Comprobantes")->isEnabled());
    parameters.vouchers.libraryBackup = true;
    main.applyMenuRules();
    EXPECT_TRUE(main.entryAction("&Herramientas", "Biblioteca de Comprobantes")->isEnabled());
}

TEST_F(MainWindowTest, EntriesWhoseWindowComesLaterAreDisabledAndSaySo) {
    // everyWindow is left alone here, and one command gets an action. An empty one is enough:
    // having it is what enables "Bitácora", while "Parámetros" has none and stays disabled.
    // "Autores" is enabled without any.
    services.actions[MenuCommand::AuditLog] = [](QWidget*) {
    };
    auto& main = open();
    QAction* ledger = main.entryAction("Contabilidad", "Libro Mayor");
    EXPECT_FALSE(ledger->isEnabled());
    EXPECT_EQ(ledger->toolTip(), QString::fromUtf8("Disponible en una próxima versión"));
    EXPECT_TRUE(main.entryAction("&Herramientas", "Bitácora")->isEnabled());
    EXPECT_FALSE(main.entryAction("&Herramientas", "Parámetros")->isEnabled());
    EXPECT_TRUE(main.entryAction("Autores", "Autores")->isEnabled());
    EXPECT_FALSE(main.otherCompanyButton()->isEnabled());
    EXPECT_EQ(main.otherCompanyButton()->toolTip(),
              QString::fromUtf8("Disponible en una próxima versión"));
}

// These entries are enabled yet have no effect when triggered, including "&Salir del Sistema",
// which leaves the window open.
TEST_F(MainWindowTest, EntriesThatDoNothingDoNothing) {
    services.everyWindow = true;
    auto& main = open();
    MessageScript boxes;
    for (auto [top, caption] : {std::pair{"Contabilidad", "&Salir del Sistema"},
                                std::pair{"&Opciones", "Selecciona otro Usuario"},
                                std::pair{"&Herramientas", "Gráficos"}}) {
        QAction* action = main.entryAction(top, caption);
        ASSERT_NE(action, nullptr) << caption;
        EXPECT_TRUE(action->isEnabled()) << caption;
        action->trigger();
    }
    // Lets anything a trigger may have queued, such as a close, happen before the checks that
    // nothing did.
    processEvents();
    EXPECT_TRUE(services.ran.empty());
    EXPECT_TRUE(boxes.asked.empty());
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(services.audit.empty());
}

// The same caption under two menus leads to two different commands, which is why entryAction() is
// given the top menu as well.
TEST_F(MainWindowTest, AnEntryRunsTheWindowOfItsCommand) {
    services.everyWindow = true;
    auto& main = open();
    main.entryAction("Auxiliares", "Proveedores")->trigger();
    main.entryAction("&Información", "Proveedores")->trigger();
    EXPECT_EQ(services.ran, (std::vector<MenuCommand>{MenuCommand::SuppliersRegister,
                                                      MenuCommand::PrintSuppliers}));
}

// These conditions are tested when the entry is triggered, not when the menu is built: the entries
// stay enabled and answer with a message. "Cuenta - Auxiliar" sits in the submenu "Análisis", yet
// is looked up by its top menu "Consultas".
TEST_F(MainWindowTest, VouchersAndAnalysisQueriesAreRefusedUntilTheyCanWork) {
    services.everyWindow = true;
    parameters.structure.levels = 0;
    services.noAnalysis = true;
    auto& main = open();
    MessageScript boxes;
    main.entryAction("Contabilidad", "Comprobantes Contables")->trigger();
    main.entryAction("Consultas", "Cuenta - Auxiliar")->trigger();
    main.entryAction("Consultas", "Auxiliar - Cuenta")->trigger();
    EXPECT_TRUE(services.ran.empty());
    EXPECT_EQ(boxes.asked, (std::vector<QString>{
                               QString::fromUtf8("Debe definir niveles de Cuentas en Parámetros"),
                               QString::fromUtf8(" Sin Movimientos de Análisis"),
                               QString::fromUtf8(" Sin Movimientos de Análisis")}));

    // The same window is used again without applyMenuRules(), so the new values must be read at
    // the moment of the trigger. Only these two runs are recorded, as the refused ones left no
    // trace.
    parameters.structure.levels = 3;
    services.noAnalysis = false;
    main.entryAction("Contabilidad", "Comprobantes Contables")->trigger();
    main.entryAction("Consultas", "Cuenta - Auxiliar")->trigger();
    EXPECT_EQ(services.ran,
              (std::vector<MenuCommand>{MenuCommand::Vouchers, MenuCommand::AccountThenAuxiliary}));
}

} // namespace
} // namespace tesela::desktop::testing

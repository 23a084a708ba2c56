// The Parameters window offscreen: loading a company into the controls, saving a group from
// the controls, and the rules the controls themselves keep.
#include "common/config/ini_file.h"
#include "store/parameters/company_parameters_load.h"
#include "store/windows/parameters_window.h"
#include "tests/store/parameters/company_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace tesela::store {
namespace {

using testing::CompanyFolder;

// The year matters: a company without a process date of its own gets the legal withholding rate of
// 2024, 13,75.
const db::Date kToday{2024, 3, 15};

// Uses separate folders for the company and the data root, so a test can tell which of the two a
// save wrote to. Neither folder has an ini file until a test or a save writes one, and several
// tests rely on that to prove that nothing was saved.
class ParametersWindow : public ::testing::Test {
protected:
    ParametersWindow() : state(kToday) {
        state.dataRoot = dataRoot.path();
        state.company.folder = company.path();
    }

    // The sink goes in before leeempresa, because loading can already report a bad value. The
    // window works on the caller's parameters by reference, so they must outlive it.
    std::unique_ptr<TFormparametros> openWindow(CompanyParameters& held) {
        auto window = std::make_unique<TFormparametros>(held, state);
        window->setMessageSink([this](const QString& text) { messages << text; });
        window->leeempresa(kToday);
        return window;
    }

    // Finds a control by object name and type, so these names are a contract with the window:
    // renaming a control there breaks the tests here.
    template <typename T> static T* find(TFormparametros& window, const char* name) {
        auto* widget = window.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Asks for the common button base class, so push buttons and tool buttons are both found by
    // name.
    static void click(TFormparametros& window, const char* button) {
        find<QAbstractButton>(window, button)->click();
    }

    CompanyFolder company;
    CompanyFolder dataRoot;
    common::ProgramState state;
    // Filled by loading and updated by saving a group; tests compare it with the controls and the
    // file to see how far an edit has got.
    CompanyParameters held;
    QStringList messages;
};

TEST_F(ParametersWindow, OffersItsTabsWithTheParametersTabFirst) {
    auto window = openWindow(held);
    EXPECT_EQ(window->windowTitle(), "Parámetros");
    auto* pages = find<QTabWidget>(*window, "PageControl1");
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        tabs << pages->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Contabilidad", "Tabla de Bancos", "Cuentas Facturas",
                                 "Parámetros", "Factores", "Estados de Resultados"}));
    // The window opens on the fourth tab, index 3, although Contabilidad stands first in the row.
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "Parámetros");
}

// Writes one value or more for most groups and leaves the document types out, so both loaded
// values and defaults can be seen in the controls.
TEST_F(ParametersWindow, ShowsTheLoadedCompany) {
    company.writeIni("[ESTRUCTURA PLAN DE CUENTAS]\nNiveles=2\nNivel 1=1\nNivel 2=3\n"
                     "Formato Cuenta=0.000\n"
                     "[VALORES]\nValor del I.V.A.=19\nRetencion de Honorarios=13,75\n"
                     "[COMPROBANTES CONTABLES]\nCORRELATIVO MENSUAL=1\nRESPALDA BIBLIOTECA=0\n"
                     "[CUENTAS CONTABLES]\nCLIENTES=1.101\nCENTRALIZA A BANCO=1\n"
                     "[Tabla de Bancos]\nBCH=BANCO DE CHILE\nBCI=BANCO CREDITO\n"
                     "[FACTORES]\nMarzo=1,012\n");
    auto window = openWindow(held);

    EXPECT_EQ(find<QSpinBox>(*window, "nivelescuenta")->value(), 2);
    EXPECT_EQ(find<QLineEdit>(*window, "dnivel2")->text(), "3");
    EXPECT_EQ(find<QLineEdit>(*window, "editrethonorarios")->text(), "13,75");
    // Only the monthly key is in the file; the unique box stays clear without a key of its own.
    EXPECT_TRUE(find<QCheckBox>(*window, "btonmensual")->isChecked());
    EXPECT_FALSE(find<QCheckBox>(*window, "btonunico")->isChecked());
    EXPECT_FALSE(find<QCheckBox>(*window, "editrespaldabiblioteca")->isChecked());
    EXPECT_EQ(find<QLineEdit>(*window, "editclientes")->text(), "1.101");
    EXPECT_TRUE(find<QCheckBox>(*window, "editcentralizaabanco")->isChecked());
    // The factor edits are numbered by month, so Marzo lands in the third.
    EXPECT_EQ(find<QLineEdit>(*window, "editfactor3")->text(), "1,012");
    // The file has no document types, so these are the defaults, one to a line; the same holds for
    // the receipt types below.
    EXPECT_EQ(find<QPlainTextEdit>(*window, "tipodoc")->toPlainText(),
              "FACTURA\nNDEBITO\nNCREDITO\nCHEQUE\nLETRA\nFAR");
    EXPECT_EQ(find<QPlainTextEdit>(*window, "memoboletas")->toPlainText(), "BOLETA\nBOLEXENTA");
    auto* banks = find<QTableWidget>(*window, "gridbancos");
    ASSERT_EQ(banks->rowCount(), 2);
    EXPECT_EQ(banks->horizontalHeaderItem(0)->text(), "Código");
    EXPECT_EQ(banks->horizontalHeaderItem(1)->text(), "Descripción");
    // Rows keep the order of the file and the headings do not count as a row, so row 1 is the
    // second bank.
    EXPECT_EQ(banks->item(1, 0)->text(), "BCI");
    EXPECT_EQ(banks->item(1, 1)->text(), "BANCO CREDITO");
    EXPECT_TRUE(messages.isEmpty());
}

// Saves one group and checks three things: the new structure is written, an unsaved edit in
// another group stays out of the file, and a section the program does not know survives. A second
// window then loads the result.
TEST_F(ParametersWindow, EditsTheStructureSavesItAndLoadsItBack) {
    company.writeIni("[Mio]\nClave=valor\n");
    auto window = openWindow(held);
    find<QSpinBox>(*window, "nivelescuenta")->setValue(3);
    // The digits per level, 1, 2 and 3, become groups of zeros joined by points: "0", "00" and
    // "000" give the mask "0.00.000".
    QTest::keyClicks(find<QLineEdit>(*window, "dnivel1"), "1");
    QTest::keyClicks(find<QLineEdit>(*window, "dnivel2"), "2");
    QTest::keyClicks(find<QLineEdit>(*window, "dnivel3"), "3");
    find<QLineEdit>(*window, "editiva")->setText("99"); // another group: not saved here
    click(*window, "BitBtn13");

    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    EXPECT_EQ(held.accountMask(), "0.00.000");
    const auto ini = company.ini();
    EXPECT_EQ(ini.value("ESTRUCTURA PLAN DE CUENTAS", "Formato Cuenta"), "0.00.000");
    EXPECT_EQ(ini.value("ESTRUCTURA PLAN DE CUENTAS", "Niveles"), "3");
    EXPECT_FALSE(ini.valueExists("VALORES", "Valor del I.V.A."));
    // Saving rewrites the file around the unknown section instead of replacing the file with the
    // known ones.
    EXPECT_EQ(ini.value("Mio", "Clave"), "valor");

    CompanyParameters reloaded;
    auto second = openWindow(reloaded);
    EXPECT_EQ(find<QSpinBox>(*second, "nivelescuenta")->value(), 3);
    EXPECT_EQ(find<QLineEdit>(*second, "dnivel3")->text(), "3");
    // The file holds no VAT rate, so the default 19 is shown; the 99 typed in the first window was
    // never stored.
    EXPECT_EQ(find<QLineEdit>(*second, "editiva")->text(), "19");
    EXPECT_EQ(reloaded.accountMask(), "0.00.000");
}

// Two levels are declared but only the first gets its digits. The refusal must come before both
// the file and the parameters in memory are touched.
TEST_F(ParametersWindow, ARefusedStructureShowsTheMessageAndWritesNothing) {
    auto window = openWindow(held);
    find<QSpinBox>(*window, "nivelescuenta")->setValue(2);
    find<QLineEdit>(*window, "dnivel1")->setText("1");
    click(*window, "BitBtn13");

    EXPECT_EQ(messages, QStringList{"Ingrese dígitos Segundo Nivel de la Cuenta "});
    // Not even an empty file was created.
    EXPECT_FALSE(std::filesystem::exists(company.iniFile()));
    EXPECT_EQ(held.accountLevels(), 0);
}

// Each group saved leaves one entry in the company's log, named by the group; a refused save
// leaves none.
TEST_F(ParametersWindow, EachGroupSavedIsLoggedByItsTitle) {
    auto window = openWindow(held);
    std::vector<std::string> logged;
    window->setAuditSink([&](const std::string& text) { logged.push_back(text); });
    // Two levels with digits for the first only: a refused save, to show that the log stays empty.
    find<QSpinBox>(*window, "nivelescuenta")->setValue(2);
    find<QLineEdit>(*window, "dnivel1")->setText("1");
    click(*window, "BitBtn13");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(logged.empty()) << "refused: nothing saved, nothing logged";
    // Completes the structure so that the saves below can go through.
    find<QLineEdit>(*window, "dnivel2")->setText("2");

    // Pairs each save button with the title expected in its log entry. The button names do not
    // follow the titles, so the pairs have to be kept by hand.
    const std::pair<const char*, const char*> groups[] = {
        {"btonnombre", "Nombre Propietario"},
        {"BitBtn1", "Tipos de Documentos"},
        {"BitBtn4", "Cuentas Contables"},
        {"BitBtn5", "Titulos totales Estado de resultados"},
        {"Button1", "Tipos de Boletas de Ventas"},
        {"BitBtn9", "Tabla de Bancos"},
        {"BitBtn10", "Cuentas Facturas"},
        {"BitBtn13", "Formato Cuenta Contable"},
        {"BitBtn14", "Parametros"},
        {"btonactualiza", "Factores"},
        {"BitBtn6", "Estados de Resultados"},
    };
    for (const auto& [button, group] : groups) {
        // Names the button in a failure, since the check is the same line for all eleven.
        SCOPED_TRACE(button);
        // Emptied each time, so the comparison also catches a button that logs twice or not at
        // all.
        logged.clear();
        click(*window, button);
        EXPECT_EQ(logged, std::vector<std::string>{std::string("Actualiza Parametros ") + group});
    }
    // Still the single message from the refused save: none of the eleven buttons complained.
    EXPECT_EQ(messages.size(), 1) << messages.join("|").toStdString();
}

// The level count decides which digit edits can be seen: at 2 the third and fifth are hidden, and
// at 0 the first stays while the second goes.
TEST_F(ParametersWindow, DigitEditsAreShownUpToTheLevelCount) {
    auto window = openWindow(held);
    auto* levels = find<QSpinBox>(*window, "nivelescuenta");
    // There are five digit edits, and the spin box stops at the same number.
    EXPECT_EQ(levels->maximum(), 5);
    levels->setValue(2);
    EXPECT_FALSE(find<QLineEdit>(*window, "dnivel1")->isHidden());
    EXPECT_FALSE(find<QLineEdit>(*window, "dnivel2")->isHidden());
    EXPECT_TRUE(find<QLineEdit>(*window, "dnivel3")->isHidden());
    EXPECT_TRUE(find<QLineEdit>(*window, "dnivel5")->isHidden());
    levels->setValue(0);
    EXPECT_FALSE(find<QLineEdit>(*window, "dnivel1")->isHidden()); // level 1 always
    EXPECT_TRUE(find<QLineEdit>(*window, "dnivel2")->isHidden());
}

TEST_F(ParametersWindow, TickingOneNumberingModeClearsTheOther) {
    auto window = openWindow(held);
    auto* unique = find<QCheckBox>(*window, "btonunico");
    auto* monthly = find<QCheckBox>(*window, "btonmensual");
    // click() sends the same signals as a user's click, so it exercises the rule that keeps the
    // two boxes apart.
    unique->click();
    EXPECT_TRUE(unique->isChecked());
    monthly->click();
    EXPECT_TRUE(monthly->isChecked());
    EXPECT_FALSE(unique->isChecked());
    click(*window, "BitBtn14");

    EXPECT_TRUE(held.monthlyNumbering());
    // Both keys are written, one as 0 and the other as 1, so the file cannot be left with two
    // numbering modes on.
    EXPECT_EQ(company.ini().value("COMPROBANTES CONTABLES", "CORRELATIVO UNICO"), "0");
    EXPECT_EQ(company.ini().value("COMPROBANTES CONTABLES", "CORRELATIVO MENSUAL"), "1");
}

// The percent sign makes "19 %" unreadable as a number, so the save is refused and no file
// appears; a plain number then goes through.
TEST_F(ParametersWindow, ARateThatIsNoNumberIsRefusedWithItsMessage) {
    auto window = openWindow(held);
    find<QLineEdit>(*window, "editiva")->setText("19 %");
    click(*window, "BitBtn14");
    EXPECT_EQ(messages, QStringList{"Error en Valor del IVA"});
    EXPECT_FALSE(std::filesystem::exists(company.iniFile()));

    // Messages pile up over the test, so the first refusal is cleared before checking that the
    // next save is silent.
    messages.clear();
    // A point works as decimal sign here, and the text is stored as typed, while 19.5 goes into
    // the parameters as a number.
    find<QLineEdit>(*window, "editiva")->setText("19.5");
    click(*window, "BitBtn14");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_DOUBLE_EQ(held.vatRate, 19.5);
    EXPECT_EQ(company.ini().value("VALORES", "Valor del I.V.A."), "19.5");
}

// The company's rate is its choice; the legal rate of the process year is shown beside it
// only when the two differ.
TEST_F(ParametersWindow, ShowsTheLegalWithholdingRateBesideADifferentOne) {
    auto fresh = openWindow(held); // a new company: the legal rate of 2024
    EXPECT_EQ(find<QLineEdit>(*fresh, "editrethonorarios")->text(), "13,75");
    EXPECT_TRUE(find<QLabel>(*fresh, "lbelretlegal")->isHidden());

    // The process year in the file, 2025, counts instead of the 2024 of kToday. The legal rate is
    // then 14,5 while the company keeps 13,75, so the label appears.
    company.writeIni("[Fecha Proceso Contabilidad]\nAño Proceso=2025\nMes Proceso=4\n"
                     "[VALORES]\nRetencion de Honorarios=13,75\n");
    // A second set of parameters, since the first window is still open on held.
    CompanyParameters other;
    auto window = openWindow(other);
    auto* rate = find<QLineEdit>(*window, "editrethonorarios");
    auto* legal = find<QLabel>(*window, "lbelretlegal");
    EXPECT_EQ(rate->text(), "13,75");
    EXPECT_FALSE(legal->isHidden());
    EXPECT_EQ(legal->text(), "Tasa legal 2025: 14,5 %");

    // The rates are compared as numbers, so "14.5" equals 14,5 and the label goes. It follows the
    // text as it changes, with no save in between.
    rate->setText("14.5");
    EXPECT_TRUE(legal->isHidden()) << "the same rate written with a point";
    rate->setText("15");
    EXPECT_FALSE(legal->isHidden());
    click(*window, "BitBtn14");
    // Read back from the disk: the legal rate is only shown and does not replace the 15.
    EXPECT_EQ(common::IniFile::load(company.iniFile())
                  .readString("VALORES", "Retencion de Honorarios", ""),
              "15")
        << "the company's own rate is what is saved";
}

TEST_F(ParametersWindow, LoadingAFileWithABadRateShowsItsMessage) {
    company.writeIni("[VALORES]\nValor del I.L.A.=mucho\n");
    auto window = openWindow(held);
    // The text on loading ends in ", Ver parámetros", which the refusal on saving does not have;
    // the two cases can be told apart.
    EXPECT_EQ(messages, QStringList{"Error en Valor del ILA, Ver parámetros"});
    // The unreadable text is kept in the edit, so the user can see and correct what the file
    // holds.
    EXPECT_EQ(find<QLineEdit>(*window, "editila")->text(), "mucho");
}

// A bank needs both a code and a description. Saving reads the grid from the top and stops at the
// first row lacking one, then shows only what was kept.
TEST_F(ParametersWindow, TheBankGridSavesUpToItsFirstIncompleteRow) {
    auto window = openWindow(held);
    auto* grid = find<QTableWidget>(*window, "gridbancos");
    ASSERT_EQ(grid->rowCount(), 1); // "BANCO" for a company without banks
    // Each press adds one row: 1 + 3 = 4.
    click(*window, "btonsuma");
    click(*window, "btonsuma");
    click(*window, "btonsuma");
    ASSERT_EQ(grid->rowCount(), 4);
    // The third row has no description, so it ends the list, and SANTANDER after it is dropped
    // although it is complete.
    const char* rows[4][2] = {
        {"BCH", "BANCO DE CHILE"}, {"BCI", "BANCO CREDITO"}, {"BES", ""}, {"SAN", "SANTANDER"}};
    // The table takes ownership of the items handed to setItem, so they are not deleted here.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 2; ++column)
            grid->setItem(row, column, new QTableWidgetItem(rows[row][column]));
    click(*window, "BitBtn9");

    // Compares the whole file, which also shows that saving the banks writes no other group.
    EXPECT_EQ(company.iniText(), "[Tabla de Bancos]\nBCH=BANCO DE CHILE\nBCI=BANCO CREDITO\n");
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(held.banks.descriptionOf("BCI"), "BANCO CREDITO");

    // Two presses on a grid of two rows: the first leaves one and the second has no effect.
    click(*window, "btonresta");
    click(*window, "btonresta");
    EXPECT_EQ(grid->rowCount(), 1); // never fewer than one data row
}

TEST_F(ParametersWindow, DocumentTypesAreTypedInUpperCase) {
    auto window = openWindow(held);
    auto* types = find<QPlainTextEdit>(*window, "tipodoc");
    // The default types are already in the memo and would otherwise stand before the typed ones.
    types->clear();
    types->setFocus();
    // Typed in lower case and read back in upper case: the change happens while typing, before the
    // save.
    QTest::keyClicks(types, "factura");
    QTest::keyClick(types, Qt::Key_Return);
    QTest::keyClicks(types, "boleta");
    EXPECT_EQ(types->toPlainText(), "FACTURA\nBOLETA");
    click(*window, "BitBtn1");
    // One type to a line in the memo becomes a single value joined by commas in the file.
    EXPECT_EQ(company.ini().value("PARAMETROS", "TIPOS DE DOCUMENTOS"), "FACTURA,BOLETA");
}

// The bad rate lies outside the group being saved, yet it stops the save of the document types.
// Afterwards both edits are still on screen and the parameters are unchanged.
TEST_F(ParametersWindow, ARefusedSaveKeepsTheEditsToBeCorrected) {
    auto window = openWindow(held);
    auto* types = find<QPlainTextEdit>(*window, "tipodoc");
    types->setPlainText("FACTURA\nGUIA");
    find<QLineEdit>(*window, "editila")->setText("veinte");
    click(*window, "BitBtn1");

    EXPECT_EQ(messages, QStringList{"Error en Valor del ILA"});
    EXPECT_EQ(types->toPlainText(), "FACTURA\nGUIA");
    EXPECT_EQ(find<QLineEdit>(*window, "editila")->text(), "veinte");
    // Compared with freshly made settings: the list with GUIA did not reach the parameters.
    EXPECT_EQ(held.documents, DocumentSettings{});
}

// Two titles are typed where three are shown. After saving, the missing third appears under its
// own key name, just as a later load would present it.
TEST_F(ParametersWindow, SavedTitlesShowAsTheNextLoadWill) {
    auto window = openWindow(held);
    auto* titles = find<QPlainTextEdit>(*window, "Memo1");
    titles->setPlainText("Margen\nResultado\n");
    click(*window, "BitBtn5");
    EXPECT_EQ(titles->toPlainText(), "Margen\nResultado\nTOTAL 5");
    // The second line belongs to TOTAL 4 and the third to TOTAL 5, so the line number and the key
    // number differ by two.
    EXPECT_EQ(company.ini().value("TITULOS ESTADOS DE RESULTADOS", "TOTAL 4"), "Resultado");
    // The "TOTAL 5" on screen is a default filling the gap; it is not written as if the user had
    // typed it.
    EXPECT_FALSE(company.ini().valueExists("TITULOS ESTADOS DE RESULTADOS", "TOTAL 5"));
}

// Follows an account from the picker to the edit, and from there to the parameters and the file,
// which it reaches only when the group is saved.
TEST_F(ParametersWindow, AnAccountPickedFromTheChartGoesIntoItsEdit) {
    auto window = openWindow(held);
    auto* pick = find<QToolButton>(*window, "btonpickclientes");
    EXPECT_FALSE(pick->isEnabled()); // no chart to pick from yet
    // Giving the window a picker is what enables the button; this one answers at once with a fixed
    // account.
    window->setAccountPicker([] { return std::optional<std::string>("1.01.003"); });
    pick->click();
    EXPECT_EQ(find<QLineEdit>(*window, "editclientes")->text(), "1.01.003");
    EXPECT_EQ(held.accounts.customers, ""); // stored only when the group is saved
    click(*window, "BitBtn10");
    EXPECT_EQ(held.accounts.customers, "1.01.003");
    EXPECT_EQ(company.ini().value("CUENTAS CONTABLES", "CLIENTES"), "1.01.003");
}

// The owner's name belongs to the installation, not to a company: it goes to the data root's file
// and the program state, and the company folder stays without a file.
TEST_F(ParametersWindow, TheOwnerNameGoesToTheInstallationFile) {
    auto window = openWindow(held);
    // Connected before the click, since a spy records only the signals sent after it is made.
    QSignalSpy changed(window.get(), &TFormparametros::ownerNameChanged);
    // The blanks at both ends are dropped in the state, the signal and the file alike, while the
    // one between the words stays.
    find<QLineEdit>(*window, "editnombre")->setText("  Estudio Pérez ");
    click(*window, "btonnombre");

    EXPECT_EQ(state.ownerName, "Estudio Pérez");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "Estudio Pérez");
    const auto ini = common::IniFile::load(dataRoot.path() / "parametros.Ini");
    EXPECT_EQ(ini.value("Propietario", "Nombre"), "Estudio Pérez");
    EXPECT_FALSE(std::filesystem::exists(company.iniFile()));
}

TEST_F(ParametersWindow, ShowingItNamesTheModuleAndSaleOnlyHidesIt) {
    auto window = openWindow(held);
    // Changed after the window was made and loaded, so the name found in the edit must have been
    // fetched on showing.
    state.ownerName = "Dueño";
    QSignalSpy activated(window.get(), &TFormparametros::moduleActivated);
    window->show();
    // At least one, not exactly one: showing may announce the module more than once, and only the
    // first signal is read.
    ASSERT_GE(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toString(), "Parametros");
    EXPECT_EQ(find<QLineEdit>(*window, "editnombre")->text(), "Dueño");

    // Leaves an unsaved edit behind, so that a save on closing would show up as a new file.
    find<QLineEdit>(*window, "editiva")->setText("18");
    click(*window, "btonsale");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(std::filesystem::exists(company.iniFile())); // nothing is saved on closing

    window->show();
    // The rate is still the unsaved 18, so leaving with Escape is tested under the same condition.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible()) << "Escape leaves as Sale does";
    EXPECT_FALSE(std::filesystem::exists(company.iniFile()));
}

// Nothing owns it to open over: it opens centred on its screen, whole, and stays where the user
// moves it.
TEST_F(ParametersWindow, OpensCentredOnItsScreen) {
    auto window = openWindow(held);
    window->resize(window->minimumSizeHint()); // the test screen is smaller than any laptop's
    window->show();
    QApplication::processEvents();
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window->frameGeometry()));
    // The frame's centre may be up to 40 pixels off in either direction, so the window need not be
    // centred exactly.
    EXPECT_LE(std::abs(window->frameGeometry().center().x() - area.center().x()), 40);
    EXPECT_LE(std::abs(window->frameGeometry().center().y() - area.center().y()), 40);

    // Moved while hidden, then shown again: the centring applies to the first showing and must not
    // undo the user's position.
    window->hide();
    window->move(area.topLeft());
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->pos(), area.topLeft());
}

// The level chosen in the file is used for the first query and a change of the spin box makes
// another. The source is a lambda that notes the levels asked for and returns one fixed row.
TEST_F(ParametersWindow, TheIncomeStatementTabListsTheAccountsOfTheChosenLevel) {
    company.writeIni(
        "[ESTRUCTURA PLAN DE CUENTAS]\nNiveles=4\n[BALANCES]\nNivel Estado Resultados=2\n");
    auto window = openWindow(held);
    std::vector<int> asked;
    window->setIncomeAccountsSource([&](int level) {
        asked.push_back(level);
        return std::vector<TFormparametros::IncomeAccountRow>{
            {"4.1", "INGRESOS DE EXPLOTACION", "2"}};
    });
    auto* pages = find<QTabWidget>(*window, "PageControl1");
    // Index 5 is the last tab, Estados de Resultados.
    pages->setCurrentIndex(5);
    auto* level = find<QSpinBox>(*window, "editnivel");
    EXPECT_EQ(level->minimum(), 1);
    // One less than the four levels of the structure, so the deepest level cannot be chosen.
    EXPECT_EQ(level->maximum(), 3);
    EXPECT_EQ(level->value(), 2);
    level->setValue(3);
    // One query for the 2 from the file and one for the change to 3; a repeated or missing query
    // would alter this list.
    EXPECT_EQ(asked, (std::vector<int>{2, 3}));
    // Column 1 is the account's name, the second value of the row the source returned.
    EXPECT_EQ(find<QTableWidget>(*window, "gridcuentas")->item(0, 1)->text(),
              "INGRESOS DE EXPLOTACION");
}

// Set TESELA_SCREENSHOT_DIR to keep a picture of each tab.
TEST_F(ParametersWindow, RendersEveryTab) {
    company.writeIni("[ESTRUCTURA PLAN DE CUENTAS]\nNiveles=3\nNivel 1=1\nNivel 2=2\nNivel 3=3\n"
                     "Formato Cuenta=0.00.000\n[Tabla de Bancos]\nBCH=BANCO DE CHILE\n");
    state.ownerName = "Estudio Contable Pérez";
    auto window = openWindow(held);
    window->show();
    auto* pages = find<QTabWidget>(*window, "PageControl1");
    // Empty when the variable is not set: the tabs are then still drawn and checked, but no
    // picture is written.
    const auto folder = qEnvironmentVariable("TESELA_SCREENSHOT_DIR");
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        // Draws the window into a picture without needing it on a real screen; a null one would
        // mean that nothing was drawn.
        const auto picture = window->grab();
        EXPECT_FALSE(picture.isNull());
        if (!folder.isEmpty())
            picture.save(folder + QString("/parametros-%1.png").arg(i));
    }
}

} // namespace
} // namespace tesela::store

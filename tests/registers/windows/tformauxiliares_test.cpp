// The register windows as the main menu reaches them: every "Auxiliares" and "&Información"
// entry of the registers, one kept window per register released on close, the prints of
// Tformauxiliares, Tformccostos and Tformactivofijo, and a new expense item numbered by its
// window.
#include "common/printing/line_printer.h"
#include "platform/db/table.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "platform/ui/db_edit.h"
#include "registers/windows/register_menu_actions.h"
#include "registers/windows/tformactivofijo.h"
#include "registers/windows/tformauxiliares.h"
#include "registers/windows/tformccostos.h"
#include "registers/windows/tformitemgastos.h"
#include "registers/windows/tformnomauxiliares.h"
#include "registers/windows/tformproveedores.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/support/book_fixture.h"

#include <QComboBox>
#include <QPushButton>

namespace tesela::registers {
namespace {

using output::testing::MessageLog;
using output::testing::processEvents;

class RegisterMenuTest : public store::testing::BookTest {
protected:
    RegisterMenuTest()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}),
          windows(RegisterWindowServices{
              &bd, [] { return common::CurrentUser("ANA", "CONTADOR", "1111", {}); }, &printer,
              [] {
                  return std::string("0.00.000");
              }}) {}

    const RegisterMenuEntry& entry(const std::string& menu, const std::string& caption) {
        for (const RegisterMenuEntry& e : entries)
            if (e.menu == menu && e.entry == caption)
                return e;
        throw std::out_of_range(menu + " / " + caption);
    }
    void choose(const std::string& menu, const std::string& caption) {
        entry(menu, caption).action(nullptr);
        processEvents();
    }
    std::vector<std::string> printedTitles() {
        std::vector<std::string> titles;
        for (const report::Job& job : sink.jobs)
            titles.push_back(job.title);
        return titles;
    }
    void addAuxiliary(const std::string& type, const std::string& rut, const std::string& name) {
        db::Table& auxiliaries = bd.Auxiliares();
        auxiliaries.append();
        auxiliaries.field("Tipo").setAsString(type);
        auxiliaries.field("Rut").setAsString(rut);
        auxiliaries.field("Nombre").setAsString(name);
        auxiliaries.post();
    }

    report::JobCollector sink;
    report::ReportPrinter engine;
    common::testing::ScriptedProgress progress;
    common::LinePrinter printer;
    RegisterWindows windows;
    std::vector<RegisterMenuEntry> entries = registerMenuEntries(windows);
};

TEST_F(RegisterMenuTest, TheRegistersAnswerEveryAuxiliaresEntryAndTheirInformationPrints) {
    std::vector<std::string> captions;
    for (const RegisterMenuEntry& e : entries)
        captions.push_back(e.menu + " / " + e.entry);
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "Auxiliares / Personal", "Auxiliares / Control", "Auxiliares / Otros",
                            "Auxiliares / Proveedores", "Auxiliares / Clientes",
                            "Auxiliares / Honorarios", "Auxiliares / Activo Fijo",
                            "Auxiliares / &Centros de Costos", "Auxiliares / Item de Gastos",
                            "&Información / Centros de Costos", "&Información / Clientes",
                            "&Información / Proveedores", "&Información / Honorarios",
                            "&Información / Control", "&Información / Activo Fijo",
                            "&Información / Personal", "&Información / Otros Auxiliares"}));
}

TEST_F(RegisterMenuTest, ARegisterWindowIsKeptWhileOpenAndReleasedWhenClosed) {
    choose("Auxiliares", "Proveedores");
    QPointer<Tformproveedores> first = windows.suppliersWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->windowState() & Qt::WindowMaximized);
    choose("Auxiliares", "Proveedores");
    EXPECT_EQ(windows.suppliersWindow(), first.data());
    first->close();
    processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(first, nullptr);

    choose("Auxiliares", "Control");
    ASSERT_NE(windows.ownAuxiliariesWindow(), nullptr);
    EXPECT_EQ(windows.ownAuxiliariesWindow()->windowTitle(), "CONTROL");
    choose("Auxiliares", "Otros");
    EXPECT_EQ(windows.ownAuxiliariesWindow()->windowTitle(), "OTROS");
}

TEST_F(RegisterMenuTest, InformationPrintsTheAuxiliariesOfItsTypeWithoutAWindow) {
    MessageLog boxes;
    addAuxiliary("PROVEEDORES", "11.111.111-1", "DISTRIBUIDORA NORTE");
    choose("&Información", "Proveedores");
    choose("&Información", "Otros Auxiliares");
    EXPECT_EQ(printedTitles(), std::vector<std::string>{"PROVEEDORES"});
    EXPECT_EQ(boxes.texts(), std::vector<QString>{" Sin Auxiliares de Tipo OTROS"});
    EXPECT_EQ(book.auditTexts().back(), "Imprime  PROVEEDORES");

    choose("&Información", "Centros de Costos");
    EXPECT_EQ(printedTitles().back(), "C E N T R O S   D E   C O S T O S");
}

TEST_F(RegisterMenuTest, TheAuxiliariesWindowOffersEveryTypeAndPrintsTheChosenOne) {
    Tformauxiliares window(bd, printer);
    EXPECT_EQ(window.windowTitle(), "Auxiliares");
    EXPECT_EQ(window.windowScreenReference(), "NominaDeAuxiliares");
    QStringList types;
    for (int i = 0; i < window.typeCombo()->count(); ++i)
        types << window.typeCombo()->itemText(i);
    EXPECT_EQ(types, (QStringList{"CLIENTES", "PROVEEDORES", "HONORARIOS", "PERSONAL", "CONTROL",
                                  "ACTIVOFIJO", "OTROS"}));
    window.typeCombo()->setCurrentText("CLIENTES");
    window.printButton()->click();
    EXPECT_EQ(printedTitles(), std::vector<std::string>{"CLIENTES"}); // the book's customer
}

TEST_F(RegisterMenuTest, TheCostCentreAndFixedAssetWindowsPrintTheirLists) {
    db::Table& register_ = bd.ActivoFijo();
    register_.append();
    register_.field("Codigo").setAsString("AF-01");
    register_.field("Descripcion").setAsString("COMPUTADOR");
    register_.post();
    Tformccostos centres(bd, common::CurrentUser("ANA", "CONTADOR", "1111", {}), printer);
    centres.printButton()->click();
    Tformactivofijo assets(bd, common::CurrentUser("ANA", "CONTADOR", "1111", {}), printer,
                           "0.00.000");
    assets.listingButton()->click();
    EXPECT_EQ(printedTitles(),
              (std::vector<std::string>{"C E N T R O S   D E   C O S T O S",
                                        "Revalorización / Depreciación del Activo Fijo"}));
}

TEST_F(RegisterMenuTest, ANewExpenseItemIsNumberedAfterTheLastOne) {
    choose("Auxiliares", "Item de Gastos");
    Tformitemgastos* window = windows.expenseItemsWindow();
    ASSERT_NE(window, nullptr);
    MessageLog boxes;
    window->ingresa();
    auto* number = window->findChild<ui::DBEdit*>("editnumero");
    auto* item = window->findChild<ui::DBEdit*>("edititem");
    ASSERT_TRUE(number && item);
    EXPECT_EQ(number->text(), "2");
    EXPECT_TRUE(number->isReadOnly());
    item->setText("AGUA");
    item->setModified(true);
    window->acepta();
    EXPECT_TRUE(boxes.asked.empty());
    EXPECT_EQ(std::get<double>(
                  book.valueOf("CONTABILIDAD", "SELECT Numero FROM Itemgasto WHERE Item = 'AGUA'")),
              2);
}

} // namespace
} // namespace tesela::registers

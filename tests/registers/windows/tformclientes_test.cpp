// Every register window enters a row through its own fields: each control is bound to a field
// its table has, a new row is typed and accepted, and the customers' kind and permanence
// combos store their values.
#include "common/printing/line_printer.h"
#include "platform/db/table.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "registers/windows/tformactivofijo.h"
#include "registers/windows/tformccostos.h"
#include "registers/windows/tformclientes.h"
#include "registers/windows/tformhonorarios.h"
#include "registers/windows/tformitemgastos.h"
#include "tests/common/printing/printing_fixture.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/support/book_fixture.h"

#include <functional>
#include <map>

namespace tesela::registers {
namespace {

using output::testing::MessageLog;
using output::testing::processEvents;

// Opens the register windows directly, without the menu, on the test book. The members are
// declared in the order they depend on each other: engine needs sink, and printer needs engine and
// progress.
class RegisterWindowsEntry : public store::testing::BookTest {
protected:
    RegisterWindowsEntry()
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, common::PrinterSettings{}) {}

    common::CurrentUser user() const { return common::CurrentUser("ANA", "CONTADOR", "1111", {}); }

    report::JobCollector sink;
    report::ReportPrinter engine;
    common::testing::ScriptedProgress progress;
    common::LinePrinter printer;
};

// One register window to try: how to build it, what to type and the table that must gain a row.
struct EntryCase {
    const char* title;
    // A common signature for windows whose constructors differ; a case leaves the printer unnamed
    // when its window does not take one.
    std::function<std::unique_ptr<RegisterWindow>(store::TBD&, common::CurrentUser,
                                                  common::LinePrinter&)>
        make;
    // Being a map, it is walked in alphabetical order of the edit names, not in the order written
    // in the case. For CLIENTES, editcomuna is filled before editrut.
    std::map<std::string, QString> typed; // edit object name -> text
    std::string database;
    std::string table;
};

// The same steps run for each case: open the window, start a row, check that its controls are
// enabled, type, accept and compare the row count.
TEST_F(RegisterWindowsEntry, EachWindowEntersARowThroughFieldsItsTableHas) {
    const std::vector<EntryCase> cases = {
        {"CLIENTES",
         [](store::TBD& bd, common::CurrentUser u, common::LinePrinter&) {
             return std::make_unique<Tformclientes>(bd, u);
         },
         {{"editrut", "11111111-1"},
          {"editempresa", "EL PERNO"},
          {"editnombre", "FERRETERIA EL PERNO LTDA."},
          {"editcomuna", "MAIPU"},
          {"editregion", "METROPOLITANA"},
          {"editemail", "ventas@perno.cl"}},
         "VENTAS",
         "tabClientes"},
        {"HONORARIOS",
         [](store::TBD& bd, common::CurrentUser u, common::LinePrinter&) {
             return std::make_unique<Tformhonorarios>(bd, u);
         },
         {{"editrut", "5126663-3"}, {"editnombre", "JUAN SOTO"}, {"editprofesion", "ABOGADO"}},
         "CONTABILIDAD",
         "TabHonorarios"},
        {"ACTIVOFIJO",
         [](store::TBD& bd, common::CurrentUser u, common::LinePrinter& p) {
             // The fixed-asset window also takes the account mask.
             return std::make_unique<Tformactivofijo>(bd, u, p, "0.00.000");
         },
         {{"editcodigo", "AF-01"},
          {"editdescripcion", "CAMIONETA"},
          {"editvalorinicial", "15990000"},
          {"editvidautil", "60"}},
         "CONTABILIDAD",
         "activofijo"},
        {"Centro de Costos",
         [](store::TBD& bd, common::CurrentUser u, common::LinePrinter& p) {
             return std::make_unique<Tformccostos>(bd, u, p);
         },
         {{"editcentrocosto", "VTA"}, {"editdescripcion", "VENTAS"}},
         "CONTABANUAL",
         "cenc2024"},
        {"Item de Gastos",
         [](store::TBD& bd, common::CurrentUser u, common::LinePrinter&) {
             return std::make_unique<Tformitemgastos>(bd, u);
         },
         {{"edititem", "AGUA"}, {"editdescripcion", "AGUA POTABLE"}},
         "CONTABILIDAD",
         "Itemgasto"},
    };
    for (const EntryCase& c : cases) {
        // Names the case in a failure message, since the checks below share the same lines for
        // every window.
        SCOPED_TRACE(c.title);
        auto window = c.make(bd, user(), printer);
        window->show();
        processEvents();
        EXPECT_EQ(window->windowTitle(), c.title);
        MessageLog boxes;
        // The table may already hold rows of the test book, so the check is one more than before
        // rather than a fixed count.
        const std::int64_t before = book.rowCount(c.database, c.table);
        window->ingresa();
        // A control bound to a field the table lacks would stay disabled.
        for (auto* edit : window->findChildren<ui::DBEdit*>())
            EXPECT_TRUE(edit->isEnabled()) << edit->objectName().toStdString();
        for (auto* combo : window->findChildren<ui::DBComboBox*>())
            EXPECT_TRUE(combo->isEnabled()) << combo->objectName().toStdString();
        for (auto* date : window->findChildren<ui::DBDateEdit*>())
            EXPECT_TRUE(date->isEnabled()) << date->objectName().toStdString();
        for (const auto& [name, text] : c.typed) {
            auto* edit = window->findChild<ui::DBEdit*>(QString::fromStdString(name));
            // A misspelt edit name stops the test here, before the null pointer is used.
            ASSERT_NE(edit, nullptr) << name;
            edit->setText(text);
            // QLineEdit's setText clears the modified flag, so it is set by hand before commit()
            // to make the text pass for the user's own typing.
            edit->setModified(true);
            edit->commit();
        }
        window->acepta();
        // The text after << is evaluated only when the check fails, that is, when there is at
        // least one box; front() is therefore not called on an empty list.
        EXPECT_TRUE(boxes.asked.empty()) << boxes.texts().front().toStdString();
        EXPECT_EQ(book.rowCount(c.database, c.table), before + 1);
        // Destroys the window while boxes is still alive. Left to the end of the scope, boxes
        // would go first, being declared later, and the window would close without the log.
        window.reset();
    }
}

// Checks that the two combos put a value in the table rather than the text they show.
TEST_F(RegisterWindowsEntry, ACustomersKindAndPermanenceAreStoredAsTheirValues) {
    Tformclientes window(bd, user());
    window.show();
    MessageLog boxes;
    window.ingresa();
    for (const auto& [name, text] : std::map<QString, QString>{
             {"editrut", "11.111.111-1"}, {"editempresa", "VIP"}, {"editnombre", "CLIENTE VIP"}}) {
        auto* edit = window.findChild<ui::DBEdit*>(name);
        edit->setText(text);
        edit->setModified(true);
    }
    // Qt emits activated only for a choice made by the user, so the test emits it itself. Position
    // 1 of the kind combo ends up as 1 in Var1.
    emit window.kindCombo()->activated(1);
    auto* permanence = window.findChild<ui::DBComboBox*>("cboxpermanencia");
    ASSERT_NE(permanence, nullptr);
    // A new customer starts as "Temporal", before anything is chosen.
    EXPECT_EQ(permanence->currentText(), "Temporal");
    // Here position and stored value differ: choosing position 1 leaves IngresoTemporal at 0.
    emit permanence->activated(1);
    window.acepta();
    EXPECT_TRUE(boxes.asked.empty());
    // Reads the row back from the database, not from the window. The column name is joined into
    // the statement because SQL parameters can stand for values but not for names.
    const auto stored = [&](const char* field) {
        return db::toDebugString(
            book.valueOf("VENTAS", std::string("SELECT ") + field +
                                       " FROM tabClientes WHERE Rut = '11.111.111-1'"));
    };
    EXPECT_EQ(stored("Var1"), "1");
    EXPECT_EQ(stored("IngresoTemporal"), "0");
}

} // namespace
} // namespace tesela::registers

// The personnel, control and other auxiliaries offscreen: one window for the three types, the
// control code that is not a RUT, the guard of an auxiliary in use, and the modal entry the
// analysis lines open on a key they did not find.
#include "platform/db/table.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_edit.h"
#include "registers/windows/tformnomauxiliares.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/support/book_fixture.h"

#include <QLabel>
#include <QTimer>

namespace tesela::registers {
namespace {

using output::testing::MessageLog;
using output::testing::processEvents;

// Drives one window, built over the test book in SetUp, by looking its edits up by object name.
// The helpers build on one another: enter() starts a row, fills it through type() and accepts it,
// and listed() reads the outcome from the table.
class TformnomauxiliaresTest : public store::testing::BookTest {
protected:
    void SetUp() override {
        window = std::make_unique<Tformnomauxiliares>(
            bd, common::CurrentUser("ANA", "CONTADOR", "1111", {}));
        window->show();
        processEvents();
    }
    // Stands in for keystrokes: the text is set by code, so the modified flag is raised by hand
    // before commit(), and editingFinished is emitted because no real focus change takes place. A
    // missing edit ends this helper but not the calling test.
    void type(const char* edit, const QString& text) {
        auto* control = window->findChild<ui::DBEdit*>(edit);
        ASSERT_NE(control, nullptr) << edit;
        control->setText(text);
        control->setModified(true);
        control->commit();
        emit control->editingFinished();
        processEvents();
    }
    void enter(const QString& key, const QString& name) {
        window->ingresa();
        type("editrut", key);
        type("editnombre", name);
        window->acepta();
    }
    // Walks the same table the window works on, so the rows that come back are those its current
    // type lets through, in its current order. The walk leaves the table past its last row.
    std::vector<std::string> listed() {
        std::vector<std::string> rows;
        db::Table& table = bd.Auxiliares();
        for (table.first(); !table.eof(); table.next())
            rows.push_back(table.field("Tipo").asString() + " " + table.field("Rut").asString() +
                           " " + table.field("Nombre").asString());
        return rows;
    }

    std::unique_ptr<Tformnomauxiliares> window;
};

TEST_F(TformnomauxiliaresTest, EachMenuTypeTitlesTheWindowAndSeesOnlyItsAuxiliaries) {
    MessageLog boxes;
    window->showType("CONTROL");
    EXPECT_EQ(window->windowTitle(), "CONTROL");
    EXPECT_EQ(window->keyLabel()->text(), "Código");
    enter("ABC", "CUENTA DE CONTROL");
    EXPECT_TRUE(boxes.asked.empty());

    window->showType("PERSONAL");
    EXPECT_EQ(window->titleLabel()->text(), "PERSONAL");
    EXPECT_EQ(window->keyLabel()->text(), "&Rut");
    // The key that CONTROL took without a message is refused here, because PERSONAL keys must be
    // RUTs.
    enter("ABC", "NO ES UN RUT");
    // On leaving the field and again on "&Acepta".
    EXPECT_EQ(boxes.texts(), (std::vector<QString>{" RUT INVALIDO ", " RUT INVALIDO "}));
    // The refused row is still open, so it is dropped before the next enter() starts another.
    window->cancela();
    enter("7654321-6", "ZAPATA");
    enter("15000000-9", "ARAYA");
    // ARAYA comes first although it was entered second and has the higher RUT, so the order is by
    // name. The shorter RUT is stored with a leading space, 12 characters like the other, hence
    // the two spaces before 7.654.321-6.
    EXPECT_EQ(listed(), (std::vector<std::string>{"PERSONAL 15.000.000-9 ARAYA",
                                                  "PERSONAL  7.654.321-6 ZAPATA"}));
    window->showType("CONTROL");
    EXPECT_EQ(listed(), (std::vector<std::string>{"CONTROL ABC CUENTA DE CONTROL"}));
}

TEST_F(TformnomauxiliaresTest, AnAuxiliaryUsedByAnAnalysisLineIsNotDeleted) {
    window->showType("PERSONAL");
    enter("7654321-6", "ZAPATA");
    db::Table& analysis = bd.Analisis();
    analysis.append();
    analysis.field("Fecha").setAsDate(book.day(5));
    analysis.field("Folio").setAsFloat(3);
    analysis.field("Tipo").setAsString("E");
    analysis.field("Linea").setAsFloat(1);
    analysis.field("TipoAuxiliar").setAsString("PERSONAL");
    // Written with the leading space, as the window stores the key, so that the line and the
    // auxiliary match.
    analysis.field("Auxiliar").setAsString(" 7.654.321-6");
    analysis.post();

    MessageLog boxes;
    // Acts on the current row, which is still the auxiliary just accepted.
    window->elimina();
    EXPECT_EQ(boxes.texts(), std::vector<QString>{" Existe análisis asociado "});
    EXPECT_EQ(boxes.asked.front().kind, ui::MessageKind::Warning);
    EXPECT_EQ(listed().size(), 1u);
}

TEST_F(TformnomauxiliaresTest, TheAnalysisEntryAddsAnAuxiliaryOnItsKeyModally) {
    MessageLog boxes;
    // Queued before enterNew(), which does not return until the window is finished with; the timer
    // then fires inside its event loop, where the entry can be completed.
    QTimer::singleShot(0, window.get(), [this] {
        EXPECT_TRUE(window->isModal());
        EXPECT_EQ(window->stateLabel()->text(), "INGRESANDO");
        type("editnombre", "NUEVO EMPLEADO");
        window->acepta();
    });
    EXPECT_TRUE(window->enterNew("OTROS", "8000001-4"));
    EXPECT_EQ(window->windowTitle(), "OTROS");
    EXPECT_EQ(listed(), (std::vector<std::string>{"OTROS  8.000.001-4 NUEVO EMPLEADO"}));

    // Cancelling must give false and leave the single row of the first entry.
    QTimer::singleShot(0, window.get(), [this] { window->cancela(); });
    EXPECT_FALSE(window->enterNew("OTROS", "11.111.111-1"));
    EXPECT_EQ(listed().size(), 1u);
    EXPECT_TRUE(boxes.asked.empty());
}

} // namespace
} // namespace tesela::registers

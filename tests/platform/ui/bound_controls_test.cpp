// Bound controls: they show the current row, follow scrolls and state, write through the
// data source (auto edit), and refuse what the field refuses.
#include "platform/ui/data_source.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_lookup_combo.h"
#include "platform/ui/db_mask_edit.h"
#include "platform/ui/db_spin_edit.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace tesela::ui {
namespace {

using testing::MessageScript;
using testing::processEvents;

// Adds to the shared fixture a way to type like a user and a second table of lines, whose Cuenta
// points to the accounts.
class ControlsTest : public testing::UiTest {
protected:
    // Types text into an edit as a user would and leaves it with Enter.
    static void type(QLineEdit& edit, const QString& text) {
        // The old text is selected so that the keys replace it instead of adding to it. Return is
        // what sends the text to the field; the keys alone do not.
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Return);
    }

    // Makes a table of two lines, with accounts code(1) and code(2) and an empty Glosa. tables_
    // owns it through a pointer, so the returned reference survives later additions to the vector.
    db::Table& makeLines() {
        tables_.push_back(std::make_unique<db::Table>(session, "CONTABILIDAD", "lineas"));
        auto& lines = *tables_.back();
        lines.createTable(db::TableDef{{{"Linea", db::FieldType::Integer},
                                        {"Cuenta", db::FieldType::String, 12},
                                        {"Glosa", db::FieldType::String, 30}},
                                       {{"Primario", "Linea", true, true}}});
        lines.open();
        for (int i = 1; i <= 2; ++i) {
            lines.append();
            lines.field("Linea").setAsInteger(i);
            lines.field("Cuenta").setAsString(code(i));
            lines.post();
        }
        lines.first();
        return lines;
    }
};

TEST_F(ControlsTest, AnEditShowsTheRowWritesWhatIsTypedAndFollowsScrolls) {
    auto& table = makeAccounts(5);
    DataSource source(&table);
    QWidget window;
    DBEdit name(&window), amount(&window);
    name.setDataSource(&source);
    name.setFieldName(QStringLiteral("Descripcion"));
    amount.setDataSource(&source);
    amount.setFieldName(QStringLiteral("Saldo"));
    window.show();
    processEvents();
    EXPECT_EQ(name.text(), QStringLiteral("Cuenta 1"));
    EXPECT_EQ(amount.text(), QStringLiteral("1.000")); // display text while not focused
    // The test sets no length on the edit: the limit comes from being bound to the field.
    EXPECT_EQ(name.maxLength(), 40);

    // Taking the focus swaps the formatted "1.000" for the bare "1000", so the thousands mark does
    // not get in the way of typing.
    amount.setFocus();
    processEvents();
    EXPECT_EQ(amount.text(), QStringLiteral("1000")); // edit text while focused
    type(name, QStringLiteral("Caja"));
    EXPECT_EQ(table.state(), db::DataSetState::Edit); // auto edit
    EXPECT_EQ(table.field("Descripcion").asString(), "Caja");
    type(amount, QStringLiteral("2500"));
    EXPECT_EQ(table.field("Saldo").asFloat(), 2500.0);
    table.post();
    // Moving away and back shows that the edit reloads from the row: "Cuenta 2" replaces the typed
    // text, and "Caja" then comes from what was posted.
    table.next();
    processEvents();
    EXPECT_EQ(name.text(), QStringLiteral("Cuenta 2"));
    table.prior();
    EXPECT_EQ(name.text(), QStringLiteral("Caja"));

    // A value the field refuses is shown as an error and stays to be corrected.
    MessageScript script;
    // The refusal must leave the two sides apart: the edit keeps "mil" for correction while the
    // field keeps 2500. Escape then brings the field's value back into the edit.
    type(amount, QStringLiteral("mil"));
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].kind, MessageKind::Error);
    EXPECT_EQ(amount.text(), QStringLiteral("mil"));
    EXPECT_EQ(table.field("Saldo").asFloat(), 2500.0);
    QTest::keyClick(&amount, Qt::Key_Escape);
    EXPECT_EQ(amount.text(), QStringLiteral("2500"));
    table.cancel();
}

TEST_F(ControlsTest, ControlsFollowTheSourcesStateAndSwitches) {
    auto& table = makeAccounts(3);
    DataSource source(&table);
    DBEdit name;
    DBCheckBox flag;
    name.setDataSource(&source);
    name.setFieldName(QStringLiteral("Descripcion"));
    flag.setDataSource(&source);
    flag.setFieldName(QStringLiteral("Imputable"));
    EXPECT_TRUE(name.isEnabled());
    EXPECT_FALSE(name.isReadOnly());

    source.setAutoEdit(false);
    // Refreshed by hand, so the check does not depend on setAutoEdit announcing the change.
    name.link().refreshNeeded(false);
    EXPECT_TRUE(name.isReadOnly()) << "without auto edit only an edited row takes text";
    // The table is put in edit directly, not through the control, and the control must still
    // follow the change of state and accept text.
    table.edit();
    EXPECT_FALSE(name.isReadOnly());
    table.cancel();

    // A disabled source blanks its controls although the table is still open on its row; enabling
    // it shows that row again.
    source.setEnabled(false);
    EXPECT_FALSE(name.isEnabled());
    EXPECT_TRUE(name.text().isEmpty());
    EXPECT_FALSE(flag.isEnabled());
    source.setEnabled(true);
    EXPECT_EQ(name.text(), QStringLiteral("Cuenta 1"));
    // Closing the table has the same effect on the control as disabling the source, and opening it
    // again needs no new binding.
    table.close();
    EXPECT_FALSE(name.isEnabled());
    EXPECT_TRUE(name.text().isEmpty());
    table.open();
    EXPECT_TRUE(name.isEnabled());
    // An unknown field name disables the control instead of throwing.
    name.setFieldName(QStringLiteral("NoExiste"));
    EXPECT_FALSE(name.isEnabled());
}

TEST_F(ControlsTest, PendingTextIsWrittenWhenTheSourceAsksBeforeAPost) {
    auto& table = makeAccounts(2);
    DataSource source(&table);
    QWidget window;
    DBEdit name(&window);
    name.setDataSource(&source);
    name.setFieldName(QStringLiteral("Descripcion"));
    window.show();
    table.edit();
    name.setFocus();
    name.selectAll();
    QTest::keyClicks(&name, "Bancos");
    // Without Return or a change of focus the typed text is only in the edit, so a post at this
    // point would store the old "Cuenta 1".
    EXPECT_EQ(table.field("Descripcion").asString(), "Cuenta 1");
    source.updateRecord(); // a window's "&Acepta" reached by its shortcut, focus not moved
    table.post();
    // The row is looked up again by its key, so the value checked is the one posted and not the
    // text left in the edit.
    ASSERT_TRUE(table.findKey({db::Value{code(1)}}));
    EXPECT_EQ(table.field("Descripcion").asString(), "Bancos");
}

TEST_F(ControlsTest, AMaskedEditStoresWithOrWithoutLiteralsAndRefusesHalfValues) {
    auto& table = makeAccounts(1);
    DataSource source(&table);
    QWidget window;
    DBMaskEdit account(&window);
    account.setDataSource(&source);
    account.setFieldName(QStringLiteral("Cuenta"));
    // The mask has three parts split by ";": the pattern, whether literals are stored (1) or not
    // (0), and the character shown for an empty place. A "0" in the pattern becomes "9", the sign
    // of a required digit in a Qt input mask.
    account.setEditMask(QStringLiteral("0.00.000;1;_"));
    window.show();
    EXPECT_EQ(account.inputMask(), QStringLiteral("9.99.999;_"));
    type(account, QStringLiteral("110001"));
    EXPECT_EQ(table.field("Cuenta").asString(), "1.10.001");
    // Only the middle part changes, so the same kind of entry now reaches the field without its
    // points: "210002" instead of "2.10.002".
    account.setEditMask(QStringLiteral("0.00.000;0;_"));
    type(account, QStringLiteral("210002"));
    EXPECT_EQ(table.field("Cuenta").asString(), "210002");
    {
        MessageScript script;
        // Two digits out of six leave the mask incomplete: one message is shown and the field
        // keeps the last full value.
        type(account, QStringLiteral("31"));
        ASSERT_EQ(script.asked.size(), 1u);
        EXPECT_EQ(script.asked[0].text, incompleteMaskMessage());
        EXPECT_EQ(table.field("Cuenta").asString(), "210002");
    }
    // The field's own mask applies to a plain bound edit.
    table.fieldProps("Cuenta").editMask = "0-0;1;_";
    DBEdit plain(&window);
    plain.setDataSource(&source);
    plain.setFieldName(QStringLiteral("Cuenta"));
    // This edit was given no mask of its own; it takes the one set on the field before binding,
    // translated in the same way.
    EXPECT_EQ(plain.inputMask(), QStringLiteral("9-9;_"));
    table.cancel();
}

TEST_F(ControlsTest, CheckBoxesWriteLogicalAndTextFields) {
    auto& table = makeAccounts(2);
    DataSource source(&table);
    DBCheckBox logical, text;
    logical.setDataSource(&source);
    logical.setFieldName(QStringLiteral("Imputable"));
    text.setDataSource(&source);
    text.setFieldName(QStringLiteral("Tipo"));
    // The first value is stored for a checked box and the second for an unchecked one.
    text.setValues(QStringLiteral("S"), QStringLiteral("N"));
    EXPECT_TRUE(logical.isChecked()); // row 1: 1 % 2
    EXPECT_FALSE(text.isChecked());   // "A" is neither: unchecked
    // A click writes to the field at once and needs no earlier edit() on the table.
    logical.click();
    text.click();
    EXPECT_FALSE(table.field("Imputable").asBoolean());
    EXPECT_EQ(table.field("Tipo").asString(), "S");
    text.click();
    EXPECT_EQ(table.field("Tipo").asString(), "N");
    table.post();
    table.next();
    // Row 2 starts unchecked, as 2 % 2 is 0. Row 1 was checked before the click, so finding it
    // unchecked on return shows that the posted value was read.
    EXPECT_FALSE(logical.isChecked());
    table.prior();
    EXPECT_FALSE(logical.isChecked());
}

TEST_F(ControlsTest, CombosWriteTheValueOfTheChoiceAndLookupsTheKey) {
    auto& accounts = makeAccounts(3);
    auto& lines = makeLines();
    DataSource source(&lines), list(&accounts);
    DBComboBox kind;
    // The first list is what the user sees and the second what the field stores, matched by
    // position: "EGRESO" is stored as "E".
    kind.setChoices({"INGRESO", "EGRESO", "TRASPASO"}, {"I", "E", "T"});
    kind.setDataSource(&source);
    kind.setFieldName(QStringLiteral("Glosa"));
    // Glosa is empty on a new line and matches none of the values, so nothing is selected.
    EXPECT_EQ(kind.currentIndex(), -1);
    // Emitting activated stands for a choice made by the user, and that is what writes to the
    // field.
    kind.activated(1);
    EXPECT_EQ(lines.field("Glosa").asString(), "E");
    // An index set by code is not a choice and is not written: the refresh reads "E" from the
    // field and puts "EGRESO" back.
    kind.setCurrentIndex(0);
    kind.link().refreshNeeded(false);
    EXPECT_EQ(kind.currentText(), QStringLiteral("EGRESO"));

    DBLookupCombo account;
    account.setDataSource(&source);
    account.setFieldName(QStringLiteral("Cuenta"));
    // The second argument names the key that is stored, the third the fields joined with " - " in
    // the text of each entry.
    account.setListSource(&list, QStringLiteral("Cuenta"), QStringLiteral("Cuenta;Descripcion"));
    processEvents();
    ASSERT_EQ(account.count(), 3);
    EXPECT_EQ(account.itemText(2), QStringLiteral("C000003 - Cuenta 3"));
    EXPECT_EQ(account.currentIndex(), 0);
    // Entry 2 is the third account, so its key code(3) goes into the line, while the accounts
    // table must stay on its own row.
    account.activated(2);
    EXPECT_EQ(lines.field("Cuenta").asString(), code(3));
    EXPECT_EQ(accounts.field("Cuenta").asString(), code(1)) << "reading the list moved it";
    lines.post();
    lines.next();
    EXPECT_EQ(account.currentIndex(), 1);
    // A new account in the list shows once the list changes.
    accounts.append();
    // "A000000" sorts before the "C" codes and becomes entry 0, which pushes code(2) from 1 to 2.
    // The selection must follow the key and not stay at the old position.
    accounts.field("Cuenta").setAsString("A000000");
    accounts.field("Descripcion").setAsString("Activo");
    accounts.post();
    processEvents();
    EXPECT_EQ(account.count(), 4);
    EXPECT_EQ(account.currentIndex(), 2);
}

TEST_F(ControlsTest, DateEditsShowEmptyDatesBlankAndWriteTheChosenDay) {
    auto& table = makeAccounts(2);
    DataSource source(&table);
    QWidget window;
    DBDateEdit date(&window);
    date.setDataSource(&source);
    date.setFieldName(QStringLiteral("Fecha"));
    window.show();
    EXPECT_EQ(date.displayFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(date.calendarPopup());
    EXPECT_EQ(date.shownDate(), QDate(2024, 1, 1));
    // Stands for picking a day in the calendar; the result tells whether the date was taken, and
    // the field then reads it day first.
    ASSERT_TRUE(date.chooseDate(QDate(2024, 3, 5)));
    EXPECT_EQ(table.field("Fecha").asString(), "05/03/2024");
    date.setFocus();
    // Delete blanks the control and Return writes that to the field, as null rather than as some
    // default day.
    QTest::keyClick(&date, Qt::Key_Delete);
    QTest::keyClick(&date, Qt::Key_Return);
    EXPECT_TRUE(table.field("Fecha").isNull());
    // A QDateEdit has no empty date of its own, so shownDate() is what tells a null field from a
    // real day.
    EXPECT_TRUE(date.shownDate().isNull());
    EXPECT_EQ(date.text().trimmed(), QString());
    table.post();
    table.next();
    // The blank look must not stay on the control when it moves to a row that has a date.
    EXPECT_EQ(date.shownDate(), QDate(2024, 1, 1));
}

TEST_F(ControlsTest, SpinEditsWriteWholeNumbers) {
    auto& table = makeAccounts(2);
    DataSource source(&table);
    DBSpinEdit level;
    level.setDataSource(&source);
    level.setFieldName(QStringLiteral("Nivel"));
    EXPECT_EQ(level.value(), 1);
    // A step counts as typing: it puts the table in edit and writes the new number straight away,
    // 1 + 1 = 2.
    level.stepUp();
    EXPECT_EQ(table.field("Nivel").asInteger(), 2);
    EXPECT_EQ(table.state(), db::DataSetState::Edit);
    table.post();
    table.next();
    EXPECT_EQ(level.value(), 2);
}

TEST_F(ControlsTest, TheSourceTellsStateRowsAndFieldsAndForgetsADestroyedDataset) {
    // Held by a pointer because the test destroys the table while the source is still alive.
    auto table = std::make_unique<db::Table>(session, "CONTABILIDAD", "ctas2024");
    table->createTable(testing::accountsDef());
    table->open();
    DataSource source(table.get());
    // The spies are attached after open(), so only what the append, the assignment and the post
    // cause is counted.
    QSignalSpy states(&source, &DataSource::stateChanged);
    QSignalSpy rows(&source, &DataSource::currentChanged);
    QSignalSpy fields(&source, &DataSource::fieldChanged);
    table->append();
    table->field("Cuenta").setAsString("X");
    table->post();
    // Append enters insertion and post leaves it, which makes at least two changes of state; one
    // field is assigned, so exactly one field signal is due.
    EXPECT_GE(states.count(), 2);
    EXPECT_EQ(fields.count(), 1);
    EXPECT_GE(rows.count(), 1);
    EXPECT_TRUE(source.isActive());
    // The source does not own the table and must drop its pointer when the table goes, or
    // dataSet() would return a dangling one.
    table.reset();
    EXPECT_EQ(source.dataSet(), nullptr);
    EXPECT_FALSE(source.isActive());
}

} // namespace
} // namespace tesela::ui

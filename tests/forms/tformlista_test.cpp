/*
 * Tests the pick list, which shows the rows of a named kind or of a caller's table and hands back
 * the key of the chosen row. Most tests call listKind(), adjust the order or filter, and read the
 * rows back through the listed data set. Setting a filter text is followed by search(), while
 * changing the order lists again by itself. Tests that run choose() queue the user's action
 * beforehand, because the call doesn't return until the dialog is closed.
 */
#include "forms/tformlista.h"
#include "forms_fixture.h"
#include "platform/ui/data_grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace tesela::forms::testing {
namespace {

class TformlistaTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        auto& suppliers = makeTable(store::TableId::tabProveedores);
        addRow(suppliers, {{"Rut", "96.512.340-K"},
                           {"Empresa", "Distribuidora O'Higgins"},
                           {"Nombre", "Distribuidora O'Higgins Ltda."}});
        addRow(suppliers, {{"Rut", "76.111.222-3"},
                           {"Empresa", "Aceros del Sur"},
                           {"Nombre", "Aceros del Sur S.A."}});
        // Empresa and Nombre differ here on purpose: "Muñoz" stands only in Empresa, so a search
        // for it shows that this field is looked at.
        addRow(
            suppliers,
            {{"Rut", "77.333.444-5"}, {"Empresa", "Ñandú Muñoz"}, {"Nombre", "Comercial Ñandú"}});
        auto& customers = makeTable(store::TableId::tabClientes);
        addRow(customers, {{"Rut", "76.543.210-3"},
                           {"Empresa", "Tienda Centro"},
                           {"Nombre", "Tienda Centro SpA"},
                           {"Var1", "1"}});
        auto& fees = makeTable(store::TableId::TabHonorarios);
        // Rosa is added before Juan, so a list starting with Juan must have been sorted and not
        // merely read in insertion order.
        addRow(fees, {{"Rut", "9.876.543-3"}, {"Nombre", "Rosa Pérez"}});
        addRow(fees, {{"Rut", "5.555.555-5"}, {"Nombre", "Juan Soto"}});
        auto& auxiliaries = makeTable(store::TableId::TabAuxiliares);
        addRow(auxiliaries, {{"Tipo", "PERSONAL"}, {"Rut", "2-7"}, {"Nombre", "Zoila Díaz"}});
        addRow(auxiliaries, {{"Tipo", "PERSONAL"}, {"Rut", "1-9"}, {"Nombre", "Mario Vera"}});
        addRow(auxiliaries, {{"Tipo", "CONTROL"}, {"Rut", "ABC"}, {"Nombre", "Caja chica"}});
        // Shares its type name with the supplier kind. That kind must still list the three rows of
        // the supplier table, not this one.
        addRow(auxiliaries, {{"Tipo", "PROVEEDORES"}, {"Rut", "96.512.340-K"}, {"Nombre", "X"}});
    }

    // The column of the list, top to bottom.
    static std::vector<std::string> listed(Tformlista& list, const std::string& field) {
        std::vector<std::string> values;
        auto* data = list.listedDataSet();
        // No data set and a closed one both give an empty result, just like a list without rows.
        if (!data || !data->active())
            return values;
        for (data->first(); !data->eof(); data->next())
            values.push_back(data->field(field).asString());
        // Reading moves the cursor that also marks the chosen row. It ends on the first row, so a
        // test wanting another row must move there after calling this.
        data->first();
        return values;
    }

    static QStringList columnTitles(Tformlista& list) {
        QStringList titles;
        // These are field names in column order, not the captions a user sees.
        for (const auto& column : list.list()->dataModel().columns())
            titles << QString::fromStdString(column.field);
        return titles;
    }
};

TEST_F(TformlistaTest, AFilterWithAQuoteIsAValueToLookForNotPartOfTheQuery) {
    Tformlista list(session);
    ASSERT_TRUE(list.listKind("PROVEEDORES"));
    EXPECT_EQ(listed(list, "rut").size(), 3u);

    list.setFilterText("o'higgins");
    list.search();
    EXPECT_EQ(listed(list, "rut"), std::vector<std::string>{"96.512.340-K"});

    // As wildcards "%" and "_" would match all three suppliers; as plain text they occur in none,
    // so the list has to be empty.
    for (const char* hostile : {"' OR '1'='1", "%", "_", "x'); DROP TABLE tabProveedores; --"}) {
        list.setFilterText(hostile);
        list.search();
        EXPECT_TRUE(listed(list, "rut").empty()) << hostile;
    }
    list.setFilterText("");
    list.search();
    EXPECT_EQ(listed(list, "rut").size(), 3u) << "the register is untouched";
}

TEST_F(TformlistaTest, TheFilterIgnoresTheCaseOfSpanishLetters) {
    Tformlista list(session);
    list.listKind("PROVEEDORES");
    list.setFilterText("ñandú muñ");
    list.search();
    EXPECT_EQ(listed(list, "rut"), std::vector<std::string>{"77.333.444-5"});
}

TEST_F(TformlistaTest, TheOrderChoosesTheSortAndTheColumns) {
    Tformlista list(session);
    list.listKind("PROVEEDORES");
    EXPECT_TRUE(list.nameOrderButton()->isChecked());
    EXPECT_EQ(columnTitles(list), (QStringList{"Nombre", "Rut"}));
    // By Nombre the rows run Aceros, Comercial, Distribuidora, which is also ascending Rut order.
    // The column titles are what tell the two orders apart here.
    EXPECT_EQ(listed(list, "rut"),
              (std::vector<std::string>{"76.111.222-3", "77.333.444-5", "96.512.340-K"}));

    list.rutOrderButton()->click();
    EXPECT_EQ(list.order(), PickListOrder::Rut);
    EXPECT_EQ(columnTitles(list), (QStringList{"Rut", "Nombre"}));
    EXPECT_EQ(listed(list, "rut"),
              (std::vector<std::string>{"76.111.222-3", "77.333.444-5", "96.512.340-K"}));

    list.listKind("CLIENTES");
    // The order was Rut a moment ago, so name-first columns show that listKind() goes back to name
    // order. Var1 stays in the middle either way.
    EXPECT_EQ(columnTitles(list), (QStringList{"Nombre", "Var1", "Rut"}));
    list.setOrder(PickListOrder::Rut);
    EXPECT_EQ(columnTitles(list), (QStringList{"Rut", "Var1", "Nombre"}));
}

TEST_F(TformlistaTest, FeeEarnersAreFilteredByName) {
    Tformlista list(session);
    list.listKind("HONORARIOS");
    EXPECT_EQ(listed(list, "nombre"), (std::vector<std::string>{"Juan Soto", "Rosa Pérez"}));
    // Upper case, accent included, has to find "Pérez".
    list.setFilterText("PÉREZ");
    list.search();
    EXPECT_EQ(listed(list, "rut"), std::vector<std::string>{"9.876.543-3"});
}

TEST_F(TformlistaTest, AuxiliariesOfOneTypeComeByTheirIndex) {
    Tformlista list(session);
    ASSERT_TRUE(list.listKind("PERSONAL"));
    EXPECT_FALSE(list.orderPanel()->isHidden());
    EXPECT_EQ(listed(list, "Nombre"), (std::vector<std::string>{"Mario Vera", "Zoila Díaz"}));
    list.setOrder(PickListOrder::Rut);
    EXPECT_EQ(listed(list, "Rut"), (std::vector<std::string>{"1-9", "2-7"}));
    // The text is matched against the name even while the list is ordered by Rut.
    list.setFilterText("zoi");
    list.search();
    EXPECT_EQ(listed(list, "Rut"), std::vector<std::string>{"2-7"});

    list.listKind("CONTROL");
    // "Caja chica" doesn't contain "zoi", so seeing this row means that a new kind drops the
    // previous filter.
    EXPECT_EQ(listed(list, "Rut"), std::vector<std::string>{"ABC"});
    EXPECT_FALSE(list.listKind("BANCOS"));
}

TEST_F(TformlistaTest, AcceptGivesTheKeyAndTheFieldsOfTheChosenRow) {
    Tformlista list(session);
    list.listKind("PROVEEDORES");
    // In name order the last supplier is Distribuidora O'Higgins, whose Rut is expected below.
    list.listedDataSet()->last();
    // choose() blocks in its own event loop, so the click is queued first and fires once that loop
    // runs.
    QTimer::singleShot(0, &list, [&list] { list.acceptButton()->click(); });
    const auto chosen = list.choose();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, "96.512.340-K");
    // The chosen values stay readable although the data set has already been let go.
    EXPECT_EQ(list.chosenValue("Nombre"), "Distribuidora O'Higgins Ltda.");
    EXPECT_EQ(list.listedDataSet(), nullptr) << "nothing is held open between two uses";

    // The kind must be listed again, since the finished choice left no data set behind.
    list.listKind("PROVEEDORES");
    QTimer::singleShot(0, &list, [&list] { list.cancelButton()->click(); });
    EXPECT_FALSE(list.choose());
}

TEST_F(TformlistaTest, EnterOnTheListPicksTheRow) {
    Tformlista list(session);
    list.listKind("HONORARIOS");
    QTimer::singleShot(0, &list, [&list] {
        // A failure here leaves only the lambda; the timer below then ends the dialog.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        list.list()->setFocus();
        QTest::keyClick(list.list(), Qt::Key_Return);
    });
    // Without this limit a pick list that ignored Enter would block the run for good. The list is
    // the timer's context object, so a timer still pending when the list is destroyed never fires.
    QTimer::singleShot(5000, &list, [&list] {
        if (list.isVisible()) {
            ADD_FAILURE() << "Enter did not close the pick list";
            list.reject();
        }
    });
    // Nothing moved the cursor, so Enter takes the first row by name, Juan Soto.
    EXPECT_EQ(list.choose(), std::optional<std::string>("5.555.555-5"));
}

TEST_F(TformlistaTest, ACallersDatasetIsListedAsItStandsWithoutOrderNorFilter) {
    auto& assets = makeTable(store::TableId::activofijo);
    addRow(assets, {{"Codigo", "AF-1"}, {"Descripcion", "Camioneta"}});
    addRow(assets, {{"Codigo", "AF-2"}, {"Descripcion", "Computador"}});
    Tformlista list(session);
    // Listing a kind first brings up the order panel, so the checks below show that listDataSet()
    // hides it again.
    list.listKind("PERSONAL");
    list.listDataSet(assets, "ACTIVO FIJO", "Codigo;Descripcion", "Codigo");
    EXPECT_EQ(list.windowTitle(), "ACTIVO FIJO");
    EXPECT_TRUE(list.orderPanel()->isHidden());
    EXPECT_TRUE(list.filterPanel()->isHidden());
    EXPECT_EQ(columnTitles(list), (QStringList{"Codigo", "Descripcion"}));
    // The list works on the caller's own table, so moving that cursor changes which row is chosen.
    assets.last();
    list.acepta();
    EXPECT_EQ(list.chosenKey(), std::optional<std::string>("AF-2"));
    // The field is found although its case differs from "Descripcion".
    EXPECT_EQ(list.chosenValue("descripcion"), "Computador");
}

TEST_F(TformlistaTest, InsertWaitsForAnActionAndListsAgainAfterIt) {
    Tformlista list(session);
    list.listKind("HONORARIOS");
    EXPECT_FALSE(list.insertButton()->isEnabled());
    list.setInsertAction([this] {
        // The action writes through a second table object on the same session, so the new row
        // shows up only if the list reads the table again after the action.
        db::Table fees(session, "CONTABILIDAD", "TabHonorarios");
        fees.open();
        addRow(fees, {{"Rut", "1-9"}, {"Nombre", "Ana Ruiz"}});
    });
    ASSERT_TRUE(list.insertButton()->isEnabled());
    list.insertButton()->click();
    EXPECT_EQ(listed(list, "nombre"),
              (std::vector<std::string>{"Ana Ruiz", "Juan Soto", "Rosa Pérez"}));
}

} // namespace
} // namespace tesela::forms::testing

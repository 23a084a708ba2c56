// The grid model over a dataset: lazy rows, the current row in both directions, edits,
// deletes, the row painter and sorting.
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/dataset_walk.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QSignalSpy>

namespace tesela::ui {
namespace {

using testing::MessageScript;
using testing::MoveCounter;
using testing::processEvents;

// Puts a DataSetTableModel straight over a table, with no view, and checks that rows, current row
// and dataset position agree after reads, moves, edits, deletes and sorting. The model both moves
// the dataset and follows it, so the tests act from either side. A step to a neighbouring record
// shows at once; after a search, a delete or a sort the tests run events before they ask for the
// current row.
class ModelTest : public testing::UiTest {
protected:
    QString cell(DataSetTableModel& model, int row, int column, int role = Qt::DisplayRole) {
        return model.data(model.index(row, column), role).toString();
    }
};

TEST_F(ModelTest, OpensOverManyRowsReadingOnlyTheFirstPage) {
    auto& table = makeAccounts(100000);
    // Created before the model is attached, so the moves spent on opening count too. The total is
    // cumulative: the limit of 600 further down includes the moves for the first page.
    MoveCounter counter(table);
    DataSetTableModel model;
    model.setColumns(columnsFor("Cuenta;Descripcion;Saldo"));
    model.setDataSet(&table);
    EXPECT_EQ(model.rowCount(), 100000);
    for (int row = 0; row < 30; ++row)
        EXPECT_EQ(cell(model, row, 0), QString::fromStdString(code(row + 1)));
    EXPECT_EQ(cell(model, 2, 2), QStringLiteral("3.000")); // the field's display text
    EXPECT_LT(counter.moves, 200) << "opening walked the table";
    // The last rows are read backwards from the end, not by walking the whole table.
    EXPECT_EQ(cell(model, 99999, 0).toStdString(), code(100000));
    EXPECT_EQ(cell(model, 99950, 0).toStdString(), code(99951));
    EXPECT_LT(counter.moves, 600) << "the end was reached by walking the table";
    // Reading far rows must leave the dataset on its own record, or a mere repaint would change
    // what other controls on it show.
    EXPECT_EQ(model.currentRow(), 0);
    EXPECT_EQ(table.field("Cuenta").asString(), code(1)) << "reading moved the dataset";
}

TEST_F(ModelTest, RowsInTheMiddleAndAtTheEndAreTheRowsOfADirectWalk) {
    auto& table = makeAccounts(5000);
    DataSetTableModel model;
    model.setPageOptions({32, 4, 128}); // small pages: many loads, evictions and anchors
    model.setColumns(columnsFor("Cuenta;Nivel"));
    model.setDataSet(&table);
    // The dataset's own walk gives the expected list. The first() after it puts the dataset back
    // on code(1), which the last check needs.
    std::vector<std::string> walked;
    for (table.first(); !table.eof(); table.next())
        walked.push_back(table.field("Cuenta").asString());
    table.first();
    ASSERT_EQ(model.rowCount(), static_cast<int>(walked.size()));
    // The order jumps about on purpose, so rows are reached from both directions, and 2499 is read
    // long after its neighbour 2500.
    for (int row : {2500, 4999, 17, 4990, 3001, 2499, 0, 1234, 4000, 4001})
        EXPECT_EQ(cell(model, row, 0).toStdString(), walked[static_cast<std::size_t>(row)])
            << "row " << row;
    EXPECT_EQ(table.field("Cuenta").asString(), code(1));
}

TEST_F(ModelTest, SelectingARowMovesTheDatasetAndMovingTheDatasetSelectsTheRow) {
    auto& table = makeAccounts(3000);
    DataSetTableModel model;
    model.setColumns(columnsFor("Cuenta"));
    model.setDataSet(&table);
    QSignalSpy moved(&model, &DataSetTableModel::currentRowChanged);
    cell(model, 40, 0);
    ASSERT_TRUE(model.moveToRow(40));
    EXPECT_EQ(table.field("Cuenta").asString(), code(41));
    EXPECT_EQ(model.currentRow(), 40);

    // Both next() and last() are followed at once, with no events run.
    table.next();
    EXPECT_EQ(model.currentRow(), 41);
    table.last();
    EXPECT_EQ(model.currentRow(), 2999);
    // A search lands far from any row read so far: the row is found once the event is over.
    ASSERT_TRUE(table.findKey({db::Value{code(1777)}}));
    processEvents();
    EXPECT_EQ(model.currentRow(), 1776);
    EXPECT_EQ(table.field("Cuenta").asString(), code(1777)) << "finding the row moved the dataset";
    EXPECT_EQ(cell(model, 1776, 0).toStdString(), code(1777));
    EXPECT_GE(moved.count(), 4);
}

TEST_F(ModelTest, ACellEditWritesTheFieldAndLeavingTheRowPostsIt) {
    auto& table = makeAccounts(10);
    DataSetTableModel model;
    model.setColumns(columnsFor("Cuenta;Descripcion;Saldo;Imputable"));
    model.setDataSet(&table);
    // setData on another row first moves the dataset there: row 3 is code(4). The record goes into
    // Edit and stays unposted, so the second cell below adds to the same edit.
    ASSERT_TRUE(model.setData(model.index(3, 1), QStringLiteral("Caja chica")));
    EXPECT_EQ(table.state(), db::DataSetState::Edit);
    EXPECT_EQ(table.field("Cuenta").asString(), code(4));
    EXPECT_EQ(cell(model, 3, 1), QStringLiteral("Caja chica")); // the edit buffer shows
    EXPECT_EQ(model.headerData(3, Qt::Vertical).toString(), QStringLiteral("I"));
    ASSERT_TRUE(model.setData(model.index(3, 2), QStringLiteral("1.500")));
    // Leaving row 3 posts both changes together. The dataset then stands on row 5, so the edited
    // record is looked up again to read what was stored.
    ASSERT_TRUE(model.moveToRow(5));
    EXPECT_EQ(table.state(), db::DataSetState::Browse);
    ASSERT_TRUE(table.findKey({db::Value{code(4)}}));
    EXPECT_EQ(table.field("Descripcion").asString(), "Caja chica");
    EXPECT_EQ(table.field("Saldo").asFloat(), 1.5); // the engine reads "," and "." as decimals
    processEvents();
    EXPECT_EQ(model.currentRow(), 3);
    EXPECT_EQ(cell(model, 3, 1), QStringLiteral("Caja chica"));

    // Posting at once, and a logical column through its check box.
    model.setPostOnEdit(true);
    ASSERT_TRUE(model.setData(model.index(6, 3), Qt::Checked, Qt::CheckStateRole));
    // With posting on edit, setData stores the record by itself, so the state is Browse without a
    // move to another row.
    EXPECT_EQ(table.state(), db::DataSetState::Browse);
    ASSERT_TRUE(table.findKey({db::Value{code(7)}}));
    EXPECT_TRUE(table.field("Imputable").asBoolean());
    processEvents();
    EXPECT_EQ(model.data(model.index(6, 3), Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST_F(ModelTest, ARefusedPostKeepsTheRowAndAWrongValueIsShown) {
    auto& table = makeAccounts(10);
    table.beforePost = [](db::DataSet& ds) {
        if (ds.field("Descripcion").asString().empty())
            throw std::runtime_error("Descripción vacía");
    };
    DataSetTableModel model;
    model.setColumns(columnsFor("Cuenta;Descripcion;Saldo"));
    model.setDataSet(&table);
    MessageScript script;
    // Text that is no number is refused at the cell itself, with an error box, before any post is
    // tried.
    EXPECT_FALSE(model.setData(model.index(2, 2), QStringLiteral("mil")));
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].kind, MessageKind::Error);
    // The field accepts the empty text; the refusal comes when moveToRow tries to post and the
    // hook throws. The exception's text is shown, moveToRow returns false, and row 2 stays current
    // and in Edit, so the typed values are not lost.
    ASSERT_TRUE(model.setData(model.index(2, 1), QString()));
    EXPECT_FALSE(model.moveToRow(7));
    EXPECT_EQ(script.asked.back().text, QStringLiteral("Descripción vacía"));
    EXPECT_EQ(model.currentRow(), 2);
    EXPECT_EQ(table.state(), db::DataSetState::Edit);
    table.cancel();
}

TEST_F(ModelTest, DeletingTheCurrentRowKeepsRowsAndCurrentRowTrue) {
    auto& table = makeAccounts(200);
    DataSetTableModel model;
    model.setColumns(columnsFor("Cuenta"));
    model.setDataSet(&table);
    cell(model, 120, 0);
    ASSERT_TRUE(model.moveToRow(120));
    table.remove();
    processEvents();
    EXPECT_EQ(model.rowCount(), 199);
    // Row 120 held code(121). With it gone, code(122) moves up into row 120, and the rows before
    // it keep their numbers.
    EXPECT_EQ(table.field("Cuenta").asString(), code(122));
    EXPECT_EQ(model.currentRow(), 120);
    EXPECT_EQ(cell(model, 119, 0).toStdString(), code(120));
    EXPECT_EQ(cell(model, 120, 0).toStdString(), code(122));
    // The last row: the dataset falls back on the new last row.
    table.last();
    // Of codes 1 to 200, 121 and now 200 are gone: 198 rows remain, and code(199) is on row 197.
    table.remove();
    processEvents();
    EXPECT_EQ(model.rowCount(), 198);
    EXPECT_EQ(model.currentRow(), 197);
    EXPECT_EQ(cell(model, 197, 0).toStdString(), code(199));
}

TEST_F(ModelTest, AnAppendedRowShowsAtTheEndAndIsDroppedWhenLeftUntouched) {
    auto& table = makeAccounts(5);
    // A default set here must not count as the user's typing, or an untouched new row would be
    // stored.
    table.onNewRecord = [](db::DataSet& ds) {
        ds.field("Tipo").setAsString("A");
    };
    DataSetTableModel model;
    model.setColumns(columnsFor("Cuenta;Descripcion"));
    model.setDataSet(&table);
    table.append();
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.currentRow(), 5);
    EXPECT_EQ(model.headerData(5, Qt::Vertical).toString(), QStringLiteral("*"));
    // Nothing was typed, so leaving drops the insert instead of posting it: six rows become five.
    ASSERT_TRUE(model.moveToRow(1));
    EXPECT_EQ(table.recordCount(), 5) << "an untouched new row was stored";
    EXPECT_EQ(model.rowCount(), 5);

    table.append();
    // This time cells are filled, so leaving posts the record. B000001 sorts before the C codes,
    // which takes it from row 5 to row 0.
    ASSERT_TRUE(model.setData(model.index(5, 0), QStringLiteral("B000001")));
    ASSERT_TRUE(model.setData(model.index(5, 1), QStringLiteral("Banco")));
    ASSERT_TRUE(model.moveToRow(2));
    processEvents();
    EXPECT_EQ(table.recordCount(), 6);
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(cell(model, 0, 1), QStringLiteral("Banco")); // posted into its place in the order
}

TEST_F(ModelTest, ThePainterColoursRowsAndEditsOutsideTheGridShow) {
    auto& table = makeAccounts(8);
    DataSetTableModel model;
    model.setColumns(columnsFor("Cuenta;Nivel"));
    model.setRowPainter([](db::DataSet& ds) {
        return ds.field("Nivel").asInteger() == 0 ? QColor(Qt::yellow) : QColor();
    });
    model.setDataSet(&table);
    // The level is the account number modulo 4, so rows 3 and 7 have level 0. For the others the
    // painter's invalid colour comes back as an invalid variant, which leaves the default
    // background.
    for (int row = 0; row < 8; ++row) {
        const QVariant background = model.data(model.index(row, 1), Qt::BackgroundRole);
        EXPECT_EQ(background.isValid(), (row + 1) % 4 == 0) << row;
    }
    // A change made through the dataset repaints its row.
    table.edit();
    table.field("Nivel").setAsInteger(0);
    // The painter sees the edit buffer: level 0 colours row 0 before the post, and the colour
    // stays after it.
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::BackgroundRole).isValid());
    table.post();
    processEvents();
    EXPECT_TRUE(model.data(model.index(0, 1), Qt::BackgroundRole).isValid());
    EXPECT_EQ(cell(model, 0, 1), QStringLiteral("0"));
}

TEST_F(ModelTest, SortingOrdersTheTableByTheColumnAndKeepsTheRow) {
    auto& table = makeAccounts(30);
    DataSetTableModel model;
    // The last member names the index fields. Sorting by level adds Cuenta, so accounts of one
    // level keep a fixed order.
    model.setColumns({GridColumn{"Cuenta", {}, 0, false, {}},
                      GridColumn{"Nivel", "Nivel de cuenta", 0, false, "Nivel;Cuenta"}});
    model.setDataSet(&table);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nivel de cuenta"));
    EXPECT_FALSE(model.sortByColumn(1)) << "sorting was not asked for";
    model.setSortingEnabled(true);
    cell(model, 6, 0);
    ASSERT_TRUE(model.moveToRow(6)); // C000007, level 3
    ASSERT_TRUE(model.sortByColumn(1));
    EXPECT_EQ(table.indexFieldNames(), "Nivel;Cuenta");
    processEvents();
    // Level 0 comes first, with codes 4, 8, 12 up to 28. The dataset stays on code(7), now at row
    // 24: after 7 rows of level 0, 8 each of levels 1 and 2, and code(3).
    EXPECT_EQ(cell(model, 0, 0).toStdString(), code(4));
    EXPECT_EQ(cell(model, 1, 0).toStdString(), code(8));
    EXPECT_EQ(table.field("Cuenta").asString(), code(7));
    ASSERT_GE(model.currentRow(), 0);
    EXPECT_EQ(cell(model, model.currentRow(), 0).toStdString(), code(7));
}

TEST_F(ModelTest, ALoopOverTheDatasetIsNotDisturbedByTheGridReading) {
    auto& table = makeAccounts(300);
    int afterScrolls = 0;
    // Counts the scrolls the loop itself causes. The expected 301 is one for first() and one for
    // each of the 300 next() calls, the last of which reaches the end.
    table.afterScroll = [&](db::DataSet&) {
        ++afterScrolls;
    };
    DataSetTableModel model;
    model.setColumns(columnsFor("Cuenta"));
    model.setDataSet(&table);
    int visited = 0;
    for (table.first(); !table.eof(); table.next()) {
        ++visited;
        // A repaint in the middle of the loop (a progress panel) reads far rows.
        cell(model, 299 - visited % 300, 0);
        processEvents();
    }
    EXPECT_EQ(visited, 300);
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.field("Cuenta").asString(), code(300));
    EXPECT_EQ(afterScrolls, 301) << "the grid's reading ran the scroll rules";
}

TEST_F(ModelTest, ClosingAndDestroyingTheDatasetEmptiesTheModel) {
    // Held by the test itself, so that it can be destroyed while the model is still attached.
    auto table = std::make_unique<db::Table>(session, "CONTABILIDAD", "ctas2024");
    table->createTable(testing::accountsDef());
    table->open();
    table->append();
    table->field("Cuenta").setAsString("X");
    table->post();
    DataSetTableModel model;
    model.setDataSet(table.get());
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 7); // every visible field when no columns are given
    table->close();
    EXPECT_EQ(model.rowCount(), 0);
    table->open();
    EXPECT_EQ(model.rowCount(), 1);
    // The model has to drop its pointer when the dataset dies; the rowCount() that follows must
    // not reach the freed table.
    table.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.dataSet(), nullptr);
}

} // namespace
} // namespace tesela::ui

// The dataset listing of the query screens: one line per record, formatted numbers on the
// right, texts cut to their column, a closing rule, and the dataset left where it was.
#include "output/listing/dataset_listing.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "tests/output/listing/listing_fixture.h"

#include <filesystem>
#include <random>

namespace tesela::output {
namespace {

using testing::drawnAt;
using testing::lineY;

// Prints a small customer table through the dataset listing and reads the result back from the
// recorded pages. The fixture builds a database in a temporary folder with three records, chosen
// for a name too long for its column, a zero balance, and a record with no name or date. A test
// defines the columns first, then hands the listing and the table to listDataSet, which walks the
// records and returns false when the user stops it. Positions follow from 6 units a character and
// 37 units a column unit.
class DataSetListing : public testing::ListingFixture {
protected:
    DataSetListing() {
        // A random folder name keeps runs that overlap from sharing the same table files.
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() /
                 ("tesela-listing-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(folder);
        db::setDurableCommits(false);
        session.addAlias("RRCONTAB", folder);
        session.defineDatabase("CONTABILIDAD", "RRCONTAB");
        customers.createTable(db::TableDef{{{"Rut", db::FieldType::String, 12},
                                            {"Nombre", db::FieldType::String, 60},
                                            {"Saldo", db::FieldType::Float},
                                            {"Fecha", db::FieldType::Date}},
                                           {{"Primario", "Rut", true, true}}});
        customers.open();
        add("76.543.210-3", "DISTRIBUIDORA DEL SUR DE CHILE LIMITADA", 1234567, "2024-03-05");
        add("96.512.340-K", "FERRETERIA EL PERNO", 0, "2024-03-20");
        add("99.000.111-2", "", -2500, "");
    }
    // The table is closed before its folder is deleted, because open files can block the removal.
    // The error code overload keeps a failed removal from throwing out of the destructor.
    ~DataSetListing() override {
        customers.close();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void add(const std::string& rut, const std::string& name, double balance,
             const std::string& date) {
        customers.append();
        customers.field("Rut").setAsString(rut);
        customers.field("Nombre").setAsString(name);
        customers.field("Saldo").setAsFloat(balance);
        // An empty date leaves the field unset; any other text must be a valid ISO date, since the
        // result is dereferenced unchecked.
        if (!date.empty()) {
            customers.field("Fecha").setAsDate(*db::Date::fromIso(date));
        }
        customers.post();
    }

    // Nombre 4 units (148: 24 characters fit), Saldo 4 units on the right in the screens'
    // amount format, Fecha 3 units.
    void defineColumns() {
        listing.reset();
        listing.setTitle(1, "SALDOS DE CLIENTES");
        listing.defineColumn(1, "Nombre", 4);
        listing.defineColumn(2, "Saldo", 4);
        listing.setColumnAlignment(2, common::ColumnAlignment::Right);
        // The final 0 of the format makes a zero balance print as 0 instead of blank.
        listing.setColumnFormat(2, "#,###,###,###,##0");
        listing.defineColumn(3, "Fecha", 3);
    }

    std::filesystem::path folder;
    db::Session session;
    // Declared after the session it refers to, so it is built after it and destroyed before it.
    db::Table customers{session, "CONTABILIDAD", "clientes"};
};

TEST_F(DataSetListing, ListsEveryRecordWithNumbersFormattedAndTextsCut) {
    defineColumns();
    // Starting on the last record shows two things: the listing still begins with the first one,
    // and it comes back here afterwards.
    customers.last();
    ASSERT_TRUE(listDataSet(listing, customers, {"Nombre", "Saldo", "Fecha"}));

    const report::Page& page = onlyJob().pages.at(0);
    // Column 2 starts at 18 + 148 and ends at 314: right-aligned texts end 5 units before.
    EXPECT_TRUE(common::testing::drawnAt(page, "DISTRIBUIDORA DEL SUR DE", 18, lineY(6)));
    // Nine characters take 54 units, so the text starts at 314 - 54 - 5 = 255.
    EXPECT_TRUE(common::testing::drawnAt(page, "1.234.567", 314 - 54 - 5, lineY(6)));
    EXPECT_TRUE(common::testing::drawnAt(page, "05/03/2024", 314, lineY(6)));
    EXPECT_TRUE(common::testing::drawnAt(page, "FERRETERIA EL PERNO", 18, lineY(7)));
    EXPECT_TRUE(common::testing::drawnAt(page, "0", 314 - 6 - 5, lineY(7)));
    EXPECT_TRUE(common::testing::drawnAt(page, "-2.500", 314 - 36 - 5, lineY(8)));
    // The empty name and date of the last record print nothing.
    const auto texts = page.texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const report::TextRun& run) { return run.y == lineY(8); }),
              1);
    // A thick rule a line under the last record closes the listing.
    const report::LineRun last = page.lines().back();
    EXPECT_EQ(last.penWidth, 2);
    EXPECT_EQ(last.points.at(0).y, lineY(9));
    // Left on the record it was on.
    EXPECT_EQ(customers.field("Rut").asString(), "99.000.111-2");
    EXPECT_FALSE(printer.documentOpen());
}

// Fields are taken by position: Rut is field 0 and Nombre field 1. Saldo, field 2, has no third
// column to go to.
TEST_F(DataSetListing, WithoutFieldNamesColumnIShowsFieldIMinusOne) {
    listing.reset();
    listing.setTitle(1, "CLIENTES");
    listing.defineColumn(1, "Rut", 3);
    listing.defineColumn(2, "Nombre", 6);
    ASSERT_TRUE(listDataSet(listing, customers));
    const report::Page& page = onlyJob().pages.at(0);
    EXPECT_TRUE(common::testing::drawnAt(page, "76.543.210-3", 18, lineY(6)));
    EXPECT_TRUE(common::testing::drawnAt(page, "FERRETERIA EL PERNO", 18 + 111, lineY(7)));
    EXPECT_EQ(page.findText("1.234.567"), nullptr) << "no column for Saldo";
}

TEST_F(DataSetListing, StopByTheUserEndsTheListing) {
    defineColumns();
    progress.stopAtStep = 2;
    EXPECT_FALSE(listDataSet(listing, customers, {"Nombre", "Saldo", "Fecha"}));
    const report::Page& page = onlyJob().pages.at(0);
    EXPECT_TRUE(
        common::testing::drawnAt(page, "** LISTADO INTERRUMPIDO POR EL USUARIO **", 18, lineY(7)));
    EXPECT_EQ(page.findText("FERRETERIA EL PERNO"), nullptr);
    EXPECT_FALSE(printer.documentOpen());
}

TEST_F(DataSetListing, EmptyDatasetPrintsNothing) {
    // The largest balance is 1234567, so the filter hides all three records. The result is still
    // true, as nothing was stopped, and no job is started.
    customers.setFilterText("Saldo > 99999999");
    customers.setFiltered(true);
    defineColumns();
    EXPECT_TRUE(listDataSet(listing, customers, {"Nombre", "Saldo", "Fecha"}));
    EXPECT_TRUE(sink.jobs.empty());
}

TEST_F(DataSetListing, UnknownFieldIsRefusedBeforeAnythingIsPrinted) {
    defineColumns();
    EXPECT_THROW(listDataSet(listing, customers, {"Nombre", "Deuda", "Fecha"}), db::EngineError);
    EXPECT_TRUE(sink.jobs.empty());
    EXPECT_FALSE(engine.running());
    // A reset is refused while a listing is open, so one that succeeds here shows that the failed
    // call left none open.
    EXPECT_NO_THROW(listing.reset());
}

} // namespace
} // namespace tesela::output

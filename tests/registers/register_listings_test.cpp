// The printed lists of the registers on the test book, against their golden pages: the cost
// centres, the fixed assets and the auxiliaries of each type ("&Información").
#include "output/listing/tlistadofacil.h"
#include "platform/db/table.h"
#include "registers/auxiliar_listing.h"
#include "registers/register_kinds.h"
#include "registers/register_listings.h"
#include "tests/output/listing/listing_fixture.h"
#include "tests/registers/register_golden.h"
#include "tests/support/book_fixture.h"

#include <algorithm>
#include <cstdio>

namespace tesela::registers {
namespace {

using store::testing::userErrorOf;
using testing::matchesGolden;

// Fills a test book with register rows, prints one register and inspects the report job that comes
// out. The helpers write straight to the book's tables, so the rows skip whatever the program's
// own entry windows do. A test then passes the book and the fixture's listing to a print function,
// reads the result back through onlyJob() or the sink, and checks a few texts directly. Three of
// the tests also compare the whole job with a golden page, which covers the layout that the direct
// checks leave out.
class RegisterListings : public output::testing::ListingFixture {
protected:
    void addCostCentre(const std::string& code, const std::string& name) {
        db::Table& centres = bd.CCostos();
        centres.append();
        centres.field("CentroCosto").setAsString(code);
        centres.field("Descripcion").setAsString(name);
        centres.post();
    }
    void addAuxiliary(std::string_view type, const std::string& rut, const std::string& name) {
        db::Table& auxiliaries = bd.Auxiliares();
        auxiliaries.append();
        auxiliaries.field("Tipo").setAsString(type);
        auxiliaries.field("Rut").setAsString(rut);
        auxiliaries.field("Nombre").setAsString(name);
        auxiliaries.post();
    }
    void addFixedAsset(const std::string& code, const std::string& name, int day, double value,
                       double life) {
        db::Table& assets = bd.ActivoFijo();
        assets.append();
        assets.field("Codigo").setAsString(code);
        assets.field("Descripcion").setAsString(name);
        // The result of make is dereferenced unchecked, so day has to exist in June 2023: 1 to 30.
        assets.field("Fechacompra").setAsDate(*db::Date::make(2023, 6, day));
        assets.field("ValorInicial").setAsFloat(value);
        assets.field("VidaUtilResidual").setAsFloat(life);
        assets.post();
    }
    // Keeps the order in which the page holds its texts, so two positions in the result can be
    // compared.
    std::vector<std::string> textsOf(const report::Page& page) {
        std::vector<std::string> texts;
        for (const auto& run : page.texts())
            texts.push_back(run.text);
        return texts;
    }

    // Has to stay above bd, which is a reference taken from it: members are initialised in the
    // order of declaration.
    store::testing::TestBook book;
    store::TBD& bd = book.bd();
};

TEST_F(RegisterListings, CostCentresOneLinePerCentreInCodeOrderWithANewPageWhenFull) {
    // Stored from C60 down to C01, so a listing in stored order would not match one in code order.
    // The two digits keep text order equal to number order: C02 comes before C10, where C2 would
    // come after it.
    for (int i = 60; i >= 1; --i) {
        char code[8];
        std::snprintf(code, sizeof code, "C%02d", i);
        addCostCentre(code, "CENTRO NUMERO " + std::to_string(i));
    }
    ASSERT_TRUE(printCostCentres(bd, listing));
    const report::Job& job = onlyJob();
    ASSERT_EQ(job.pages.size(), 2u);
    for (const report::Page& page : job.pages)
        EXPECT_NE(page.findText(std::string(kCostCentresTitle)), nullptr);
    const auto first = textsOf(job.pages[0]);
    // ADM is not added here; the book already has it. Were it missing from the page, find would
    // give end(), which is before no other position, and the check would fail.
    EXPECT_LT(std::find(first.begin(), first.end(), "ADM"),
              std::find(first.begin(), first.end(), "C01"));
    EXPECT_TRUE(matchesGolden(job, "cost_centres"));
}

TEST_F(RegisterListings, FixedAssetsShowWhatIsKnownAndLeaveTheCorrectionColumnsEmpty) {
    addFixedAsset("AF-02", "CAMIONETA TOYOTA HILUX", 12, 15990000, 60);
    addFixedAsset("AF-01", "COMPUTADOR", 3, 899990, 36);
    ASSERT_TRUE(printFixedAssets(bd, listing));
    const report::Page& page = onlyJob().pages.at(0);
    EXPECT_NE(page.findText("Ejercicio 2024"), nullptr);
    // Amounts print with dots between thousands, 15990000 as 15.990.000, and dates with the day
    // first: day 3 of the helper's June 2023 is 03/06/2023.
    EXPECT_NE(page.findText("15.990.000"), nullptr);
    EXPECT_NE(page.findText("03/06/2023"), nullptr);
    EXPECT_TRUE(matchesGolden(onlyJob(), "fixed_assets"));
}

TEST_F(RegisterListings, AuxiliariesOfATypeByNameWithTheirAuditEntry) {
    // The client stored first, with the lower RUT, has the later name. Order of entry and order of
    // RUT therefore both differ from the order by name.
    addAuxiliary("CLIENTES", "11.111.111-1", "ZAPATERIA CENTRAL");
    addAuxiliary("CLIENTES", "22.222.222-2", "ALMACEN LA ESQUINA");
    addAuxiliary("PROVEEDORES", "33.444.555-0", "NO ES CLIENTE");
    ASSERT_TRUE(printAuxiliaries(bd, listing, "CLIENTES"));
    const auto texts = textsOf(onlyJob().pages.at(0));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "NO ES CLIENTE"), 0);
    EXPECT_EQ(book.auditTexts().back(), "Imprime  CLIENTES");
    EXPECT_TRUE(matchesGolden(onlyJob(), "auxiliaries_clientes"));
}

TEST_F(RegisterListings, EveryTypeOfTheInformationMenuPrintsItsOwnAuxiliaries) {
    // Every type is stored before the first one prints, all with the same RUT, so only the type
    // can tell the rows apart.
    for (std::string_view type : kAuxiliaryTypes)
        addAuxiliary(type, "11.111.111-1", "AUXILIAR DE " + std::string(type));
    for (std::string_view type : kAuxiliaryTypes) {
        SCOPED_TRACE(std::string(type));
        // Drops the job of the previous type, so that the page read below belongs to this one.
        sink.jobs.clear();
        ASSERT_TRUE(printAuxiliaries(bd, listing, type));
        const report::Page& page = onlyJob().pages.at(0);
        EXPECT_NE(page.findText(std::string(type)), nullptr);
        EXPECT_NE(page.findText("AUXILIAR DE " + std::string(type)), nullptr);
    }
}

TEST_F(RegisterListings, ATypeWithoutAuxiliariesPrintsNothing) {
    // Counted before the call, because the refused listing must leave neither a job nor an audit
    // entry.
    const std::size_t audit = book.auditTexts().size();
    EXPECT_EQ(userErrorOf([&] { printAuxiliaries(bd, listing, "CONTROL"); }),
              " Sin Auxiliares de Tipo CONTROL");
    EXPECT_TRUE(sink.jobs.empty());
    EXPECT_EQ(book.auditTexts().size(), audit);
    // The printer is free for the next listing.
    addAuxiliary("CONTROL", "ABC", "CONTROL ABC");
    EXPECT_TRUE(printAuxiliaries(bd, listing, "CONTROL"));
}

} // namespace
} // namespace tesela::registers

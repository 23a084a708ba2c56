// A stored sales document of the test book printed on its form: the header, the customer's
// data from the register, the branch, the total in words and the items, at the positions of the
// company's layout, as one job for the preview (golden page invoice_golden/factura.txt;
// TESELA_REGENERATE_GOLDEN=1 rewrites it).
#include "common/config/program_state.h"
#include "platform/db/connection.h"
#include "platform/report/font_metrics.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"
#include "taxdocs/invoice_data.h"
#include "taxdocs/invoice_layout.h"
#include "taxdocs/invoice_print.h"
#include "tests/support/book_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/user_error_of.h"

#include <gtest/gtest.h>
#include <memory>

using namespace tesela;
using namespace tesela::taxdocs;
using store::testing::kCostCentre;
using store::testing::kCustomer;

namespace {

// The layout a company would define for its invoice form (Letter, 9-point Courier).
InvoiceLayout companyLayout() {
    // Starting from an empty file gives a slot for each field at zero. Fields not placed below
    // stay there and are left out of the print.
    InvoiceLayout layout = readInvoiceLayout(common::IniFile());
    const std::vector<HeaderPlacement> placed = {
        {"Documento", 760, 60, 0},    {"Fecha", 90, 150, 0},       {"Nombre", 90, 170, 30},
        {"Rut", 560, 170, 0},         {"Direccion", 90, 188, 0},   {"Comuna", 560, 188, 0},
        {"Giro", 90, 206, 26},        {"Telefono", 560, 206, 0},   {"TipoPago", 90, 224, 0},
        {"centrocosto", 560, 224, 0}, {"Neto", 760, 820, 0},       {"ValorIva", 760, 840, 0},
        {"Total", 760, 860, 0},       {"MontoEscrito", 90, 880, 0}};
    // Copies each placement over the slot with the same field name; a misspelled name would match
    // no slot and the field would simply not print.
    for (HeaderPlacement& slot : layout.header)
        for (const HeaderPlacement& p : placed)
            if (slot.field == p.field)
                slot = p;
    // Items have no Y of their own: the rows come from the first row and the step set below, so
    // the two test items fall on 280 and 300. For the three figures X is the right edge, for
    // Descripcion the left one.
    for (ItemPlacement& slot : layout.items) {
        if (slot.field == "Cantidad")
            slot.x = 80;
        if (slot.field == "Descripcion")
            slot.x = 110;
        if (slot.field == "PrecioUnitario")
            slot.x = 620;
        if (slot.field == "Total")
            slot.x = 760;
    }
    layout.firstItemRow = 280;
    layout.itemStep = 20;
    layout.fontName = "Courier New";
    layout.fontSize = 9;
    return layout;
}

class InvoicePrintTest : public store::testing::BookTest {
protected:
    // Runs again for each test, since GoogleTest builds a new fixture object every time. Both
    // layout stores are called because each writes its own part of the keys; with one missing,
    // header or items would have no positions.
    InvoicePrintTest() {
        saveInvoiceHeaderLayout(book.companyFolder(), companyLayout());
        saveInvoiceItemLayout(book.companyFolder(), companyLayout());
        run("INSERT INTO tabClientes (Rut, Empresa, Nombre, Direccion, Comuna, Ciudad, Giro, "
            "Telefonos) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {kCustomer, "EL PERNO", "FERRETERÍA EL PERNO LIMITADA", "Av. Matta 1234", "Santiago",
             "Santiago", "VENTA AL POR MENOR DE ARTÍCULOS DE FERRETERÍA", "+56 2 2555 1234"});
        // The amounts agree with the items inserted below: 1001 + 1000500 = 1001500 net, 19% of
        // that is 190285, and together 1191785. Vendedor holds the cost centre, and the branch
        // name on the form is looked up from it.
        run("INSERT INTO FacVentas (TipoDocumento, Documento, Rut, Fecha, FechaVencimiento, "
            "Neto, Exento, ValorIva, Total, TipoPago, Vendedor, Glosa, AnoProceso, MesProceso, "
            "Procesado) VALUES ('FACTURAEL', 1234, ?, '2024-03-05', '2024-04-04', 1001500, 0, "
            "190285, 1191785, '30 días', ?, '', 2024, 3, 0)",
            {kCustomer, kCostCentre});
        // Monto is stored as 0, so the item totals the tests expect must come from quantity times
        // price: 3 x 333.5 = 1000.5, rounded to 1001, and 1000 x 1000.5 = 1000500.
        for (const auto& [descripcion, cantidad, precio] :
             {std::tuple{"Pernos de acero 3/8", 3.0, 333.5},
              std::tuple{"Tuercas hexagonales", 1000.0, 1000.5}})
            run("INSERT INTO facVentasIt (TipoDocumento, Documento, Rut, Cuenta, Descripcion, "
                "Cantidad, PrecioUnitario, Monto) VALUES ('FACTURAEL', 1234, ?, '4.01.001', ?, ?, "
                "?, 0)",
                {kCustomer, descripcion, cantidad, precio});
    }

    void run(const std::string& sql, const std::vector<db::Value>& params) {
        bd.Ventas().connection().execute(sql, params);
    }

    // Must be declared before the engine, whose initializer takes it: members are built in the
    // order of declaration and destroyed in reverse.
    report::JobCollector previews;
    // A fixed width of 7.0 per character keeps positions independent of installed fonts. The test
    // below computes with the same number.
    report::ReportPrinter engine{std::make_shared<report::FixedFontMetrics>(7.0), previews};
};

TEST_F(InvoicePrintTest, TheDocumentPrintsOnItsFormAsOneJob) {
    printSalesInvoice(bd, engine, "FACTURAEL", 1234);
    // An assertion that stops the test, because front() on an empty list would be undefined. The
    // page count below is guarded the same way.
    ASSERT_EQ(previews.jobs.size(), 1u) << "the preview gets the job";
    const report::Job& job = previews.jobs.front();
    ASSERT_EQ(job.pages.size(), 1u);
    const report::Page& page = job.pages.front();
    EXPECT_EQ(page.size, (report::PageSize{810, 1010})) << "the configured page";

    const report::TextRun* total = page.findText("1.191.785");
    // findText hands back a pointer that is null when no run has that text, so the test must stop
    // here before reading through it.
    ASSERT_TRUE(total);
    // "1.191.785" has nine characters, 63 units wide, so it must start at 697 to end at 760.
    EXPECT_EQ(total->x + 7.0 * 9, 760) << "a figure ends at X";
    EXPECT_EQ(total->font.family, "Courier New");
    EXPECT_TRUE(page.findText("FERRETERÍA EL PERNO LIMITADA"));
    // The 26 characters count the accented letter as one. The customer's name above has 28
    // characters against a limit of 30 and so stays whole.
    EXPECT_TRUE(page.findText("VENTA AL POR MENOR DE ARTÍ")) << "Giro cut to 26";
    EXPECT_TRUE(page.findText("ADMINISTRACION")) << "the branch's name";
    EXPECT_TRUE(page.findText("5  de  marzo  de  2024"));
    EXPECT_TRUE(page.findText("1.001")) << "3 x 333,5 rounds up";
    // A unit price keeps three decimals, while the item total just above is in whole pesos.
    EXPECT_TRUE(page.findText("1.000,500"));
    EXPECT_TRUE(test_support::matchesGoldenFile(job, TESELA_INVOICE_GOLDEN_DIR "/factura.txt"));
}

TEST_F(InvoicePrintTest, AnUnknownCustomerOrBranchPrintsBlankFields) {
    // The items keep the old Rut, yet both are still expected below, so they are found by type and
    // number and not by the document's customer.
    run("UPDATE FacVentas SET Rut = '1-9', Vendedor = 'NOEXISTE'", {});
    const InvoiceData invoice = readSalesInvoice(bd, "FACTURAEL", 1234);
    // at() throws when a key is absent, so this also checks that the field exists and is blank
    // when the register has no such customer.
    EXPECT_EQ(db::textOf(invoice.header.at("Nombre")), "");
    EXPECT_EQ(db::textOf(invoice.header.at("centrocosto")), "");
    EXPECT_EQ(db::textOf(invoice.header.at("montoescrito")),
              " un millon ciento noventa y un mil setecientos ochenta y cinco pesos M/N");
    ASSERT_EQ(invoice.items.size(), 2u);
    // Relies on the items coming back in the order they were inserted: the second is 1000 x
    // 1000.5.
    EXPECT_EQ(db::numberOf(invoice.items[1].at("Total")), 1000500);
}

TEST_F(InvoicePrintTest, AMissingDocumentIsToldAndNothingReachesThePreview) {
    // The failed print must leave no trace: no job in the preview and no job still running in the
    // engine. Printing a good document with the same engine afterwards proves that it can be used
    // again.
    EXPECT_EQ(test_support::userErrorOf([&] { printSalesInvoice(bd, engine, "FACTURAEL", 99); }),
              "No existe el documento FACTURAEL 99 para imprimir");
    EXPECT_TRUE(previews.jobs.empty());
    EXPECT_FALSE(engine.running());
    printSalesInvoice(bd, engine, "FACTURAEL", 1234);
    EXPECT_EQ(previews.jobs.size(), 1u) << "the engine is free for the next job";
}

TEST(InvoiceJobSetup, TheLayoutsFontWinsOverTheListingsFont) {
    common::PrinterSettings printer;
    printer.fontName = "Arial";
    printer.fontSize = 8;
    printer.pageWidth = 816;
    printer.printerIndex = 2;
    // Left as constructed, with no font set, so the setup has to fall back to the printer's Arial
    // 8. Once the layout has a font of its own, that one is used.
    InvoiceLayout layout;
    auto setup = invoiceJobSetup(printer, layout, "Factura");
    EXPECT_EQ(setup.defaultFont, (report::FontStyle{"Arial", 8, false}));
    // Page size and printer index come from the printer settings, as the layout has no say in
    // them.
    EXPECT_EQ(setup.pageSize.width, 816);
    EXPECT_EQ(setup.printerIndex, 2);
    layout.fontName = "Courier New";
    layout.fontSize = 11;
    setup = invoiceJobSetup(printer, layout, "Factura");
    EXPECT_EQ(setup.defaultFont, (report::FontStyle{"Courier New", 11, false}));
}

} // namespace

// An invoice of the test book measured with Qt's fonts and replayed to PDF, as "Guardar PDF" of
// the preview does: figures still end at their X, and the file is written. TESELA_SCREENSHOTS=
// <folder> keeps the PDF there for a look.
#include "common/config/program_state.h"
#include "platform/db/connection.h"
#include "platform/report/job_sink.h"
#include "platform/report/pdf_export.h"
#include "platform/report/qt_font_metrics.h"
#include "platform/report/report_printer.h"
#include "taxdocs/invoice_layout.h"
#include "taxdocs/invoice_print.h"
#include "tests/support/book_fixture.h"
#include "tests/support/temp_folder.h"

#include <QString>
#include <cmath>
#include <fstream>
#include <memory>

namespace tesela::taxdocs {
namespace {

using store::testing::kCostCentre;
using store::testing::kCustomer;

// Prints one stored sales invoice through the real layout, font measuring and PDF steps. The
// constructor places the printed fields, saves that layout in the company folder and inserts the
// customer, the invoice and its two items, so the data is ready before the test body starts. The
// test then collects the print job in memory, checks positions and figures on its first page, and
// renders the same job to a file.
class InvoicePdfTest : public store::testing::BookTest {
protected:
    InvoicePdfTest() {
        InvoiceLayout layout = readInvoiceLayout(common::IniFile());
        // Slots are matched by field name, so their order in the layout doesn't matter, and those
        // not named here keep what the empty ini gave. The values after the name are X, Y and
        // length; 740 is the right edge the test later measures against.
        for (HeaderPlacement& slot : layout.header) {
            if (slot.field == "Documento")
                slot = {slot.field, 740, 70, 0};
            if (slot.field == "Fecha")
                slot = {slot.field, 110, 160, 0};
            if (slot.field == "Nombre")
                slot = {slot.field, 110, 182, 40};
            if (slot.field == "Rut")
                slot = {slot.field, 560, 182, 0};
            if (slot.field == "Direccion")
                slot = {slot.field, 110, 202, 0};
            if (slot.field == "centrocosto")
                slot = {slot.field, 560, 202, 0};
            if (slot.field == "Neto")
                slot = {slot.field, 740, 820, 0};
            if (slot.field == "ValorIva")
                slot = {slot.field, 740, 842, 0};
            if (slot.field == "Total")
                slot = {slot.field, 740, 864, 0};
            if (slot.field == "MontoEscrito")
                slot = {slot.field, 60, 900, 0};
        }
        // Item slots take just an X, because their height comes from the first row and the step
        // set below.
        for (ItemPlacement& slot : layout.items) {
            if (slot.field == "Cantidad")
                slot.x = 100;
            if (slot.field == "Descripcion")
                slot.x = 130;
            if (slot.field == "PrecioUnitario")
                slot.x = 620;
            if (slot.field == "Total")
                slot.x = 740;
        }
        // Items start below the header entries, which reach down to 202, and above the net amount
        // at 820.
        layout.firstItemRow = 290;
        layout.itemStep = 22;
        layout.fontName = "Arial";
        layout.fontSize = 10;
        // The layout is stored by two calls, one for the header and one for the items. Both must
        // come before printing, since printSalesInvoice() is handed no layout.
        saveInvoiceHeaderLayout(book.companyFolder(), layout);
        saveInvoiceItemLayout(book.companyFolder(), layout);

        db::Connection& sales = bd.Ventas().connection();
        sales.execute("INSERT INTO tabClientes (Rut, Nombre, Direccion) VALUES (?, ?, ?)",
                      {kCustomer, "FERRETERÍA EL PERNO LIMITADA", "Av. Matta 1234, Santiago"});
        // The amounts agree with the items below: 3 x 333.5 + 10 x 1104.95 = 1000.5 + 11049.5 =
        // 12050, the tax of 19 % is 2289.5, rounded to 2290, and the total is 14340.
        sales.execute("INSERT INTO FacVentas (TipoDocumento, Documento, Rut, Fecha, Neto, Exento, "
                      "ValorIva, Total, Vendedor) VALUES ('FACTURAEL', 501, ?, '2024-03-05', "
                      "12050, 0, 2290, 14340, ?)",
                      {kCustomer, kCostCentre});
        for (const auto& [descripcion, cantidad, precio] :
             {std::tuple{"Pernos de acero 3/8", 3.0, 333.5},
              std::tuple{"Tuercas hexagonales", 10.0, 1104.95}})
            sales.execute("INSERT INTO facVentasIt (TipoDocumento, Documento, Descripcion, "
                          "Cantidad, PrecioUnitario) VALUES ('FACTURAEL', 501, ?, ?, ?)",
                          {descripcion, cantidad, precio});
    }
};

TEST_F(InvoicePdfTest, TheInvoiceIsSavedAsPdfWithFiguresEndingAtTheirX) {
    report::JobCollector previews;
    // The engine and the test share one metrics object, so the width checked below is measured
    // exactly as it was when the figure was placed.
    auto metrics = std::make_shared<report::QtFontMetrics>();
    report::ReportPrinter engine(metrics, previews);
    printSalesInvoice(bd, engine, "FACTURAEL", 501);
    // Fatal on purpose, because front() on an empty list is undefined.
    ASSERT_EQ(previews.jobs.size(), 1u);
    const report::Page& page = previews.jobs.front().pages.at(0);
    const report::TextRun* total = page.findText("14.340");
    ASSERT_TRUE(total);
    // The run stores its left edge, so X plus the measured width gives the right end. The
    // tolerance covers floating-point rounding.
    EXPECT_NEAR(total->x + metrics->textWidth(total->font, total->text), 740, 0.01);
    EXPECT_EQ(total->font, (report::FontStyle{"Arial", 10, false}));
    // A unit price prints with three decimals, while the amount 11049.5 is rounded up to a whole
    // 11.050.
    EXPECT_TRUE(page.findText("1.104,950"));
    EXPECT_TRUE(page.findText("11.050")) << "10 x 1.104,95";

    test_support::TempFolder folder;
    const QString keep = qEnvironmentVariable("TESELA_SCREENSHOTS");
    const auto pdf = keep.isEmpty() ? folder / "factura.pdf"
                                    : std::filesystem::path(keep.toStdString()) / "factura.pdf";
    report::renderJobToPdf(previews.jobs.front(), pdf);
    std::ifstream in(pdf, std::ios::binary);
    // The buffer starts as five null characters, so a file that is absent or too short fails the
    // comparison.
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
}

} // namespace
} // namespace tesela::taxdocs

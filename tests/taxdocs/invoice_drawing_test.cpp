// A sales document drawn on a small layout, read back from the recorded canvas: where each text
// run falls (figures ending at X, texts cut to their length, fields without a position left
// out, items a step apart) and how the values are written.
#include "platform/report/font_metrics.h"
#include "platform/report/recording_canvas.h"
#include "taxdocs/invoice_data.h"
#include "taxdocs/invoice_drawing.h"
#include "taxdocs/invoice_layout.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <tuple>

using namespace tesela;
using namespace tesela::taxdocs;

namespace {

// This one width feeds both the canvas in drawn() and the arithmetic in endingAt(). If the two
// used different widths, the expected start of each figure would be wrong. With 6.0, "1.234" is
// five characters, so 30 wide, and a figure that ends at 700 starts at 670.
constexpr double kCharWidth = 6.0; // every character of the fixed metrics

// Reduces a recorded run to its text and start position, so a difference in font alone goes
// unnoticed here. The defaulted equality compares the doubles exactly, which works because the
// positions and widths in these tests are whole numbers.
struct PlacedText {
    std::string text;
    double x = 0;
    double y = 0;
    bool operator==(const PlacedText&) const = default;
};

// GoogleTest finds this operator through the namespace of PlacedText and uses it to print the
// elements of a vector that differs. Without it a failure would show raw bytes.
std::ostream& operator<<(std::ostream& out, const PlacedText& run) {
    return out << '"' << run.text << "\" at (" << run.x << ", " << run.y << ')';
}

// Every field of both lists at position 0, then the given placements.
InvoiceLayout layoutWith(std::vector<HeaderPlacement> header, std::vector<ItemPlacement> items,
                         int firstItemRow, int itemStep) {
    InvoiceLayout layout;
    // The slots are created from the field lists, so the layout has one for each field, in the
    // list's order, before a placement is applied.
    for (const InvoiceField& field : invoiceHeaderFields())
        layout.header.push_back({field.name});
    for (const InvoiceField& field : invoiceItemFields())
        layout.items.push_back({field.name});
    // Each placement replaces the whole slot of the same name. A name without a slot changes
    // nothing, and if a field is given twice the last placement wins.
    for (const HeaderPlacement& placement : header)
        for (HeaderPlacement& slot : layout.header)
            if (slot.field == placement.field)
                slot = placement;
    for (const ItemPlacement& placement : items)
        for (ItemPlacement& slot : layout.items)
            if (slot.field == placement.field)
                slot = placement;
    layout.firstItemRow = firstItemRow;
    layout.itemStep = itemStep;
    return layout;
}

// The values are chosen to reach the blank cases as well: a null due date, an exempt amount of
// zero and a Glosa with text that a layout may leave unplaced. The amounts agree with each other:
// 1000000 + 190000 = 1190000.
InvoiceData sampleInvoice() {
    InvoiceData invoice;
    invoice.header = {{"TipoDocumento", std::string("FACTURAEL")},
                      {"Documento", 1234.0},
                      {"Rut", std::string("76.543.210-3")},
                      {"Fecha", std::string("2024-03-05")},
                      {"FechaVencimiento", db::Value{}},
                      {"Neto", 1000000.0},
                      {"Exento", 0.0},
                      {"ValorIva", 190000.0},
                      {"Total", 1190000.0},
                      {"Glosa", std::string("Guía 77")},
                      {"Nombre", std::string("FERRETERÍA EL PERNO LIMITADA")},
                      {"Direccion", std::string("Av. Matta 1234")},
                      {"MontoEscrito", std::string(" un millon ciento noventa mil pesos M/N")}};
    // Quantity times price gives each total: 2 x 1234.5 = 2469 and 1000 x 997.531 = 997531. In the
    // second item, price and total are written with the same digits and differ in the separator,
    // "997,531" against "997.531", so a mix-up of the two formats shows.
    invoice.items = {
        {{"Articulo", std::string("A-1")},
         {"Descripcion", std::string("Pernos de acero 3/8")},
         {"Cantidad", 2.0},
         {"PrecioUnitario", 1234.5},
         {"Total", 2469.0}},
        {{"Articulo", std::string("B-22")},
         {"Descripcion", std::string("Tuercas")},
         {"Cantidad", 1000.0},
         {"PrecioUnitario", 997.531},
         {"Total", 997531.0}},
    };
    return invoice;
}

// Runs the real drawing code on a recording canvas and returns the runs in the order they were
// recorded. The runs come from the first page, so text on a later page would not appear in the
// result.
std::vector<PlacedText> drawn(const InvoiceLayout& layout, const InvoiceData& invoice) {
    report::RecordingCanvas canvas({"Factura", -1, {}, {}},
                                   std::make_shared<report::FixedFontMetrics>(kCharWidth));
    // The page is opened here, before drawInvoice is called; pages.at(0) below throws if the job
    // has no page.
    canvas.newPage(report::Orientation::Portrait);
    drawInvoice(canvas, layout, invoice);
    std::vector<PlacedText> runs;
    for (const report::TextRun& run : canvas.job().pages.at(0).texts())
        runs.push_back({run.text, run.x, run.y});
    return runs;
}

// X at which a figure of `text` starts so that it ends at `end`.
double endingAt(double end, std::string_view text) {
    // size() counts bytes, so this suits figures made of digits and separators. An accented letter
    // takes two bytes in UTF-8 and would push the start too far left.
    return end - kCharWidth * static_cast<double>(text.size());
}

TEST(InvoiceDrawing, FieldsFallWhereTheLayoutPlacesThem) {
    // One placement per rule of the header. In the item list the X of Descripcion is where the
    // text starts, while the X of Cantidad, PrecioUnitario and Total is where the figure ends. The
    // last two arguments put the first item at Y 300 and the second at 318.
    const InvoiceLayout layout = layoutWith(
        {
            {"Nombre", 80, 120, 10},        // cut to 10 characters (the accent is one)
            {"Direccion", 80, 140, 0},      // length 0: the whole text
            {"Rut", 0, 160, 0},             // only Y: still printed, at X 0
            {"Documento", 700, 40, 0},      // a figure ends at X
            {"Fecha", 80, 100, 0},          // written out
            {"FechaVencimiento", 400, 100}, // no date: nothing
            {"Neto", 700, 600, 0},
            {"Exento", 700, 620, 0}, // zero: nothing
            {"Total", 700, 660, 5},  // a length does not cut figures
            {"Glosa", 0, 0, 20},     // no position: left out
            {"MontoEscrito", 80, 690, 0},
        },
        {{"Descripcion", 100}, {"Cantidad", 60}, {"PrecioUnitario", 560}, {"Total", 700}}, 300, 18);
    // FechaVencimiento, Exento and Glosa have no entry here, so a run drawn for one of them makes
    // the lists differ in length. "FERRETERÍA" is exactly ten characters with the accented letter
    // counted once.
    const std::vector<PlacedText> expected = {
        {"FERRETERÍA", 80, 120},
        {"Av. Matta 1234", 80, 140},
        {"76.543.210-3", 0, 160},
        {"1.234", endingAt(700, "1.234"), 40},
        {"5  de  marzo  de  2024", 80, 100},
        {"1.000.000", endingAt(700, "1.000.000"), 600},
        {"1.190.000", endingAt(700, "1.190.000"), 660},
        {" un millon ciento noventa mil pesos M/N", 80, 690},
        // Items from "Fila Item", one "Fila Salto" apart, in the item grid's order.
        {"Pernos de acero 3/8", 100, 300},
        {"2", endingAt(60, "2"), 300},
        {"1.234,500", endingAt(560, "1.234,500"), 300},
        {"2.469", endingAt(700, "2.469"), 300},
        {"Tuercas", 100, 318},
        {"1.000", endingAt(60, "1.000"), 318},
        {"997,531", endingAt(560, "997,531"), 318},
        {"997.531", endingAt(700, "997.531"), 318},
    };
    // Header runs follow the header grid's order; compare as sets of runs on the page.
    auto runs = drawn(layout, sampleInvoice());
    // Orders by row, then by X, then by text. The text settles ties between runs at the same
    // point, so equal sets of runs sort into equal lists.
    auto byPosition = [](const PlacedText& a, const PlacedText& b) {
        return std::tie(a.y, a.x, a.text) < std::tie(b.y, b.x, b.text);
    };
    // The expected list is const and std::sort works in place, so a copy is sorted.
    auto want = expected;
    std::sort(runs.begin(), runs.end(), byPosition);
    std::sort(want.begin(), want.end(), byPosition);
    EXPECT_EQ(runs, want);
}

TEST(InvoiceDrawing, AnEmptyLayoutDrawsNothingAndAStepOfZeroOverprints) {
    EXPECT_EQ(drawn(layoutWith({}, {}, 300, 18), sampleInvoice()), std::vector<PlacedText>{});

    // With a step of 0 the second item falls on 250 + 0 = 250, on top of the first. The result is
    // compared unsorted, so this also fixes that items are drawn in the order the invoice holds
    // them.
    const auto runs = drawn(layoutWith({}, {{"Articulo", 20}}, 250, 0), sampleInvoice());
    EXPECT_EQ(runs, (std::vector<PlacedText>{{"A-1", 20, 250}, {"B-22", 20, 250}}));
}

TEST(InvoiceDrawing, ValuesAreWrittenAsTheFormShowsThem) {
    // Price and quantity have the same kind and differ in name, yet the cases below expect
    // different formats, so the item format depends on the field's name as well as its kind.
    const InvoiceField unitPrice{"PrecioUnitario", InvoiceFieldKind::Number};
    const InvoiceField quantity{"Cantidad", InvoiceFieldKind::Number};
    const InvoiceField description{"Descripcion", InvoiceFieldKind::Text};
    struct Case {
        InvoiceField field;
        db::Value value;
        std::string text;
    };
    // Zero is treated differently by field: a unit price of 0 is written "0,000", while a quantity
    // of 0 is blank, just like a null. A text value keeps its double space.
    const Case cases[] = {
        {unitPrice, 1234.5, "1.234,500"},
        {unitPrice, 0.0, "0,000"},
        {unitPrice, 1234567.8915, "1.234.567,892"},
        {quantity, 2.5, "3"}, // whole figures only, half away from zero
        {quantity, 0.0, ""},
        {quantity, -1500.0, "-1.500"},
        {quantity, db::Value{}, ""},
        {description, std::string("Tornillos  M8"), "Tornillos  M8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemFieldText(c.field, c.value), c.text) << c.field.name;

    // A header number is rounded to whole figures, so 1234.5 gives "1.235", whereas the same value
    // as an item's unit price gives "1.234,500".
    EXPECT_EQ(headerFieldText(InvoiceFieldKind::Number, 1234.5), "1.235");
    EXPECT_EQ(headerFieldText(InvoiceFieldKind::Date, std::string("2024-03-05")),
              "5  de  marzo  de  2024");
    // Text that cannot be read as a date is written as blank and raises no error.
    EXPECT_EQ(headerFieldText(InvoiceFieldKind::Date, std::string("no es fecha")), "");
}

TEST(InvoiceDrawing, DatesAreWrittenOutInSpanish) {
    struct Case {
        db::Date date;
        std::string text;
    };
    // The day has no leading zero, the month is in lower case and two spaces stand on each side of
    // "de". The months include the first and the last of the year, where an index off by one would
    // show.
    const Case cases[] = {
        {{2024, 3, 5}, "5  de  marzo  de  2024"},
        {{2023, 12, 31}, "31  de  diciembre  de  2023"},
        {{2024, 9, 1}, "1  de  septiembre  de  2024"},
        {{2025, 1, 10}, "10  de  enero  de  2025"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(invoiceDateText(c.date), c.text);
}

TEST(InvoiceDrawing, ItemTotalsRoundHalfUpToWholePesos) {
    struct Case {
        double cantidad;
        double precio;
        double total;
    };
    // 3 x 333.5 = 1000.5 gives 1001, where rounding half to even would give 1000. 100 x 1.005 is
    // 100.5 in decimal but falls just below that in binary doubles, so plain multiplication and
    // rounding would give 100 instead of 101. The negative case shows that a half goes away from
    // zero: -1000.5 becomes -1001.
    const Case cases[] = {
        {3, 333.5, 1001}, {3, 334.5, 1004}, {100, 1.005, 101},
        {2, 0.25, 1},     {3, 0.1, 0},      {-3, 333.5, -1001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemTotal(c.cantidad, c.precio), c.total) << c.cantidad << " x " << c.precio;
    // Of the two spaces after the first part, one stays at the front of the result. A text with no
    // space has no second part and gives an empty string.
    EXPECT_EQ(secondDescription("76.543.210-3  FERRETERIA"), " FERRETERIA");
    EXPECT_EQ(secondDescription("Tuercas"), "");
}

} // namespace

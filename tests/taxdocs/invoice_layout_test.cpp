// The invoice layout on empresa.Ini: the fields both grids offer, the keys each store writes,
// and what a missing or unreadable key reads as.
#include "common/config/ini_file.h"
#include "store/parameters/empresa_ini.h"
#include "taxdocs/invoice_layout.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace tesela;
using namespace tesela::taxdocs;

namespace {

// Drops the kinds so that names and order can be compared in a single expectation. Order counts,
// because another test reads a slot by its index.
std::vector<std::string> namesOf(const std::vector<InvoiceField>& fields) {
    std::vector<std::string> names;
    for (const InvoiceField& field : fields)
        names.push_back(field.name);
    return names;
}

// Looks a field up by its exact name and returns its kind. An unknown name records a failure
// through EXPECT_NE, but the test goes on.
InvoiceFieldKind kindOf(const std::vector<InvoiceField>& fields, std::string_view name) {
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&](const InvoiceField& field) { return field.name == name; });
    EXPECT_NE(found, fields.end()) << name;
    // Text is a fallback that avoids dereferencing the end iterator. It cannot hide a missing
    // field from a caller that expects Text, since the failure is already recorded above.
    return found == fields.end() ? InvoiceFieldKind::Text : found->kind;
}

// A layout with a distinct value in every slot, so a key written under the wrong name shows.
InvoiceLayout distinctLayout() {
    // Reading an empty file yields a slot for each field with its name filled in and its numbers
    // at zero, so the loops below need to set just the numbers.
    InvoiceLayout layout = readInvoiceLayout(common::IniFile());
    int n = 1;
    // The braces build the new placement from the old field name before the assignment replaces
    // it. The first slot gets 1, 1001 and 1, the second 2, 1002 and 2; the lengths repeat after
    // seven slots, but X and Y do not.
    for (HeaderPlacement& placement : layout.header)
        placement = {placement.field, n, n + 1000, n % 7}, ++n;
    // The counter runs on from the header loop, so after forty header fields the first item gets
    // 3041. No item X can then equal a header X or Y.
    for (ItemPlacement& placement : layout.items)
        placement.x = 3000 + n++;
    layout.firstItemRow = 310;
    layout.itemStep = 17;
    layout.fontName = "Courier New";
    layout.fontSize = 11;
    return layout;
}

TEST(InvoiceLayout, TheGridsOfferTheFormFieldsOfTheDocumentAndItsItems) {
    // The comparison covers spelling, case and order, so adding, renaming or moving a field means
    // changing these lists too. "Rut" in third place is what makes header.at(2) work in the next
    // test.
    const std::vector<std::string> header = {
        "TipoDocumento", "Documento",    "Rut",         "Fecha",       "FechaVencimiento",
        "GuiaDespacho",  "Factura",      "Referencia",  "Valor1",      "Valor2",
        "Glosa",         "sw1",          "sw2",         "sw3",         "sw4",
        "sw5",           "PrecioConIva", "Descuento1",  "Descuento2",  "Neto",
        "Impuestos",     "Exento",       "ValorIva",    "Total",       "Enviado",
        "AnoProceso",    "MesProceso",   "Tipo",        "Folio",       "TipoPago",
        "Vendedor",      "Nombre",       "RazonSocial", "Direccion",   "Giro",
        "Comuna",        "Ciudad",       "Telefono",    "centrocosto", "MontoEscrito"};
    EXPECT_EQ(namesOf(invoiceHeaderFields()), header);
    const std::vector<std::string> items = {"Cuenta",     "Articulo",       "Descripcion",
                                            "Cantidad",   "PrecioUnitario", "Monto",
                                            "Considerar", "Total",          "Descripcion2"};
    EXPECT_EQ(namesOf(invoiceItemFields()), items);

    // "Total" occurs in both lists and is looked up in each. MontoEscrito is an amount in words,
    // so it has to be Text; a number format could not write it.
    EXPECT_EQ(kindOf(invoiceHeaderFields(), "Fecha"), InvoiceFieldKind::Date);
    EXPECT_EQ(kindOf(invoiceHeaderFields(), "Total"), InvoiceFieldKind::Number);
    EXPECT_EQ(kindOf(invoiceHeaderFields(), "Glosa"), InvoiceFieldKind::Text);
    EXPECT_EQ(kindOf(invoiceHeaderFields(), "MontoEscrito"), InvoiceFieldKind::Text);
    EXPECT_EQ(kindOf(invoiceItemFields(), "PrecioUnitario"), InvoiceFieldKind::Number);
    EXPECT_EQ(kindOf(invoiceItemFields(), "Total"), InvoiceFieldKind::Number);
}

TEST(InvoiceLayout, KeysAreReadByTheirPrefixesAndBadOnesReadAsZero) {
    // "C-Total=x9" is unreadable and stands beside a good "F-Total=700", which shows that one bad
    // key does not spoil its neighbour. "F-Rut" appears in two sections with different values, so
    // reading the wrong section would show.
    const auto ini = common::IniFile::fromText("[Factura]\n"
                                               "F-Rut=120\nC-Rut=85\nL-Rut=12\n"
                                               "F-Total=700\nC-Total=x9\n"
                                               "I-Descripcion=90\n"
                                               "Fila Item=300\nFila Salto=18\n"
                                               "Font Name=Arial\nFont Size=10\n"
                                               "[Guia]\nF-Rut=5\n");
    const InvoiceLayout layout = readInvoiceLayout(ini);
    // Returns a copy of the slot. The name must be one of the grid's fields, because the search
    // result is dereferenced directly.
    auto header = [&](std::string_view name) {
        return *std::find_if(layout.header.begin(), layout.header.end(),
                             [&](const HeaderPlacement& p) { return p.field == name; });
    };
    auto item = [&](std::string_view name) {
        return *std::find_if(layout.items.begin(), layout.items.end(),
                             [&](const ItemPlacement& p) { return p.field == name; });
    };
    // The prefixes F-, C- and L- fill X, Y and length in that order, as 120, 85 and 12 show.
    EXPECT_EQ(header("Rut"), (HeaderPlacement{"Rut", 120, 85, 12}));
    EXPECT_EQ(header("Total"), (HeaderPlacement{"Total", 700, 0, 0}));
    EXPECT_EQ(header("Nombre"), (HeaderPlacement{"Nombre", 0, 0, 0}));
    EXPECT_EQ(item("Descripcion"), (ItemPlacement{"Descripcion", 90}));
    EXPECT_EQ(item("Cantidad"), (ItemPlacement{"Cantidad", 0}));
    EXPECT_EQ(layout.firstItemRow, 300);
    EXPECT_EQ(layout.itemStep, 18);
    EXPECT_EQ(layout.fontName, "Arial");
    EXPECT_EQ(layout.fontSize, 10);

    // The section argument selects [Guia], where F-Rut is 5. The missing C- and L- keys read as 0
    // and are not taken from [Factura], which has 85 and 12.
    EXPECT_EQ(readInvoiceLayout(ini, kDispatchGuideLayoutSection).header.at(2),
              (HeaderPlacement{"Rut", 5, 0, 0}));
}

TEST(InvoiceLayout, EachStoreWritesItsOwnKeysAndLeavesTheRestOfTheFile) {
    test_support::TempFolder company;
    const auto file = store::empresaIniOf(company.path());
    {
        // The file starts with a foreign section, a foreign key inside [Factura] and old values
        // for two keys of the layout. F-Rut must change from 1 to 3 with the header store, and
        // Fila Item from 5 to 310 with the item store.
        auto ini = common::IniFile::fromText("[VALORES]\nValor del I.V.A.=19\n"
                                             "[Factura]\nF-Rut=1\nFila Item=5\nNota=propia\n");
        ini.save(file);
    }
    const InvoiceLayout wanted = distinctLayout();

    // Saving just the header first makes it visible which keys this store touches: the header
    // placements and the font. The item values in the file must still be the old ones afterwards.
    saveInvoiceHeaderLayout(company.path(), wanted);
    InvoiceLayout read = loadInvoiceLayout(company.path());
    EXPECT_EQ(read.header, wanted.header);
    EXPECT_EQ(read.fontName, "Courier New");
    EXPECT_EQ(read.fontSize, 11);
    EXPECT_EQ(read.firstItemRow, 5) << "\"Almacena Datos\" leaves the item keys alone";
    EXPECT_EQ(read.items.front().x, 0);

    // Comparing the whole layout also proves that the item store kept what the header store had
    // written before it.
    saveInvoiceItemLayout(company.path(), wanted);
    EXPECT_EQ(loadInvoiceLayout(company.path()), wanted);

    // Read again from disk, so the checks see what was really left in the file.
    const auto after = common::IniFile::load(file);
    EXPECT_EQ(after.readString("VALORES", "Valor del I.V.A.", ""), "19");
    EXPECT_EQ(after.readString("Factura", "Nota", ""), "propia");
    EXPECT_FALSE(after.sectionExists(kDispatchGuideLayoutSection));
}

} // namespace

/*
 * Turns the placements of the invoice fields into keys of one section of empresa.Ini and back. The
 * field lists come from the table catalog minus the excluded names, plus fields that are not
 * stored columns, and reading walks these lists, so a layout that was read has one entry per field
 * in list order. Writing walks the entries of the layout it is given instead. Header and item
 * placements are written separately, so saving one half leaves the keys of the other as they are
 * in the file.
 */
#include "taxdocs/invoice_layout.h"

#include "platform/db/schema.h"
#include "store/catalog/table_catalog.h"
#include "store/parameters/empresa_ini.h"
#include "taxdocs/invoice_data.h"

#include <algorithm>
#include <array>
#include <string>

namespace tesela::taxdocs {

namespace {

// These texts are the key names in companies' existing files: changing one makes the saved
// positions read as 0. X is stored under "F-" and Y under "C-", so swapping the two would
// transpose every saved form.
constexpr std::string_view kXPrefix = "F-";
constexpr std::string_view kYPrefix = "C-";
constexpr std::string_view kLengthPrefix = "L-";
constexpr std::string_view kItemXPrefix = "I-";
constexpr std::string_view kFirstItemRow = "Fila Item";
constexpr std::string_view kItemStep = "Fila Salto";
constexpr std::string_view kFontName = "Font Name";
constexpr std::string_view kFontSize = "Font Size";

// Bookkeeping fields of a document that never go on a form.
constexpr std::array<std::string_view, 13> kHeaderFieldsLeftOut = {
    "doc1", "doc2",      "doc3",   "doc4",       "doc5", "imp1",        "imp2",
    "imp3", "Procesado", "Cuenta", "Considerar", "memo", "FechaIngreso"};
// The size is written out by hand. Removing a name without lowering it leaves an empty name at the
// end, and adding one without raising it does not compile.
constexpr std::array<std::string_view, 12> kItemFieldsLeftOut = {
    "Rut",         "TipoDocumento", "Documento", "Corr", "DesCuenta", "NomCuenta",
    "CentroCosto", "ItemGasto",     "Bodega",    "Var1", "Var2",      "Var3"};

// The kind decides how a field is drawn. Integer and AutoInc join Float, so they end at X too, and
// a column type not listed here is treated as text.
InvoiceFieldKind kindOf(db::FieldType type) {
    switch (type) {
    case db::FieldType::Float:
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
        return InvoiceFieldKind::Number;
    case db::FieldType::Date:
        return InvoiceFieldKind::Date;
    default:
        return InvoiceFieldKind::Text;
    }
}

// N is deduced, which lets the two exclusion lists differ in length. Names are compared with
// db::sameName, the database's own rule for names, not with plain equality.
template <std::size_t N>
bool leftOut(const std::array<std::string_view, N>& names, std::string_view field) {
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view name) { return db::sameName(name, field); });
}

// Keeps the order of the table definition. A column added to the catalog becomes a placeable field
// by itself unless its name is put in the exclusion list.
template <std::size_t N>
std::vector<InvoiceField> storedFields(store::TableId table,
                                       const std::array<std::string_view, N>& excluded) {
    std::vector<InvoiceField> fields;
    for (const db::FieldDef& field : store::tableSpec(table).definition.fields)
        if (!leftOut(excluded, field.name))
            fields.push_back({field.name, kindOf(field.type)});
    return fields;
}

// The stored columns come first and the looked-up texts after them; this order is also the order
// of `InvoiceLayout::header`.
std::vector<InvoiceField> buildHeaderFields() {
    std::vector<InvoiceField> fields =
        storedFields(store::TableId::FacVentas, kHeaderFieldsLeftOut);
    for (const CustomerLookup& lookup : kCustomerLookups)
        fields.push_back({std::string(lookup.name), InvoiceFieldKind::Text});
    // Neither of these is taken from the table definition, so they are appended by name. The names
    // become part of the ini keys.
    fields.push_back({std::string(kBranchName), InvoiceFieldKind::Text});
    fields.push_back({std::string(kAmountInWords), InvoiceFieldKind::Text});
    return fields;
}

std::vector<InvoiceField> buildItemFields() {
    std::vector<InvoiceField> fields =
        storedFields(store::TableId::facVentasIt, kItemFieldsLeftOut);
    fields.push_back({"Total", InvoiceFieldKind::Number});
    fields.push_back({"Descripcion2", InvoiceFieldKind::Text});
    return fields;
}

// For the field "Neto" the header keys are "F-Neto", "C-Neto" and "L-Neto".
std::string key(std::string_view prefix, std::string_view field) {
    std::string name(prefix);
    name += field;
    return name;
}

// Loads the file, lets `change` write its keys, and saves it at once.
template <typename Change>
void changeEmpresaIni(const std::filesystem::path& companyFolder, Change&& change) {
    // The file is loaded afresh for each change, so keys saved since the caller read its layout
    // are kept. If `change` throws, the save is never reached.
    const auto file = store::empresaIniOf(companyFolder);
    auto ini = common::IniFile::load(file);
    change(ini);
    ini.save(file);
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
// Later calls do not look at the catalog again.
const std::vector<InvoiceField>& invoiceHeaderFields() {
    static const std::vector<InvoiceField> fields = buildHeaderFields();
    return fields;
}

const std::vector<InvoiceField>& invoiceItemFields() {
    static const std::vector<InvoiceField> fields = buildItemFields();
    return fields;
}

InvoiceLayout readInvoiceLayout(const common::IniFile& ini, std::string_view section) {
    InvoiceLayout layout;
    // Every field gets an entry even when the section has no key for it: its position is then 0,
    // which drawing takes as not placed.
    for (const InvoiceField& field : invoiceHeaderFields())
        layout.header.push_back({field.name, ini.readInteger(section, key(kXPrefix, field.name), 0),
                                 ini.readInteger(section, key(kYPrefix, field.name), 0),
                                 ini.readInteger(section, key(kLengthPrefix, field.name), 0)});
    for (const InvoiceField& field : invoiceItemFields())
        layout.items.push_back(
            {field.name, ini.readInteger(section, key(kItemXPrefix, field.name), 0)});
    layout.firstItemRow = ini.readInteger(section, kFirstItemRow, 0);
    layout.itemStep = ini.readInteger(section, kItemStep, 0);
    layout.fontName = ini.readString(section, kFontName, "");
    layout.fontSize = ini.readInteger(section, kFontSize, 0);
    return layout;
}

void writeInvoiceHeaderLayout(common::IniFile& ini, const InvoiceLayout& layout,
                              std::string_view section) {
    // A zero is written out like any other value, which is how a field is taken off the form. A
    // field absent from `layout.header` is not touched, and its old keys stay.
    for (const HeaderPlacement& placement : layout.header) {
        ini.writeInteger(section, key(kXPrefix, placement.field), placement.x);
        ini.writeInteger(section, key(kYPrefix, placement.field), placement.y);
        ini.writeInteger(section, key(kLengthPrefix, placement.field), placement.length);
    }
    ini.writeString(section, kFontName, layout.fontName);
    ini.writeInteger(section, kFontSize, layout.fontSize);
}

// Item fields have only an X, because their row follows from the first item row and the step,
// which are saved here with them.
void writeInvoiceItemLayout(common::IniFile& ini, const InvoiceLayout& layout,
                            std::string_view section) {
    for (const ItemPlacement& placement : layout.items)
        ini.writeInteger(section, key(kItemXPrefix, placement.field), placement.x);
    ini.writeInteger(section, kFirstItemRow, layout.firstItemRow);
    ini.writeInteger(section, kItemStep, layout.itemStep);
}

// Reads without saving, so opening a layout never adds keys to the file.
InvoiceLayout loadInvoiceLayout(const std::filesystem::path& companyFolder,
                                std::string_view section) {
    return readInvoiceLayout(common::IniFile::load(store::empresaIniOf(companyFolder)), section);
}

void saveInvoiceHeaderLayout(const std::filesystem::path& companyFolder,
                             const InvoiceLayout& layout, std::string_view section) {
    changeEmpresaIni(companyFolder,
                     [&](common::IniFile& ini) { writeInvoiceHeaderLayout(ini, layout, section); });
}

void saveInvoiceItemLayout(const std::filesystem::path& companyFolder, const InvoiceLayout& layout,
                           std::string_view section) {
    changeEmpresaIni(companyFolder,
                     [&](common::IniFile& ini) { writeInvoiceItemLayout(ini, layout, section); });
}

} // namespace tesela::taxdocs

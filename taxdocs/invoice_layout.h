#pragma once
// Where each field of a sales document falls on the company's pre-printed invoice: the layout
// kept in a section of empresa.Ini ("Factura"), one X, Y and length per header field, one X per
// item field, the row of the first item and the step between items, and the font. Positions
// are page units (1/96 inch), whatever the printer.

#include "common/config/ini_file.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::taxdocs {

// The layout the sales window prints with; the window also knows the titles of two more kinds
// of form, which nothing prints yet.
inline constexpr std::string_view kInvoiceLayoutSection = "Factura";
inline constexpr std::string_view kDispatchGuideLayoutSection = "Guia";
inline constexpr std::string_view kReceiptLayoutSection = "Boleta";

// How a field is written on the form.
enum class InvoiceFieldKind {
    Text,   // at (X, Y), cut to its length when it has one
    Number, // right-aligned, ending at X
    Date,   // "5  de  marzo  de  2024" at (X, Y)
};

struct InvoiceField {
    std::string name;
    InvoiceFieldKind kind = InvoiceFieldKind::Text;
};

// The header fields a layout may place, in the order the layout window lists them: the fields
// of FacVentas that belong on a form, the customer's data from tabClientes, the branch name and
// the total in words (`MontoEscrito`).
const std::vector<InvoiceField>& invoiceHeaderFields();
// The item fields a layout may place: the fields of FacVentasIt that belong on a form and the
// item's `Total` and `Descripcion2`.
const std::vector<InvoiceField>& invoiceItemFields();

struct HeaderPlacement {
    std::string field;
    int x = 0;
    int y = 0;
    int length = 0; // characters of a text field; 0: the whole text

    bool operator==(const HeaderPlacement&) const = default;
};

struct ItemPlacement {
    std::string field;
    int x = 0;

    bool operator==(const ItemPlacement&) const = default;
};

struct InvoiceLayout {
    std::vector<HeaderPlacement> header; // one per header field, in the fields' order
    std::vector<ItemPlacement> items;    // one per item field, in the fields' order
    int firstItemRow = 0;                // "Fila Item"
    int itemStep = 0;                    // "Fila Salto"
    std::string fontName;                // "Font Name"; empty: the printer's font
    int fontSize = 0;                    // "Font Size"; 0: the printer's size

    bool operator==(const InvoiceLayout&) const = default;
};

// Every field of both lists with the values of the section; a missing key, or one that is not
// a whole number, reads as 0.
InvoiceLayout readInvoiceLayout(const common::IniFile& ini,
                                std::string_view section = kInvoiceLayoutSection);
// "Almacena Datos": the F-, C- and L- keys of every header field, "Font Name" and "Font Size".
void writeInvoiceHeaderLayout(common::IniFile& ini, const InvoiceLayout& layout,
                              std::string_view section = kInvoiceLayoutSection);
// "Almacena Item": the I- key of every item field, "Fila Item" and "Fila Salto".
void writeInvoiceItemLayout(common::IniFile& ini, const InvoiceLayout& layout,
                            std::string_view section = kInvoiceLayoutSection);

// The same on the company's empresa.Ini, loaded and saved at once (the rest of the file stays
// as it was; a failed save throws common::FileAccessError and leaves the file alone).
InvoiceLayout loadInvoiceLayout(const std::filesystem::path& companyFolder,
                                std::string_view section = kInvoiceLayoutSection);
void saveInvoiceHeaderLayout(const std::filesystem::path& companyFolder,
                             const InvoiceLayout& layout,
                             std::string_view section = kInvoiceLayoutSection);
void saveInvoiceItemLayout(const std::filesystem::path& companyFolder, const InvoiceLayout& layout,
                           std::string_view section = kInvoiceLayoutSection);

} // namespace tesela::taxdocs

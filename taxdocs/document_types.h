#pragma once
// The document types of sales and purchases as data: the lists the windows offer, in their
// order, and how a type is classified (credit notes, reference invoice, book groups).

#include <string>
#include <string_view>
#include <vector>

namespace tesela::taxdocs {

struct DocumentType {
    std::string_view code;
    std::string_view meaning;
};

// The drop-down list of the sales window's type field, in its order.
const std::vector<DocumentType>& salesDocumentTypes();
// The purchase window's "&Tipo de Documento" selector, entries as shown (with the tax service's
// code in brackets and an empty entry).
const std::vector<std::string_view>& purchaseTypeSelector();
// The purchase header's own type list (shown for stored documents).
const std::vector<DocumentType>& purchaseDocumentTypes();

// The stored type of a selector entry: the text before "(" without blanks around it
// ("FELECTRON      (33)" -> "FELECTRON", "FACTURA        " -> "FACTURA").
std::string purchaseTypeOfSelector(std::string_view entry);

// A sales type whose first 8 characters are "NCREDITO": it needs its reference invoice and
// subtracts in the book's grand totals.
bool isSalesCreditNote(std::string_view type);
// The purchase book's credit notes: exactly "NCREDITO" or "NCREDITOEL".
bool isPurchaseCreditNote(std::string_view type);
// Purchases ask for the reference invoice of an "NCREDITOEL" only.
bool purchaseNeedsReference(std::string_view type);
// The reference field "Factura" shows for these selector entries / header types.
bool purchaseSelectorShowsReference(std::string_view entry);
// The sales book groups by the first 8 characters of the type.
std::string salesBookGroupType(std::string_view type);

// The first `count` characters of a type (types are plain ASCII codes).
std::string_view typePrefix(std::string_view type, std::size_t count);

} // namespace tesela::taxdocs

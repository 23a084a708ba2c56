#pragma once
// The tax authority's layouts of the purchase and sales book files and of the small-business
// purchase file, as data: the document type codes, the title lines and the field counts.

#include <optional>
#include <string_view>

namespace tesela::taxdocs {

enum class TaxFileKind { PurchaseBook, SalesBook, SmallBusinessPurchases };

// The authority's code of a document type ("FELECTRON" -> "33"); nullopt for a type the
// authority's table does not list (the field stays empty). The purchase book and the
// small-business file share the purchase table.
std::optional<std::string_view> purchaseTypeCode(std::string_view type);
std::optional<std::string_view> salesTypeCode(std::string_view type);

// The first line of each file.
std::string_view taxFileTitleLine(TaxFileKind kind);
// The number of fields of every data line.
int taxFileFieldCount(TaxFileKind kind);

// Documents per small-business file.
inline constexpr int kSmallBusinessPartSize = 50;

// Other taxes of the purchase book file: the code and rate written when a document has them.
inline constexpr std::string_view kPurchaseOtherTaxCode = "28";
inline constexpr std::string_view kPurchaseOtherTaxRate = "1.5";
// The I.L.A. of the sales book file: its code (the rate is the company's).
inline constexpr std::string_view kSalesIlaCode = "25";
// The reference invoice's code of a credit note whose invoice is not found.
inline constexpr std::string_view kDefaultReferenceCode = "33";

} // namespace tesela::taxdocs

#pragma once
// The documents the tax authority's files take: the purchase or sales documents of a range of
// process months (as year × 12 + month, so November to February crosses the year), in the
// table's order, and the purchases of one process month in the order of the index "Mes".

#include "taxdocs/tax_book.h"
#include "taxdocs/tax_file_lines.h"

#include <vector>

namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

struct TaxFilePeriod {
    int fromYear = 0;
    int fromMonth = 0;
    int toYear = 0;
    int toMonth = 0;
};

std::vector<TaxFileDocument> readTaxFileDocuments(store::TBD& bd, TaxBook book,
                                                  const TaxFilePeriod& period);

// The small-business file's purchases: the process month, by type and correlative.
std::vector<TaxFileDocument> readSmallBusinessPurchases(store::TBD& bd, int year, int month);

// "Número de Registros : 12".
std::string taxFileRecordCountText(std::size_t count);

} // namespace tesela::taxdocs

#pragma once
// The marks of the selective centralizations: `Considerar` = "S" on the documents a run takes.
// Each change is stored at once, as the windows post the column as soon as it changes.

#include "taxdocs/centralization_documents.h"

#include <vector>

namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

// Marks or unmarks one document by its key.
void setConsidered(store::TBD& bd, CentralizedBook book, const std::vector<db::Value>& key,
                   bool considered);

// "&Todas las Facturas" (true) and "&No selecciona ninguna" (false): every document the window
// lists (the month's pending documents of the listed types), in one statement. Returns how many
// changed.
int setAllConsidered(store::TBD& bd, CentralizedBook book, int year, int month, bool considered);

} // namespace tesela::taxdocs

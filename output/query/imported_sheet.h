#pragma once
// What the spreadsheet reader hands to an import: the sheet as a grid of texts (row 0 holds
// the column names) and the reader's option "Sobre escribe Información".

#include "common/export/string_grid_export.h"

namespace tesela::output::query {

struct ImportedSheet {
    common::StringGrid grid;
    bool overwrite = false;
};

} // namespace tesela::output::query

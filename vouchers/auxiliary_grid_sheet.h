#pragma once
// "A Excel" of the grid window "Analisis": its rows as a worksheet, amounts as figures.

#include "common/export/string_grid_export.h"
#include "vouchers/auxiliary_documents.h"

#include <string>
#include <vector>

namespace tesela::vouchers {

inline constexpr const char* kAnalysisSheet = "Analisis";

// The grid's column titles, then one row per grid row; an amount the grid leaves empty stays
// empty.
common::StringGrid analysisGridSheet(const std::vector<AnalysisGridRow>& rows);
// Text for the first four columns, figures for the three amounts.
std::vector<std::string> analysisGridSheetKinds();

} // namespace tesela::vouchers

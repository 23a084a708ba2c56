#pragma once
// "&Imprime" of the grid window "Analisis": its rows as a listing, under the grid's title and
// subtitle and the movement dates of the query.

#include "vouchers/auxiliary_documents.h"

#include <vector>

namespace tesela::output {
class Tlistadofacil;
}

namespace tesela::vouchers {

// One line per row through the listing builder; the user may stop the listing. The builder's
// listing must be free.
void printAnalysisGrid(output::Tlistadofacil& listing, const GridTitles& titles,
                       const DateSpan& movements, const std::vector<AnalysisGridRow>& rows);

// An amount as the grid shows it, before its padding: the screens' format ("0" shows).
std::string gridAmountText(const std::optional<double>& amount);

} // namespace tesela::vouchers

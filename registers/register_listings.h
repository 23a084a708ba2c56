#pragma once
// The printed lists of the cost centres ("Imprimir", "&Información" / "Centros de Costos") and
// of the fixed assets ("Listado Corr.Monetaria"). Both read their table apart: the module's
// datasets do not move.

#include <string_view>

namespace tesela::output {
class Tlistadofacil;
}
namespace tesela::store {
class TBD;
}

namespace tesela::registers {

inline constexpr std::string_view kCostCentresTitle = "C E N T R O S   D E   C O S T O S";
inline constexpr std::string_view kFixedAssetsTitle =
    "Revalorización / Depreciación del Activo Fijo";

// The year's cost centres in code order: code and name. False when the user stopped it.
bool printCostCentres(store::TBD& bd, output::Tlistadofacil& listing);

// The fixed assets in code order for the process year: purchase date, description, initial
// value and residual useful life. Rate, monetary correction, adjusted value and the year's
// depreciation stay empty: they have no rule yet. False when the user stopped it.
bool printFixedAssets(store::TBD& bd, output::Tlistadofacil& listing);

} // namespace tesela::registers

#pragma once
// The windows and the data module created at start-up, in their order; the splash gauge moves
// one step after each.

#include <array>
#include <string_view>

namespace tesela::desktop {

inline constexpr std::array<std::string_view, 28> kLongLivedObjects = {
    "Tformmcontable",   "TBD",
    "Tformglobal",      "TBrDateForm",
    "Tformacceso",      "Tformanalisis",
    "Tformauxiliares",  "Tformbitacora",
    "Tformcreabase",    "Tformcuentas",
    "Tformdeffacturas", "Tformdefcheques",
    "Tformempresas",    "Tformespere",
    "Tformform",        "Tformlista",
    "Tformlogo",        "Tformmovcuentas",
    "TFormparametros",  "Tformpideboletas",
    "Tformpidecheques", "Tformpidecomprobante",
    "Tformpidepago",    "Tformpidecuenta",
    "Tformpidecuentas", "Tformpidedocumentos",
    "Tformselempresa",  "Tformtablas",
};

inline constexpr int kSplashGaugeMaximum = 67;
inline constexpr std::string_view kApplicationTitle = "Contabilidad";
inline constexpr std::string_view kHelpFile = "Sistema de Contabilidad.HLP";
// The main window registers under this class name; a second start finds the first by it.
inline constexpr std::string_view kMainWindowClassName = "Sistema de Contabilidad KIVO";

} // namespace tesela::desktop

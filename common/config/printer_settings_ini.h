#pragma once
// Reading and writing the printer settings of listings, the whole "Impresora" section of
// parametros.Ini. The shared utility window reads them when it is created and writes them
// back whole with its "&Guarda Configuración" button.

#include "common/config/ini_file.h"
#include "common/config/printer_settings.h"

#include <string_view>

namespace tesela::common {

namespace printer_keys {
inline constexpr std::string_view kSection = "Impresora";
inline constexpr std::string_view kPrinterIndex = "Impresora por defecto";
inline constexpr std::string_view kPageWidth = "Ancho Pagina Pixel";
inline constexpr std::string_view kPageHeight = "Alto Pagina Pixel";
inline constexpr std::string_view kLineHeight = "Alto Linea Pixel";
inline constexpr std::string_view kFontSize = "Font Size";
inline constexpr std::string_view kFontName = "Font Tipo";
inline constexpr std::string_view kTopMargin = "Margen Superior";
inline constexpr std::string_view kLeftMargin = "Margen Izquierdo";
inline constexpr std::string_view kRightMargin = "Margen Derecho";
inline constexpr std::string_view kLogoLeft = "Logo justificacion";
inline constexpr std::string_view kLogoHeight = "Logo alto";
inline constexpr std::string_view kLogoWidth = "Logo ancho";
inline constexpr std::string_view kLogoTop = "Logo top";
inline constexpr std::string_view kVoucherNameColumn = "Comp Nombre";
inline constexpr std::string_view kVoucherCostColumn = "Comp CCosto";
inline constexpr std::string_view kVoucherAmountColumn = "Comp Monto";
inline constexpr std::string_view kChequeAmount = "Cheq Monto";
inline constexpr std::string_view kChequeDate = "Cheq fecha";
inline constexpr std::string_view kChequePayee = "Cheq Nombre";
inline constexpr std::string_view kChequeAmountWords = "Cheq Montoesc";
inline constexpr std::string_view kPrintTime = "Imprime Hora";
} // namespace printer_keys

// Missing keys take the defaults of PrinterSettings; a missing printer index stays -1 (the
// report engine's current printer).
PrinterSettings loadPrinterSettings(const IniFile& ini);

// Writes every key of the section. A printer index of -1 (none chosen) is not written, so the
// current printer keeps being used.
void savePrinterSettings(IniFile& ini, const PrinterSettings& settings);

// The printer to use: the configured index while it names an installed printer, otherwise the
// report engine's current one.
int effectivePrinterIndex(const PrinterSettings& settings, int installedPrinters, int currentIndex);

} // namespace tesela::common

#pragma once
// The printer settings of listings: section "Impresora" of parametros.Ini.
// Positions and sizes are page units (1/96 inch); font size is in points.

#include <string>

namespace tesela::common {

struct PrinterSettings {
    int printerIndex = -1;          // "Impresora por defecto"; -1: the system's current printer
    int pageWidth = 810;            // "Ancho Pagina Pixel"
    int pageHeight = 1010;          // "Alto Pagina Pixel"
    int lineHeight = 18;            // "Alto Linea Pixel"
    int fontSize = 9;               // "Font Size"
    std::string fontName = "Arial"; // "Font Tipo"
    int topMargin = 18;             // "Margen Superior"
    int leftMargin = 18;            // "Margen Izquierdo"
    int rightMargin = 18;           // "Margen Derecho"
    bool logoLeft = false;          // "Logo justificacion"
    int logoHeight = 0;             // "Logo alto"
    int logoWidth = 0;              // "Logo ancho"
    int logoTop = 0;                // "Logo top"
    std::string voucherNameColumn = "130";   // "Comp Nombre"
    std::string voucherCostColumn = "186";   // "Comp CCosto"
    std::string voucherAmountColumn = "395"; // "Comp Monto"
    std::string chequeAmount = "443";        // "Cheq Monto"
    std::string chequeDate = "495";          // "Cheq fecha"
    std::string chequePayee = "535";         // "Cheq Nombre"
    std::string chequeAmountWords = "568";   // "Cheq Montoesc"
    bool printTime = true;                   // "Imprime Hora"

    bool operator==(const PrinterSettings&) const = default;
};

} // namespace tesela::common

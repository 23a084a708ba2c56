#pragma once
// The captions and messages of the spreadsheet export, as the user sees them.

#include <string>
#include <string_view>

namespace tesela::common {

inline constexpr std::string_view kNoDestinationMessage =
    "No indico el fichero de destino\r\nde los datos";
inline constexpr std::string_view kTooManyRowsMessage =
    "El número de registros del origen en superior a \r\nla capacidad de filas soportadas por "
    "excel";
inline constexpr std::string_view kCannotCreatePrefix = "No se pudo crear el\r\nfichero EXCEL ";
inline constexpr std::string_view kSheetNamePrefix = "Nombre de la planilla : ";
inline constexpr std::string_view kProgressCaption = "Progreso exportación";

// The most rows of data an export takes; the spreadsheet format itself stops at 65536.
inline constexpr int kMaxExportRows = 65000;

// The count beside the progress bar: "/" + rows.
inline std::string progressCountText(int total) {
    return "/" + std::to_string(total);
}

} // namespace tesela::common

#pragma once
// The texts start-up shows, exactly as users know them (the trailing blanks included).

#include <string_view>

namespace tesela::desktop::startup_messages {

inline constexpr std::string_view kCreationFailed = "Error en la Creación de la Aplicación ";
inline constexpr std::string_view kAliasFailed = "Error en la asignación de ALIAS ";
inline constexpr std::string_view kRegisterCreationFailed = "Error en la creación de la EMPRESA ";
inline constexpr std::string_view kConnectionFailed = "Error en la conexión de archivo EMPRESA ";
inline constexpr std::string_view kOpenFailed = "Error en la apertura del archivo EMPRESAS ";
inline constexpr std::string_view kOnlyCompanyFailed = "Error en la selección de LA UNICA EMPRESA ";
inline constexpr std::string_view kSelectionFailed = "Error en la selección de la EMPRESA ";
inline constexpr std::string_view kRunAgain = "Corra aplicación nuevamente";
inline constexpr std::string_view kEntryAuditText = "Entrada al Sistema   ";

// Failures the old program let escape without a message of their own.
inline constexpr std::string_view kNetworkDirectoryFailed =
    "No se puede usar el directorio de control de red ";
inline constexpr std::string_view kFirstCompanyFailed =
    "Error en el ingreso de la primera EMPRESA ";
inline constexpr std::string_view kEntryAuditFailed =
    "Error al registrar la entrada en la bitácora ";

} // namespace tesela::desktop::startup_messages

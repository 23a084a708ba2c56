#pragma once
// The captions, confirmations and messages of the query windows and the table tool, as the
// user sees them.

#include <string_view>

namespace tesela::output::query {

inline constexpr std::string_view kNoRowsToPrint = "Sin registros a imprimir";
inline constexpr std::string_view kSelectTableFirst = " Primero seleccione tabla ";
inline constexpr std::string_view kPickColumnFirst =
    "Pinche la columna deseada y luego donde dice PINCHE AQUI";
inline constexpr std::string_view kPickHere = "PINCHE AQUI";
inline constexpr std::string_view kConfirmChange = "Esta seguro que desea cambiar el campo ";
inline constexpr std::string_view kConfirmNumbering = "Esta seguro que desea asignar correlativo ";
inline constexpr std::string_view kConfirmDelete =
    "Esta seguro que desea eliminar todos los registros en pantalla ";
inline constexpr std::string_view kDone = "Listo ";

// Refusals of the supervisor's tools and of the copies; they name what was refused.
inline constexpr std::string_view kSupervisorOnly =
    "Sólo el usuario tipo SUPERVISOR puede usar esta opción: ";
inline constexpr std::string_view kUsersTableRefused =
    "La tabla de usuarios sólo la puede consultar el SUPERVISOR";
inline constexpr std::string_view kPasswordFieldRefused =
    "La palabra clave de los usuarios no se muestra ni se cambia desde esta ventana";
inline constexpr std::string_view kCopyOntoCompanyRefused =
    "La carpeta de destino es la carpeta de la empresa: copiar la tabla sobre sí misma la "
    "destruiría. Elija otra carpeta.";
inline constexpr std::string_view kImportFromItselfRefused =
    "No se puede importar una tabla sobre sí misma. Elija otra carpeta o tabla.";
inline constexpr std::string_view kOneStatementOnly =
    "Escriba una sola instrucción SQL (sin ';' entre instrucciones)";
inline constexpr std::string_view kEmptySql = "Escriba la instrucción SQL en el recuadro";

// The filter builder's window caption after "Aplica", as the old dialog left it.
inline constexpr std::string_view kFilteredCaption = "Customers - Filtered";
inline constexpr std::string_view kUnfilteredCaption = "Customers - Unfiltered";

} // namespace tesela::output::query

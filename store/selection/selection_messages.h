/*
 * Holds the texts as compile-time constants shared by the rules and the windows. Some are complete
 * messages and others are pieces put around a year or a folder, which is why their leading and
 * trailing blanks count.
 */
#pragma once
// The texts of company selection and recording, exactly as users know them (trailing blanks
// included).

#include <string_view>

namespace tesela::store::selection_messages {

inline constexpr std::string_view kPreparingTables = "Preparando Tablas";
inline constexpr int kPreparingSteps = 15;
inline constexpr std::string_view kNoFolder = "No existe Directorio ";
inline constexpr std::string_view kYearUndefined = " :  Año Contable no definido ";
// Goes directly after the digits of the year. Blanks and capitals differ from kYearUndefined, so
// the two are not interchangeable.
inline constexpr std::string_view kYearNotDefined = " : Año Contable NO Definido ";
inline constexpr std::string_view kRestoringPeriod = "Reestableciendo Fecha de Proceso Original";

inline constexpr std::string_view kFirstInstallation =
    "Primera instalación del sistema\n\nIngrese Datos de la Empresa ";
inline constexpr std::string_view kNameMissing = "Ingrese Nombre de la Empresa ";
inline constexpr std::string_view kCompanyExists = " Empresa Ya existe ";
// Stands before the folder and kFolderSuffix after it: EMP4 gives "Carpeta de empresa EMP4 No
// existe ".
inline constexpr std::string_view kFolderPrefix = "Carpeta de empresa ";
inline constexpr std::string_view kFolderSuffix = " No existe ";
inline constexpr std::string_view kCannotCreateFolder = "No puede crear directorio ";
inline constexpr std::string_view kCancelQuestion = "Desea Cancelar el Proceso  ";
inline constexpr std::string_view kDeleteQuestion =
    "Directorio no será borrado por programa \n\nRespalde y borre con \"Administrador de "
    "Archivos\"";
inline constexpr std::string_view kAllDeleted =
    "Eliminadas todas las Empresas, Corra aplicación nuevamente";
inline constexpr std::string_view kRunAgain = "Corra aplicación nuevamente";

} // namespace tesela::store::selection_messages

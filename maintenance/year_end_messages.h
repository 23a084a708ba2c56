/*
 * Fixed Spanish wording for the year-end closing, kept as constants so that labels, questions and
 * audit entries are each spelled in one place. Texts that take a year end in a blank, and withYear
 * puts the number straight after it. Questions that continue after the year are split in two, the
 * second half starting with the full stop.
 */
#pragma once
// The texts of the year-end closing: labels, messages and audit entries.

#include <string>

namespace tesela::maintenance::year_end_text {

inline constexpr const char* kCaption = "Cierre Anual";
inline constexpr const char* kCreateLabel = "Crea Año : ";                         // + (y+1)
inline constexpr const char* kOpeningLabel = "Genera Comprobante de Apertura  : "; // + (y+1)
inline constexpr const char* kCopyChartLabel = "Limpia Totales Cuentas Contables ";
inline constexpr const char* kCloseLabel = "Cierra Año definitivamente";

inline constexpr const char* kYearCreatedAudit = "Crea Año  ";                            // + (y+1)
inline constexpr const char* kChartCopiedAudit = "Traspasa Cuentas y Centros de Costos "; // + (y+1)
inline constexpr const char* kOpeningAudit = "Genera Comprobante Apertura  ";             // + (y+1)
// Unlike kCloseLabel, this has a capital D and a trailing blank although no year is marked to
// follow, so the two are not interchangeable.
inline constexpr const char* kClosedAudit = "Cierra Año Definitivamente ";

inline constexpr const char* kYearCreatedNow = "Creado Año Contable ";                // + (y+1)
inline constexpr const char* kYearNotCreated = "Aun no ha sido creado Año Contable "; // + (y+1)
inline constexpr const char* kYearExists = "Plan de cuenta ya existe. Se supone año creado";
inline constexpr const char* kNoResultAccount =
    "Defina en Parámetros  Cuenta Contable Utilidad / Pérdida ";
inline constexpr const char* kUnbalanced = "Comprobante descuadrado. No será centralizado ";
inline constexpr const char* kVoucherTaken = "Comprobante YA existe ";
inline constexpr const char* kUnsavedVoucher =
    "Hay un comprobante en digitación sin actualizar. Actualícelo o elimínelo antes de generar "
    "el Comprobante de Apertura";

// YearEndClosing describes earlier openings by a glosa that begins like this, so check a new
// wording against vouchers already stored.
inline constexpr const char* kOpeningGlosa = "Comprobante de Apertura "; // + today
inline constexpr const char* kOpeningLine = "Apertura";

inline constexpr const char* kCopyChartQuestion =
    "Se copiarán nuevamente las Cuentas Contables y Centros de Costos al Año Contable ";
inline constexpr const char* kCopyChartQuestionEnd =
    ". Las cuentas del nuevo año que no tengan movimientos se perderán. ¿ Desea continuar ?";
inline constexpr const char* kReplaceOpeningQuestion =
    "Ya existe un Comprobante de Apertura en el Año Contable "; // + (y+1) + kReplaceOpeningEnd
inline constexpr const char* kReplaceOpeningEnd = ". ¿ Desea reemplazarlo ?";

// Adds no separator and no offset: the caller passes the year to show, so withYear(kCreateLabel,
// 2025) gives "Crea Año : 2025". The text must not be null.
inline std::string withYear(const char* text, int year) {
    return text + std::to_string(year);
}

} // namespace tesela::maintenance::year_end_text

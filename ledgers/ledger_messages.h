/*
 * Holds fixed Spanish texts, some of them fragments whose leading or trailing blanks separate them
 * from whatever is joined on; trimming a literal would run the words together.
 */
#pragma once
// The texts the totals, ledgers and statements show and write to the audit log.

namespace tesela::ledgers::msg {

inline constexpr const char* kYearNotDefined = " Año Contable NO Definido ";
inline constexpr const char* kNoAccounts = " Sin Cuentas Definidas ";
inline constexpr const char* kYearPrefix = " Año Contable ";
inline constexpr const char* kYearNotCreated = " No Creado";
inline constexpr const char* kCannotClose = "No podrá cerrar Mes ";
inline constexpr const char* kAwaitingCentralization = "Documentos Aun Sin Centralizar";
inline constexpr const char* kClosingPanel = "Actualizando y Cerrando  Mes ";
inline constexpr const char* kYearPanel = "Actualizando Mayor. ";
inline constexpr const char* kYearPanelEnd = " ANUAL";
inline constexpr const char* kClosingAudit = "Cierre Mes  ";
// Differs from kNoMovements in its capital letter and outer blanks, so the two are not
// interchangeable.
inline constexpr const char* kNoLines = " Sin Movimientos ";
inline constexpr const char* kNoMovements = "Sin movimientos";

} // namespace tesela::ledgers::msg

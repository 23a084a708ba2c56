#pragma once
// The analysis entry ("Pide Análisis") of the current working line, as logic: what the window
// shows on opening, the key check and "&Acepta".

#include "platform/db/value.h"

#include <optional>
#include <string>
#include <string_view>

namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

// CONTROL and ACTIVOFIJO keep a code instead of a RUT, a quantity and a second RUT.
bool keepsCodeAndQuantity(std::string_view auxiliaryType);

// The key typed in "Au&Xiliar": a RUT (UserError " RUT INVALIDO ") given back in its stored
// form, or the code as typed for CONTROL and ACTIVOFIJO.
std::string checkAuxiliaryKey(std::string_view auxiliaryType, std::string_view typed);

// The name of an auxiliary of a type ("" when not registered).
std::string auxiliaryName(store::TBD& bd, std::string_view auxiliaryType, std::string_view key);

struct AnalysisEntry {
    std::string auxiliar;
    std::string tipoReferencia;
    double referencia = 0;
    std::optional<db::Date> fechaReferencia;
    std::optional<db::Date> fechaVencimiento;
    double valor = 0;      // "Cantidad", CONTROL and ACTIVOFIJO
    std::string secondRut; // "Rut", CONTROL and ACTIVOFIJO
};

// Opening on the current working line: the working analysis row that exists, or defaults (the
// line's date as both dates).
AnalysisEntry openAnalysisEntry(store::TBD& bd);

// "&Acepta": key and document type given ("Análisis incompleto"); an empty date becomes the
// line's date; the document date not after the line's ("Fecha Documento debe ser anterior a
// Fecha Comprobante") and the due date not before the document date ("Fecha Vencimiento debe
// ser posterior a Fecha Documento"). Writes the working analysis row in line with the current
// working line and, when the line has no `Documento`, gives it documentReference().
void acceptAnalysisEntry(store::TBD& bd, const AnalysisEntry& entry);

} // namespace tesela::vouchers

#pragma once
// The bank movement of a voucher line on a "BANCO" account ("Formulario Ingreso Cheques"): its
// analysis row names the bank, the movement and the document. A bank line cannot be posted
// without it (the line checks require its analysis row like any other).

#include "platform/db/value.h"

#include <array>
#include <string>
#include <string_view>

namespace tesela::store {
class TBD;
}

namespace tesela::vouchers {

inline constexpr std::string_view kBankAuxiliaryType = "BANCO";
inline constexpr std::array<std::string_view, 5> kBankMovements = {"CHEQUES", "DEPOSITOS", "CARGOS",
                                                                   "ABONOS", "TRANSFER"};

struct BankMovement {
    std::string movimiento = "CHEQUES"; // TipoReferencia
    double numero = 0;                  // Referencia
    db::Date fechaDocumento;
    db::Date fechaVencimiento;
    std::string bankCode; // Auxiliar
};

// On opening, for the current working line: its working analysis row when there is one;
// otherwise CHEQUES, the line's `Documento` as number, the voucher date as both dates and
// `firstBankCode` (the first bank of the company's list).
BankMovement openBankMovement(store::TBD& bd, std::string_view firstBankCode);

// "&Acepta": movement and number given, else UserError "Análisis incompleto". The working
// analysis row takes the line's account, auxiliary type, description and amounts, Valor 0 and
// the movement; the line's `Documento` takes the number.
void acceptBankMovement(store::TBD& bd, const BankMovement& movement);

} // namespace tesela::vouchers

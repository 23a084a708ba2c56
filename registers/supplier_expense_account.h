#pragma once
// "Cuenta Gasto" of a supplier (`Region`): the expense account the purchases window proposes
// for its documents. It must be an account that takes lines: imputable and enabled.

#include <string>
#include <string_view>

namespace tesela::store {
class TBD;
}

namespace tesela::registers {

// The supplier's field that keeps it.
inline constexpr std::string_view kExpenseAccountField = "Region";

// The restriction of the chart the account button lists, and its pick list's caption.
inline constexpr std::string_view kExpenseAccountFilter = "Imputable = True and Habilitada = True";
inline constexpr std::string_view kExpenseAccountCaption = "CUENTAS CONTABLES";

// The code without the blanks an empty masked edit leaves ("_.__.___" or " .  .   " give "").
std::string typedAccountCode(std::string_view text);

// True when the chart of the process year holds the code as an imputable, enabled account.
bool isExpenseAccountChoice(store::TBD& bd, std::string_view code);

// The refusal of a code that is not one.
std::string expenseAccountRefusal(std::string_view code);

} // namespace tesela::registers

/*
 * Tells whether a typed expense account is blank, whether the chart accepts it, and how to word
 * its refusal.
 */
#include "registers/supplier_expense_account.h"

#include "platform/db/table.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"

#include <cstdint>

namespace tesela::registers {

// One character other than a blank, dot or underscore is enough to return the whole text
// unchanged, so "1.__.___" keeps its underscores.
std::string typedAccountCode(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '.' && c != '_')
            return std::string(text);
    return {};
}

bool isExpenseAccountChoice(store::TBD& bd, std::string_view code) {
    const db::Value yes{std::int64_t{1}};
    // All three conditions must hold in the same chart row.
    return store::rowExists(bd.Cuentas(), {"Cuenta", "Imputable", "Habilitada"},
                            {db::Value{std::string(code)}, yes, yes});
}

std::string expenseAccountRefusal(std::string_view code) {
    return "Cuenta Gasto " + std::string(code) +
           " no existe en el plan de cuentas, no es imputable o no está habilitada";
}

} // namespace tesela::registers

#pragma once
// What the accounts window shows of an account and what its drop-down lists offer. The grid's
// columns are also the columns of its spreadsheet export, which the chart import reads back by
// field name or by title.

#include <array>
#include <string_view>

namespace tesela::registers {

struct ChartColumn {
    std::string_view field;
    std::string_view title;
};

// Grid columns in order: every flag of the account, "Item de Gasto" (`Var1`) included.
inline constexpr std::array<ChartColumn, 11> kChartColumns = {{
    {"Cuenta", "Cuenta"},
    {"Descripcion", "Descripción"},
    {"Nivel", "Nivel"},
    {"Imputable", "Imputable"},
    {"TipoAuxiliar", "TipoAuxiliar"},
    {"Auxiliar", "Auxiliar"},
    {"CentroCosto", "CentroCosto"},
    {"Habilitada", "Habilitada"},
    {"Equivalencia", "Clasificación"},
    {"TipoCuenta", "TipoCuenta"},
    {"Var1", "Item de Gasto"},
}};

// "C&lasificación": assets and losses have debtor balances, liabilities and gains creditor ones.
inline constexpr std::array<std::string_view, 4> kClassifications = {"ACTIVO", "PASIVO", "PERDIDA",
                                                                     "GANANCIA"};
// "&Tipo Auxiliar": the register whose entries are the auxiliaries of the account's analysis.
inline constexpr std::array<std::string_view, 8> kAccountAuxiliaryTypes = {
    "CLIENTES", "PROVEEDORES", "HONORARIOS", "PERSONAL", "CONTROL", "ACTIVOFIJO", "OTROS", "BANCO"};
// "Es &Fac/Hon. por (Pagar/Cobrar)": the documents whose totals the account collects; "" none.
inline constexpr std::array<std::string_view, 4> kAccountTypes = {"", "CLIENTES", "PROVEEDORES",
                                                                  "HONORARIOS"};

template <std::size_t N>
bool inList(const std::array<std::string_view, N>& list, std::string_view value) {
    for (std::string_view item : list)
        if (item == value)
            return true;
    return false;
}

} // namespace tesela::registers

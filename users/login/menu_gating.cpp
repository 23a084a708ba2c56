#include "users/login/menu_gating.h"

#include "common/access/user_types.h"

#include <algorithm>

namespace tesela::users {

namespace {

const std::vector<std::string>& digitadorEntries() {
    static const std::vector<std::string> entries = {
        "&Plan de Cuentas",
        "Pago Factura",
        "Vencimientos",
        "Centralización de Facturas de Compras",
        "Centralización Facturas de Ventas",
        "Cierre Anual",
        "Selecciona otro Usuario",
        "Renumeración de Comprobantes",
        "Verifica la Información",
        "Pago Proveedores",
        "Pago Documentos",
        std::string(kToolsMenu),
    };
    return entries;
}

const std::vector<std::string>& contadorEntries() {
    static const std::vector<std::string> entries = {
        "Parámetros",
        std::string(kUsersEntry),
        "Bitácora",
        "Datos de la Empresa",
        "Importa Información desde otra empresa",
        "Define dimensiones en impresora",
        "Define Facturas en impresora",
        "Reconstruye Tablas Dañadas",
        "Respalda a Disquette (Antiguo)",
        "Respalda Informacion ",
        "Consultas tablas",
    };
    return entries;
}

// The entries enabled before the rules of the user type apply.
const std::vector<std::string>& alwaysReenabled() {
    static const std::vector<std::string> entries = {
        "&Plan de Cuentas",
        "Balances",
        "Saldos",
        "Análisis",
        "Centralización de Facturas de Compras",
        "Centralización Facturas de Ventas",
        "Cambio de Mes",
        "Cierre Anual",
        "Selecciona otro Usuario",
        "Imprime Hojas Foliadas",
        "Control Folios de Documentos",
        "Verifica la Información",
        "Parámetros",
        std::string(kUsersEntry),
        "Bitácora",
        "Datos de la Empresa",
        "Importa Información desde otra empresa",
        "Define dimensiones en impresora",
        "Define Facturas en impresora",
        "Reconstruye Tablas Dañadas",
        "Respalda a Disquette (Antiguo)",
        "Respalda Informacion ",
        "Consultas tablas",
        "Renumeración de Comprobantes",
    };
    return entries;
}

void addAll(std::set<std::string>& to, const std::vector<std::string>& entries) {
    to.insert(entries.begin(), entries.end());
}

} // namespace

const std::vector<std::string>& gatedMenuEntries() {
    static const std::vector<std::string> entries = [] {
        std::vector<std::string> all = alwaysReenabled();
        for (const auto* list : {&digitadorEntries(), &contadorEntries()})
            for (const auto& entry : *list)
                if (std::find(all.begin(), all.end(), entry) == all.end())
                    all.push_back(entry);
        all.push_back(std::string(kVoucherLibraryEntry));
        return all;
    }();
    return entries;
}

std::set<std::string> disabledMenuEntries(std::string_view userType, bool voucherLibraryOn) {
    std::set<std::string> disabled;
    if (!voucherLibraryOn)
        disabled.insert(std::string(kVoucherLibraryEntry));
    switch (common::userTypeOf(userType)) {
    case common::UserType::Supervisor:
        break;
    case common::UserType::Contador:
        addAll(disabled, contadorEntries());
        break;
    case common::UserType::Digitador:
        addAll(disabled, digitadorEntries());
        break;
    case common::UserType::Unknown:
        addAll(disabled, digitadorEntries());
        addAll(disabled, contadorEntries());
        break;
    }
    return disabled;
}

} // namespace tesela::users

#include "forms/pick_list_kind.h"

#include "platform/db/dialect.h"
#include "platform/db/filter_case_fold.h"

#include <array>

namespace tesela::forms {

namespace {

struct KindRow {
    std::string_view caption;
    PickListSource source;
    std::string_view table;
    std::string_view filterField;
};

constexpr std::array<KindRow, 7> kKinds = {{
    {"PROVEEDORES", PickListSource::Query, "tabProveedores", "empresa"},
    {"CLIENTES", PickListSource::Query, "tabClientes", "empresa"},
    {"HONORARIOS", PickListSource::Query, "TabHonorarios", "nombre"},
    {"PERSONAL", PickListSource::AuxiliariesTable, "TabAuxiliares", "Nombre"},
    {"OTROS", PickListSource::AuxiliariesTable, "TabAuxiliares", "Nombre"},
    {"CONTROL", PickListSource::AuxiliariesTable, "TabAuxiliares", "Nombre"},
    {"ACTIVOFIJO", PickListSource::AuxiliariesTable, "TabAuxiliares", "Nombre"},
}};

bool isCustomers(const PickListKind& kind) {
    return kind.caption == "CLIENTES";
}

} // namespace

// The caption must match exactly, case included: "CLIENTES" is found, "Clientes" is not.
std::optional<PickListKind> pickListKindOf(std::string_view caption) {
    for (const auto& row : kKinds)
        if (row.caption == caption)
            return PickListKind{std::string(row.caption), row.source, std::string(row.table),
                                std::string(row.filterField)};
    return std::nullopt;
}

std::string pickListSql(const PickListKind& kind, PickListOrder order) {
    const std::string columns = isCustomers(kind) ? "rut, var1, Nombre" : "rut, nombre";
    const std::string filtered = "coalesce(" + kind.filterField + ", '')";
    const std::string parameter = ":" + std::string(kPickListFilterParameter);
    return "SELECT " + columns + " FROM " + kind.table + " WHERE " +
           db::positionSql(db::filter::foldCaseSql(filtered), db::filter::foldCaseSql(parameter)) +
           " > 0 ORDER BY " + (order == PickListOrder::Rut ? "rut" : "nombre, rut");
}

std::string pickListColumns(const PickListKind& kind, PickListOrder order) {
    if (isCustomers(kind))
        return order == PickListOrder::Rut ? "Rut;Var1;Nombre" : "Nombre;Var1;Rut";
    return order == PickListOrder::Rut ? "Rut;Nombre" : "Nombre;Rut";
}

std::string auxiliaryIndexFor(PickListOrder order) {
    return order == PickListOrder::Rut ? std::string() : std::string("nombres");
}

} // namespace tesela::forms

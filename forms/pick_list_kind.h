#pragma once
// The lists the pick list builds itself, named by its caption: suppliers, customers and fee
// earners through a query whose filter text is only ever a parameter value, and the auxiliaries
// of one type (personnel, control, other, fixed assets) through their table's index.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::forms {

enum class PickListOrder { Rut, Nombre };

enum class PickListSource { Query, AuxiliariesTable };

struct PickListKind {
    std::string caption; // "PROVEEDORES"...
    PickListSource source = PickListSource::Query;
    std::string table;       // the catalogued table the rows come from
    std::string filterField; // the field the filter text is looked for in
};

// The kind a caption names, or nothing for a caption the pick list does not build itself.
std::optional<PickListKind> pickListKindOf(std::string_view caption);

// The SQL of a query kind: the rows whose filter field contains the text bound as ":filtro"
// (case and accents of Spanish letters aside), in the chosen order.
std::string pickListSql(const PickListKind& kind, PickListOrder order);
inline constexpr std::string_view kPickListFilterParameter = "filtro";

// The columns shown, the first one in the order chosen ("Rut;Nombre" or "Nombre;Rut"...).
std::string pickListColumns(const PickListKind& kind, PickListOrder order);

// The index of `TabAuxiliares` for an order: the primary one ("") or "nombres".
std::string auxiliaryIndexFor(PickListOrder order);

} // namespace tesela::forms

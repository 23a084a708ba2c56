#pragma once
// The account grouping of the grouped income statement ("Agrupación de Cuentas "): six groups of
// accounts, each an ordered list kept in `cuentasagrupadas` (`orden` 1, `grupo`, `corr` from 1).
// The list is edited in memory (an account added once, rows moved up and down, a row removed)
// and stored whole by "Almacena" in one transaction.

#include "common/access/current_user.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::store {
class TBD;
}

namespace tesela::registers {

inline constexpr int kGroupingOrder = 1;
// Group i + 1 of `grupo`.
inline constexpr std::array<std::string_view, 6> kAccountGroups = {
    "Ingresos Operacionales", "Egresos Operacionales",     "Gastos de Administración",
    "Depreciaciones",         "Ingresos No Operacionales", "Egresos No Operacionales"};

inline constexpr const char* kRemoveRowQuestion = "Seguro desea Eliminar ?";
inline constexpr const char* kRowKeptMessage = " NO será eliminado ";

struct GroupedAccount {
    std::string code;
    std::string description;
    bool empty() const { return code.empty(); }
    bool operator==(const GroupedAccount&) const = default;
};

// The rows of one group as the grid shows them. There is always at least one row: an empty
// group shows a single empty row, as the grid does.
class AccountGrouping {
public:
    explicit AccountGrouping(std::vector<GroupedAccount> rows = {});

    const std::vector<GroupedAccount>& rows() const { return rows_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }

    // "Trae Cuenta": the account as a new last row, or in the single empty row. An account already
    // in the group is refused ("Cuenta " + code + " ya está en el grupo").
    void add(GroupedAccount account);
    // "Sube" / "Baja": swaps the row with its neighbour; the row's new index (the same at the
    // first or last row, or for an index outside the rows).
    int moveUp(int row);
    int moveDown(int row);
    // "Elimina línea" once confirmed: the row goes, the last remaining one is only emptied.
    void removeRow(int row);

private:
    std::vector<GroupedAccount> rows_;
};

// The title of a group (1..6); std::out_of_range otherwise.
std::string_view groupName(int group);

// The stored rows of a group in `corr` order; none while the table does not exist.
std::vector<GroupedAccount> loadGroup(store::TBD& bd, int group);

// "Almacena": the group's stored rows are replaced by the non-empty rows in their order
// (`corr` 1, 2, ...), with the user and today's date, in one transaction. A repeated account is
// refused before anything is written. The table is created when it does not exist yet.
// Refused without the modify right.
void storeGroup(store::TBD& bd, const common::CurrentUser& user, int group,
                const std::vector<GroupedAccount>& rows);

} // namespace tesela::registers

#pragma once
// The pick lists of an item cell (F4 or a double click): the chart's accounts that take lines,
// and as the line's account asks, its cost centres, expense items or auxiliaries.

#include <QString>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tesela::store {
class TBD;
}

namespace tesela::taxdocs {

class ItemGrid;

// Lists the account column's choices: the code chosen, nothing when the list was left.
using ItemAccountChooser = std::function<std::optional<std::string>()>;

// The text chosen for the cell: an auxiliary as its code or RUT padded to 13 and its name (the
// line rules find the auxiliary by the first 12 characters); nothing when the cell has no list
// or nothing was chosen.
std::optional<QString> chooseForItemCell(store::TBD& bd, QWidget* window, const ItemGrid& grid,
                                         int row, int column,
                                         const ItemAccountChooser& chooseAccount);

// "CUENTAS CONTABLES": the chart restricted to the accounts that take lines, and given back as
// it was.
std::optional<std::string> choosePostableAccount(store::TBD& bd, QWidget* window);

} // namespace tesela::taxdocs

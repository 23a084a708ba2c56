/*
 * Runs the pick list that belongs to an item cell and turns the choice into cell text. The column,
 * together with what the row's account asks for, selects the dataset; a cell that matches neither
 * yields nothing. The account column is handed to the caller's chooser, for which
 * choosePostableAccount is one ready-made body.
 */
#include "taxdocs/windows/item_cell_lists.h"

#include "forms/tformlista.h"
#include "platform/db/field.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"
#include "taxdocs/windows/item_grid.h"
#include "taxdocs/windows/scoped_table_filter.h"
#include "taxdocs/windows/window_texts.h"

namespace tesela::taxdocs {

namespace {

// The code or RUT padded to 13, then the name, cut to the cell's 50 characters.
QString auxiliaryCellText(const std::string& code, const forms::Tformlista& list) {
    std::string name = list.chosenValue("Nombre");
    if (name.empty())
        name = list.chosenValue("Descripcion");
    std::string padded = code;
    // A code of 10 characters gets 3 spaces, so the name starts at position 14 and has 37 of the
    // 50 left. A code longer than 13 is not cut and pushes the name along.
    if (padded.size() < 13)
        padded.append(13 - padded.size(), ' ');
    return qs(db::cutToCharacters(padded + name, 50));
}

} // namespace

std::optional<QString> chooseForItemCell(store::TBD& bd, QWidget* window, const ItemGrid& grid,
                                         int row, int column,
                                         const ItemAccountChooser& chooseAccount) {
    const ItemGridLayout& columns = grid.gridLayout();
    if (column == columns.account) {
        const auto chosen = chooseAccount();
        return chosen ? std::optional<QString>(qs(*chosen)) : std::nullopt;
    }
    const std::string code = st(grid.trimmedCellText(row, columns.account));
    // The other lists depend on the account typed in the same row: with that cell empty or its
    // code unknown, no list opens.
    const auto account = code.empty() ? std::nullopt : store::findAccount(bd.Cuentas(), code);
    if (!account)
        return std::nullopt;
    forms::Tformlista list(bd.session(), window);
    bool auxiliary = false;
    if (column == columns.costCentre && account->costCentre) {
        list.listDataSet(bd.CCostos(), QStringLiteral("CENTROS DE COSTOS"),
                         "CentroCosto;Descripcion", "CentroCosto");
    } else if (column == columns.expenseItem && account->expenseItem) {
        list.listDataSet(bd.ItemGastos(), QStringLiteral("ITEM DE GASTOS"), "Item", "Item");
    } else if (column == columns.description && !account->auxiliaryType.empty()) {
        auxiliary = true;
        if (account->auxiliaryType == "ACTIVOFIJO")
            list.listDataSet(bd.ActivoFijo(), QStringLiteral("ACTIVO FIJO"), "Codigo;Descripcion",
                             "Codigo");
        else if (!list.listKind(qs(account->auxiliaryType)))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    const auto chosen = list.choose();
    if (!chosen)
        return std::nullopt;
    // The list must still be alive here, because the name is read from its chosen row.
    return auxiliary ? auxiliaryCellText(*chosen, list) : qs(*chosen);
}

std::optional<std::string> choosePostableAccount(store::TBD& bd, QWidget* window) {
    db::Table& chart = bd.Cuentas();
    // Declared before the list, so it is destroyed after it: the chart's own filter comes back
    // once the list is gone, also when an exception leaves the function.
    const ScopedTableFilter postable(chart, "Imputable = True and Habilitada = True");
    forms::Tformlista list(bd.session(), window);
    list.listDataSet(chart, QStringLiteral("CUENTAS CONTABLES"), "Cuenta;Descripcion", "Cuenta");
    return list.choose();
}

} // namespace tesela::taxdocs

/*
 * Sets up the expense items' window in its constructor, ordering the table by item and binding
 * three edits, with the rest of its behaviour inherited.
 */
#include "registers/windows/tformitemgastos.h"

#include "platform/db/table.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_edit.h"

namespace tesela::registers {

Tformitemgastos::Tformitemgastos(store::TBD& bd, common::CurrentUser user, QWidget* parent)
    : RegisterWindow(bd, RegisterKind::ExpenseItems, std::move(user), parent) {
    setObjectName("formitemgastos");
    db::Table& items = editor().table();
    // The index is switched only while browsing; a table with a row open keeps the order it
    // already had.
    if (items.state() == db::DataSetState::Browse)
        items.setIndexName("item");
    // The number is the register's to give (its field is read-only to the controls).
    addEdit(QStringLiteral("Numero"), "Numero", "editnumero", 6)->setFocusPolicy(Qt::NoFocus);
    addEdit(QStringLiteral("Item de Gastos"), "Item", "edititem", 20);
    addEdit(QStringLiteral("&Descripción"), "Descripcion", "editdescripcion", 50);
    grid()->setColumns("Numero;Item;Descripcion");
}

} // namespace tesela::registers

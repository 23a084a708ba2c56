/*
 * Opens a register's window on a new record and works out which RUT came of it. The table's state
 * after the dialog decides, not the dialog's result.
 */
#include "taxdocs/windows/party_registration.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "registers/windows/register_window.h"

namespace tesela::taxdocs {

namespace {

bool beingTyped(const db::Table& records) {
    return records.state() == db::DataSetState::Insert || records.state() == db::DataSetState::Edit;
}

} // namespace

std::string registerParty(registers::RegisterWindow& window, db::Table& records,
                          const std::string& rut, const std::function<int(QDialog&)>& runModal) {
    window.ingresa();
    // Only a record really opened for insertion takes the RUT; in another state the write would
    // touch an existing record or fail.
    if (records.state() == db::DataSetState::Insert)
        records.field("Rut").setAsString(rut);
    runModal(window);
    if (beingTyped(records))
        records.cancel(); // the register was left without "&Acepta"
    if (records.active() && !records.isEmpty() && records.state() == db::DataSetState::Browse)
        return records.field("Rut").asString();
    return rut;
}

} // namespace tesela::taxdocs

#pragma once
// The mirror rows of the registers in `TabAuxiliares`: ("CLIENTES", RUT, name) beside each
// customer, and the same for suppliers, fee earners and fixed assets, so that the analysis
// entry finds every auxiliary in one table. The writes go through the connection the caller's
// transaction runs on, so an entry and its mirror change together.

#include <string_view>

namespace tesela::db {
class Session;
class Table;
} // namespace tesela::db

namespace tesela::registers {

// Brings the mirror of an entry up to date: the row under `newKey` carries `name`; when the
// entry's key changed, the row under `oldKey` moves to the new key (or goes, when a row under
// the new key was already there). Other fields of the mirror row (`Glosa`) are kept.
// `auxiliaries`: the module's `TabAuxiliares` dataset, which does not move.
void writeMirror(db::Session& session, const db::Table& auxiliaries, std::string_view type,
                 std::string_view oldKey, std::string_view newKey, std::string_view name);

// Removes the mirror row of an entry; nothing happens when there is none.
void removeMirror(db::Session& session, const db::Table& auxiliaries, std::string_view type,
                  std::string_view key);

} // namespace tesela::registers

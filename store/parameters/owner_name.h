#pragma once
// The owner's name is an installation setting (parametros.Ini) that the Parameters window
// edits; the main window shows it.

#include "common/config/program_state.h"

#include <string>
#include <string_view>

namespace tesela::store {

// "Actualiza Nombre Propietario": the typed name, trimmed, becomes the owner name held by the
// program and is written to parametros.Ini (`Propietario` / `Nombre`). Returns the name kept.
// A failed write throws common::FileAccessError and changes nothing in memory.
std::string saveOwnerName(common::ProgramState& state, std::string_view typed);

} // namespace tesela::store

/*
 * The file is written before the two in-memory copies, state.ownerName and
 * state.installation.ownerName, which are kept equal to each other.
 */
#include "store/parameters/owner_name.h"

#include "common/config/parametros_ini.h"
#include "platform/text/trim.h"

namespace tesela::store {

std::string saveOwnerName(common::ProgramState& state, std::string_view typed) {
    std::string name(text::trimmed(typed));
    common::ParametrosIni(state.dataRoot).writeOwnerName(name);
    state.ownerName = name;
    state.installation.ownerName = name;
    return name;
}

} // namespace tesela::store

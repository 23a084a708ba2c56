#include "store/parameters/owner_name.h"

#include "common/config/parametros_ini.h"

namespace tesela::store {

std::string saveOwnerName(common::ProgramState& state, std::string_view typed) {
    while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t'))
        typed.remove_prefix(1);
    while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t'))
        typed.remove_suffix(1);
    std::string name(typed);
    common::ParametrosIni(state.dataRoot).writeOwnerName(name);
    state.ownerName = name;
    state.installation.ownerName = name;
    return name;
}

} // namespace tesela::store

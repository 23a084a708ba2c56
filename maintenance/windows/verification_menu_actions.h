#pragma once
// "Verifica la Información": opens Tformverif for the open year; a "DIGITADOR" is refused.

#include "forms/menu_context.h"

namespace tesela::forms {
class MenuActions;
}

namespace tesela::maintenance {

inline constexpr const char* kVerificationRefused =
    "Usuario DIGITADOR no puede verificar la información";

void installVerificationMenuAction(forms::MenuActions& actions, const forms::MenuContext& context);

} // namespace tesela::maintenance

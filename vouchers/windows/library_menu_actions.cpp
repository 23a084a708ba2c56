#include "vouchers/windows/menu_actions.h"

namespace tesela::vouchers {

void installLibraryMenuActions(forms::MenuActions&, const forms::MenuContext&) {}

} // namespace tesela::vouchers

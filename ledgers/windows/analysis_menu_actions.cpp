#include "ledgers/windows/menu_actions.h"

namespace tesela::ledgers {

void installAnalysisSummaryMenuActions(forms::MenuActions&, const forms::MenuContext&) {}

} // namespace tesela::ledgers

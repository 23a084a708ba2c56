#include "taxdocs/windows/centralize_month.h"

namespace tesela::taxdocs {

bool centralizeMonthFromWindow(const CentralizationWindowContext&, CentralizedBook, int, int,
                               QWidget*) {
    return false;
}

} // namespace tesela::taxdocs

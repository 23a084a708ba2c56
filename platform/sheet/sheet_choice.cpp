/*
 * Turns a typed sheet name into an index in two passes over the names, so an exact match on a
 * later tab wins over a loose match on an earlier one.
 */
#include "platform/sheet/sheet_choice.h"

#include "platform/sheet/sheet_error.h"
#include "platform/text/ascii_case.h"
#include "platform/text/trim.h"

namespace tesela::sheet {

std::size_t chooseSheet(const std::vector<std::string>& names, std::string_view wanted) {
    if (names.empty())
        throw SheetError("La planilla no tiene hojas");
    if (text::trimmed(wanted).empty())
        return 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == wanted)
            return i;
    // With tabs "datos" and "Datos", "Datos" was found above as index 1, while "DATOS" gets index
    // 0 here.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (text::equalsIgnoringAsciiCase(text::trimmed(names[i]), text::trimmed(wanted)))
            return i;
    throw SheetError("La planilla no tiene la hoja \"" + std::string(wanted) + "\"");
}

} // namespace tesela::sheet

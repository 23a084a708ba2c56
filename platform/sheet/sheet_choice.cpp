#include "platform/sheet/sheet_choice.h"

#include "platform/sheet/sheet_error.h"

namespace tesela::sheet {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

char folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (folded(a[i]) != folded(b[i]))
            return false;
    return true;
}

} // namespace

std::size_t chooseSheet(const std::vector<std::string>& names, std::string_view wanted) {
    if (names.empty())
        throw SheetError("La planilla no tiene hojas");
    if (trimmed(wanted).empty())
        return 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == wanted)
            return i;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (sameIgnoringCase(trimmed(names[i]), trimmed(wanted)))
            return i;
    throw SheetError("La planilla no tiene la hoja \"" + std::string(wanted) + "\"");
}

} // namespace tesela::sheet

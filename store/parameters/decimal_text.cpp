/*
 * Turns a typed rate or factor into a number, whatever decimal separator was used, by first
 * rebuilding it in the one form std::from_chars reads.
 */
#include "store/parameters/decimal_text.h"

#include "platform/text/trim.h"

#include <charconv>
#include <string>

namespace tesela::store {

std::optional<double> parseDecimalText(std::string_view text) {
    text = text::trimmed(text);
    std::string plain;
    bool separatorSeen = false;
    bool digitSeen = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            plain.push_back(c);
            digitSeen = true;
        } else if ((c == ',' || c == '.') && !separatorSeen) {
            // std::from_chars ignores the locale and expects a point, so "10,75" becomes "10.75".
            plain.push_back('.');
            separatorSeen = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digitSeen)
        return std::nullopt;
    if (plain.front() == '.')
        plain.insert(plain.begin(), '0');
    double value = 0;
    auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Digits alone can still fail, when the number is out of range for a double.
    if (error != std::errc{} || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

} // namespace tesela::store

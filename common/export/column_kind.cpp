/*
 * Maps a kind name to its enum value and the formatted figures of a cell to a number. The two
 * functions share no state and report unusable input in their result, as Unknown or nullopt.
 */
#include "common/export/column_kind.h"

#include "platform/text/ascii_case.h"
#include "platform/text/trim.h"

#include <charconv>
#include <cmath>

namespace tesela::common {

ColumnKind parseColumnKind(std::string_view name) {
    struct Named {
        std::string_view name;
        ColumnKind kind;
    };
    static constexpr Named kinds[] = {
        {"ftString", ColumnKind::String},     {"ftTrim", ColumnKind::Trim},
        {"ftInteger", ColumnKind::Integer},   {"ftFloat", ColumnKind::Float},
        {"ftDatetime", ColumnKind::Datetime}, {"ftDate", ColumnKind::Date},
    };
    const std::string_view trimmed = text::trimmedOfControls(name);
    for (const auto& k : kinds)
        if (text::equalsIgnoringAsciiCase(trimmed, k.name))
            return k.kind;
    return ColumnKind::Unknown;
}

std::optional<double> digitsValue(std::string_view text) {
    bool negative = false;
    bool first = true;
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
            first = false;
        } else if (c == '-') {
            // Other characters leave the sign open: "$ -1.234" gives -1234, while the "-" of
            // "12-5" comes after a digit and gives 125.
            negative = negative || first;
            first = false;
        }
    }
    if (digits.empty())
        return 0.0;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Long figures round to a near double; only a magnitude beyond its range gives nullopt.
    if (error != std::errc{} || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace tesela::common

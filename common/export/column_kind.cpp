#include "common/export/column_kind.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace tesela::common {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y))
            return false;
    }
    return true;
}

} // namespace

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
    const std::string trimmed = trimmedText(name);
    for (const auto& k : kinds)
        if (sameIgnoringCase(trimmed, k.name))
            return k.kind;
    return ColumnKind::Unknown;
}

std::string trimmedText(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return std::string(text);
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
            negative = negative || first;
            first = false;
        }
    }
    if (digits.empty())
        return 0.0;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace tesela::common

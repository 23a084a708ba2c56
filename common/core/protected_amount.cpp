/*
 * Writes an amount as right-aligned whole digits, then walks them in threes from the left, adding
 * asterisks or separators.
 */
#include "common/core/protected_amount.h"

#include <cmath>
#include <fmt/format.h>
#include <string_view>

namespace tesela::common {

namespace {

constexpr std::size_t kMaxLength = 30;
constexpr std::size_t kGroup = 3;

bool blank(std::string_view group) {
    return group.find_first_not_of(' ') == std::string::npos;
}

} // namespace

std::string protectedAmount(double amount) {
    if (!std::isfinite(amount))
        return std::string(kMaxLength, '*');
    double pesos = std::round(amount);
    if (pesos == 0.0)
        pesos = 0.0; // no "-0" for a negative amount under half a peso
    std::string figure = fmt::format("{:12.0f}", pesos);
    // Keeps the groups counted from the right: thirteen digits are padded to fifteen places.
    if (figure.size() % kGroup != 0)
        figure.insert(0, kGroup - figure.size() % kGroup, ' ');

    std::string out = "*****";
    for (std::size_t at = 0; at < figure.size(); at += kGroup) {
        std::string_view group = std::string_view(figure).substr(at, kGroup);
        bool last = at + kGroup == figure.size();
        if (blank(group))
            out += "****";
        else
            out.append(group).append(last ? "*****" : ".");
    }
    // Twelve places give 25 characters and fifteen give at most 29, so the cut acts only on wider
    // figures.
    if (out.size() > kMaxLength)
        out.resize(kMaxLength);
    return out;
}

} // namespace tesela::common

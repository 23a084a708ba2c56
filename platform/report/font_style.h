#pragma once
// The font of a text run: family as configured ("Arial"), size in points, bold or plain.

#include <string>
#include <tuple>

namespace tesela::report {

struct FontStyle {
    std::string family = "Arial";
    double pointSize = 9.0;
    bool bold = false;

    // Plain equality and ordering: Qt 6.4's moc cannot read <compare>, and window headers
    // see this one.
    bool operator==(const FontStyle&) const = default;
    bool operator<(const FontStyle& other) const {
        return std::tie(family, pointSize, bold) <
               std::tie(other.family, other.pointSize, other.bold);
    }
};

} // namespace tesela::report

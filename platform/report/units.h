#pragma once
// Page units: positions and sizes on a page are in 1/96 inch, fonts in points.

namespace tesela::report {

inline constexpr double kUnitsPerInch = 96.0;
inline constexpr double kPointsPerInch = 72.0;

// Height in page units of a font of the given size: a 9-point font is 12 units high.
constexpr double pointsToUnits(double points) {
    return points * kUnitsPerInch / kPointsPerInch;
}

} // namespace tesela::report

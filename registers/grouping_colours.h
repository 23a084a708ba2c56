#pragma once
// The colours of the grouped income statement's level-0 and level-2 lines, as the grouping
// window's swatches pick them: Windows colour values (red in the lowest byte, then green, then
// blue), kept in empresa.Ini under `COLOR LINEAS EERR`.

#include <filesystem>

namespace tesela::store {
struct CompanyParameters;
}

namespace tesela::registers {

inline constexpr int kDefaultLevel0Colour = 4315430;  // the swatch "Nivel 0" before any choice
inline constexpr int kDefaultLevel2Colour = 11599871; // the swatch "Nivel 2" before any choice

struct GroupingColours {
    int level0 = kDefaultLevel0Colour;
    int level2 = kDefaultLevel2Colour;
    bool operator==(const GroupingColours&) const = default;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

Rgb rgbOfColour(int colour);
int colourOfRgb(const Rgb& rgb);

// The company's colours; a missing key keeps the swatch's own colour.
GroupingColours groupingColours(const store::CompanyParameters& parameters);

// "Actualiza": both keys written to the company's empresa.Ini and held in `parameters`.
void saveGroupingColours(const std::filesystem::path& companyFolder,
                         store::CompanyParameters& parameters, const GroupingColours& colours);

} // namespace tesela::registers

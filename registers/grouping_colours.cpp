/*
 * Converts Windows colour values to and from their red, green and blue parts, and carries the two
 * line colours between the company parameters and GroupingColours.
 */
#include "registers/grouping_colours.h"

#include "store/parameters/company_parameters.h"
#include "store/parameters/company_parameters_save.h"

namespace tesela::registers {

Rgb rgbOfColour(int colour) {
    // 4315430 gives red 38, green 217 and blue 65.
    return Rgb{colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}

int colourOfRgb(const Rgb& rgb) {
    // Each part is cut to 8 bits, so 256 becomes 0 instead of spilling into the next colour.
    return (rgb.red & 0xFF) | ((rgb.green & 0xFF) << 8) | ((rgb.blue & 0xFF) << 16);
}

GroupingColours groupingColours(const store::CompanyParameters& parameters) {
    return GroupingColours{parameters.colours.level0.value_or(kDefaultLevel0Colour),
                           parameters.colours.level2.value_or(kDefaultLevel2Colour)};
}

void saveGroupingColours(const std::filesystem::path& companyFolder,
                         store::CompanyParameters& parameters, const GroupingColours& colours) {
    store::saveIncomeStatementColours(
        companyFolder, parameters, store::IncomeStatementColours{colours.level0, colours.level2});
}

} // namespace tesela::registers

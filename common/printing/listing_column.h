#pragma once
// One column of a listing: where it starts, how wide it is, its heading and alignment.

#include <string>

namespace tesela::common {

enum class ColumnAlignment { Left = 0, Right = 2 };

struct ListingColumn {
    int x = 0;     // start, in page units; column 1 starts at the working left margin
    int width = 0; // integer part of U x the width in column units
    std::string title;
    ColumnAlignment alignment = ColumnAlignment::Left;
    double sum = 0; // running total kept by listings that add the column up
};

} // namespace tesela::common

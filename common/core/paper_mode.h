#pragma once
// The paper listings are printed on. Books ask "Utilizará papel sin foliar ( en blanco ) ?"
// and choose blank or pre-numbered paper; the foliated sheets themselves are printed in the
// third mode.

namespace tesela::common {

enum class PaperMode {
    Blank = 1,          // full page heading: company block, page, date and time, titles
    Foliated = 2,       // pre-numbered sheets: title lines only, below the sheet's own block
    FoliatedSheets = 3, // printing the sheets: company block with the legal representative
};

} // namespace tesela::common

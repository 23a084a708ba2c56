#pragma once
// The shape of the company's account codes: how many levels and how many digits each level
// has, and the mask derived from them ("0.00.000" for levels of 1, 2 and 3 digits). Codes are
// stored with their dots, so the mask is also the input mask of every account code edit.

#include <array>
#include <cstddef>
#include <string>

namespace tesela::store {

inline constexpr int kMaxAccountLevels = 5; // the data model and the window offer no more
inline constexpr int kMaxMaskDigitsPerLevel = 9;
inline constexpr std::size_t kMaxAccountMaskLength = 50;

struct AccountStructure {
    int levels = 0;
    std::array<std::string, kMaxAccountLevels> digits; // as typed, also beyond `levels`
    std::string mask;                                  // "Formato Cuenta"

    // No account can be entered before the levels are defined.
    bool defined() const { return levels > 0; }
    // Digits of a level as the mask holds them (a count above nine gives nine); 0 for a level
    // outside 1..levels or a digit count that is not a whole number.
    int digitsOfLevel(int level) const;
    // The first (digits of levels 1..level) + (level - 1) characters of the mask: the input
    // mask of a code of that level and the length of a code's prefix of that level.
    std::string maskOfLevel(int level) const;

    bool operator==(const AccountStructure&) const = default;
};

// The checks of "Actualiza", in order, raising UserError with the window's messages: no levels
// ("Ingrese Niveles de la Cuenta "), more levels than the data model holds, and each level up
// to the count without a positive whole digit count ("Ingrese dígitos Primer Nivel de la
// Cuenta " ... "Quinto ...").
void checkAccountStructure(const AccountStructure& structure);

// The mask of a checked structure: per level a run of zeros as long as its digit count (nine
// at most), joined by the account separator ".", cut to 50 characters.
std::string accountMaskOf(const AccountStructure& structure);

} // namespace tesela::store

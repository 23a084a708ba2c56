/*
 * Validates a typed account structure and derives the mask of its codes. The digit counts stay
 * text, and one parser reads them for both the check and the mask, so the two agree on what is a
 * number. checkAccountStructure refuses a bad count, while the mask functions take it as zero
 * digits and cap large counts at nine.
 */
#include "store/parameters/account_structure.h"

#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "platform/text/trim.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace tesela::store {

namespace {

constexpr std::array<std::string_view, kMaxAccountLevels> kMissingDigitsMessages = {
    "Ingrese dígitos Primer Nivel de la Cuenta ", "Ingrese dígitos Segundo Nivel de la Cuenta ",
    "Ingrese dígitos Tercer Nivel de la Cuenta ", "Ingrese dígitos Cuarto Nivel de la Cuenta ",
    "Ingrese dígitos Quinto Nivel de la Cuenta "};

// A positive whole number; a zero, negative or non-numeric count describes no level.
std::optional<int> positiveDigitCount(std::string_view typed) {
    // Trimming comes first because from_chars skips no leading blanks. The end test below refuses
    // trailing text, so " 3 " gives 3, while "3a", "+3" and a number too big for int give nothing.
    typed = text::trimmed(typed);
    int value = 0;
    auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    if (typed.empty() || error != std::errc{} || end != typed.data() + typed.size() || value <= 0)
        return std::nullopt;
    return value;
}

int maskDigits(std::string_view typed) {
    // A typed "12" gives 9 and "x" gives 0.
    return std::min(positiveDigitCount(typed).value_or(0), kMaxMaskDigitsPerLevel);
}

} // namespace

int AccountStructure::digitsOfLevel(int level) const {
    // The lower of levels and five bounds the index, since levels is a plain number that may
    // exceed the array.
    if (level < 1 || level > std::min(levels, kMaxAccountLevels))
        return 0;
    return maskDigits(digits[static_cast<std::size_t>(level - 1)]);
}

std::string AccountStructure::maskOfLevel(int level) const {
    std::size_t length = 0;
    for (int k = 1; k <= level; ++k)
        length += static_cast<std::size_t>(digitsOfLevel(k));
    // One separator stands between two levels: with digits 1, 2, 3 and the mask 0.00.000, level 2
    // takes 1 + 2 + 1 = 4 characters, which is 0.00.
    if (level > 1)
        length += static_cast<std::size_t>(level - 1);
    return mask.substr(0, std::min(length, mask.size()));
}

void checkAccountStructure(const AccountStructure& structure) {
    if (structure.levels <= 0)
        common::raiseUserError("Ingrese Niveles de la Cuenta ");
    // Has to come before the loop, which indexes a five-element array by level.
    if (structure.levels > kMaxAccountLevels)
        common::raiseUserError("La Cuenta admite a lo más 5 Niveles ");
    for (int k = 0; k < structure.levels; ++k) {
        const auto index = static_cast<std::size_t>(k);
        if (!positiveDigitCount(structure.digits[index]))
            common::raiseUserError(std::string(kMissingDigitsMessages[index]));
    }
}

std::string accountMaskOf(const AccountStructure& structure) {
    std::string mask;
    for (int k = 0; k < std::min(structure.levels, kMaxAccountLevels); ++k) {
        if (k > 0)
            mask += common::kAccountSeparator;
        mask.append(
            static_cast<std::size_t>(maskDigits(structure.digits[static_cast<std::size_t>(k)])),
            '0');
    }
    // Five levels of nine zeros and four one-character separators make 49, so the cut matters only
    // if those limits grow.
    return mask.substr(0, std::min(mask.size(), kMaxAccountMaskLength));
}

} // namespace tesela::store

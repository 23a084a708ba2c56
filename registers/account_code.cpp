/*
 * Turns the digit counts of the account levels into masks and tests codes against them.
 * levelMask() is the base: levelProblem() measures the mask and codeProblem() compares a code with
 * it, place by place, once levelProblem() has let the level through. No state is kept between
 * calls, and a problem comes back as the message to show.
 */
#include "registers/account_code.h"

#include <algorithm>

namespace tesela::registers {

// Named, not anonymous: unity batches compile several files as one.
namespace code_shape {

// Both upper limits are needed: accountLevels is set apart from the size of levelDigits, and
// callers index levelDigits up to level - 1.
bool definedLevel(int level, const store::DataModuleSettings& settings) {
    return level >= 1 && level <= settings.accountLevels &&
           level <= static_cast<int>(settings.levelDigits.size());
}

} // namespace code_shape

std::string levelMask(int level, const store::DataModuleSettings& settings) {
    if (!code_shape::definedLevel(level, settings))
        return {};
    std::string mask;
    for (int k = 0; k < level; ++k) {
        if (k > 0)
            mask += '.';
        // max() keeps a negative digit count from turning into a huge size_t.
        mask.append(static_cast<std::size_t>(std::max(0, settings.levelDigits[k])), '0');
    }
    return mask;
}

int levelOfCode(std::string_view code) {
    // Only dots are counted, so an empty code is level 1 and "1.02.003" is level 3.
    return 1 + static_cast<int>(std::count(code.begin(), code.end(), '.'));
}

std::string parentCode(std::string_view code, const store::DataModuleSettings& settings) {
    const int level = levelOfCode(code);
    if (level <= 1)
        return {};
    const auto length = static_cast<std::size_t>(settings.codeLength(level - 1));
    return std::string(code.substr(0, std::min(length, code.size())));
}

std::optional<std::string> levelProblem(int level, const store::DataModuleSettings& settings) {
    if (settings.accountLevels <= 0)
        return std::string(kLevelsUndefinedMessage);
    if (!code_shape::definedLevel(level, settings))
        return "Nivel " + std::to_string(level) + " fuera de los niveles de la cuenta (1 a " +
               std::to_string(settings.accountLevels) + ")";
    for (int k = 0; k < level; ++k)
        if (settings.levelDigits[k] <= 0)
            return std::string(kLevelsUndefinedMessage);
    const std::string mask = levelMask(level, settings);
    // Separators count too: levels of 1, 2 and 3 digits give "0.00.000", 8 characters.
    if (mask.size() > kAccountCodeWidth)
        return "La cuenta de nivel " + std::to_string(level) + " tendría " +
               std::to_string(mask.size()) + " caracteres (formato " + mask +
               ") y la Cuenta admite " + std::to_string(kAccountCodeWidth) +
               ". Revise los dígitos de los niveles en Parámetros";
    return std::nullopt;
}

std::optional<std::string> codeProblem(std::string_view code, int level,
                                       const store::DataModuleSettings& settings) {
    if (auto problem = levelProblem(level, settings))
        return problem;
    const std::string mask = levelMask(level, settings);
    bool fits = code.size() == mask.size();
    // Equal sizes are established first, which keeps code[i] in range, and the loop ends at the
    // first character that does not match.
    for (std::size_t i = 0; fits && i < mask.size(); ++i)
        fits = mask[i] == '0' ? code[i] >= '0' && code[i] <= '9' : code[i] == mask[i];
    if (!fits)
        return "Cuenta " + std::string(code) + " no completa el formato " + mask + " del nivel " +
               std::to_string(level);
    return std::nullopt;
}

} // namespace tesela::registers

#pragma once
// Account codes against the company's code shape: levels of fixed digit counts joined by ".".
// A code is stored whole or not at all: `Cuenta` holds 25 characters and a longer code would be
// cut by the engine into another account's code, so a level whose mask is longer is refused.

#include "store/datamodule/data_module_settings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tesela::registers {

// The width of `Cuenta` in every table that names an account.
inline constexpr std::size_t kAccountCodeWidth = 25;

inline constexpr const char* kLevelsUndefinedMessage =
    "Debe definir niveles de Cuentas en Parámetros";

// The input mask of a code of that level: the digits of each level as zeros, joined by "."
// ("0.00" for level 2 of levels of 1, 2 and 3 digits). Empty outside 1..the level count.
std::string levelMask(int level, const store::DataModuleSettings& settings);

// The level a code is written at: its dot-separated groups.
int levelOfCode(std::string_view code);

// The code of the parent of a code of level > 1 (its prefix of the level above); empty for a
// code of level 1.
std::string parentCode(std::string_view code, const store::DataModuleSettings& settings);

// Whether accounts of that level can be entered at all: levels defined, the level among them
// and its mask within the 25 characters. The message when they cannot.
std::optional<std::string> levelProblem(int level, const store::DataModuleSettings& settings);

// Whether a code can be stored as an account of that level: the level can be entered and the
// code fills its mask (a digit in every digit place, "." between the levels). The message when
// it cannot.
std::optional<std::string> codeProblem(std::string_view code, int level,
                                       const store::DataModuleSettings& settings);

} // namespace tesela::registers

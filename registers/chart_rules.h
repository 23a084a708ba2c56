#pragma once
// The rules of the chart of accounts that do not need a dataset, so they can be read alone.

#include "store/datamodule/data_module_settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace tesela::registers {

// The parent test: an account of level n > 1 needs an account just before it in code order
// whose code shares its first codeLength(n - 1) characters (the digits of levels 1 to n - 1
// and the n - 2 separators between them). Levels 1, 2 and 3 digits: 1.01.001 needs 1.01 (or
// another code starting with "1.01") right before it.
bool precededByParent(std::string_view code, int level, const std::optional<std::string>& preceding,
                      const store::DataModuleSettings& settings);

// An account is imputable (takes voucher lines) exactly at the last level.
bool imputableAtLevel(int level, const store::DataModuleSettings& settings);

} // namespace tesela::registers

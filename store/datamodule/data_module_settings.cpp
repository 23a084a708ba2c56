/*
 * Copies the handful of values the rules use out of the loaded parameters into a plain struct, and
 * works out from the digits per level where an account code is cut.
 */
#include "store/datamodule/data_module_settings.h"

#include "store/parameters/company_parameters.h"

#include <algorithm>

namespace tesela::store {

static_assert(VoucherNumbering{} == VoucherNumbering::PerTypeAndYear,
              "the settings' zero value must be the default numbering");

// Levels past the fifth count as the fifth: with digits 1, 2, 3, 2, 2, level 9 gives 4 separators
// + 10 digits = 14.
int DataModuleSettings::codeLength(int level) const {
    const int last = std::min(level, static_cast<int>(levelDigits.size()));
    if (last < 1)
        return 0;
    int length = last - 1; // separators between the levels
    for (int k = 0; k < last; ++k)
        length += levelDigits[static_cast<std::size_t>(k)];
    return length;
}

DataModuleSettings dataModuleSettings(const CompanyParameters& parameters) {
    DataModuleSettings settings;
    settings.accountLevels = parameters.accountLevels();
    for (int level = 1; level <= kMaxAccountLevels; ++level)
        settings.levelDigits[static_cast<std::size_t>(level - 1)] =
            parameters.structure.digitsOfLevel(level);
    // The function holds its own copy of the bank list, so it stays usable after the parameters
    // object is gone.
    settings.bankName = [banks = parameters.banks](std::string_view code) {
        return banks.descriptionOf(code);
    };
    settings.libraryBackup = parameters.libraryBackup();
    settings.voucherNumbering = parameters.vouchers.numbering;
    return settings;
}

} // namespace tesela::store

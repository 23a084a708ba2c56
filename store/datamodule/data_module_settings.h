#pragma once
// The few company settings the data module's rules need, so they can be tested without the
// company parameters file. dataModuleSettings() fills them from the loaded parameters.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tesela::store {

struct CompanyParameters;
// Defined with the company parameters; declared here so the settings can hold it.
enum class VoucherNumbering;

struct DataModuleSettings {
    // Shape of the account codes: levels (0 while undefined) and digits of levels 1..5.
    int accountLevels = 0;
    std::array<int, 5> levelDigits{};
    // The description of a bank code in the company's bank list; nullopt when unknown.
    std::function<std::optional<std::string>(std::string_view code)> bankName;
    // "Respalda Comprobantes en Biblioteca": a copy of every posted voucher in the library.
    bool libraryBackup = true;
    // How the next voucher number is proposed and which headers a number must be free among;
    // the zero value is the default mode, per type over the whole year.
    VoucherNumbering voucherNumbering{};

    // Characters of a code up to the given level, separators included: with levels of
    // 1, 2 and 3 digits, level 1 -> 1, level 2 -> 4, level 3 -> 8. 0 for level < 1.
    int codeLength(int level) const;
};

// The settings as the loaded company parameters give them (Parameters window, empresa.Ini).
DataModuleSettings dataModuleSettings(const CompanyParameters& parameters);

} // namespace tesela::store

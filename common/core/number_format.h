#pragma once
// Numbers shown the Chilean way: "." groups thousands and "," marks the decimals.

#include <string>
#include <string_view>

namespace tesela::common {

// Format patterns in the program's notation: "#" an optional digit, "0" a required digit, any
// "," in the whole part turns on thousands grouping, the first "." places the decimals.
inline constexpr std::string_view kAmountFormat = "#,###,###,###,##0";  // screens: 0 shows "0"
inline constexpr std::string_view kListingFormat = "#,###,###,###,###"; // books: 0 stays blank
inline constexpr std::string_view kCountFormat = "###,###";
inline constexpr std::string_view kOneDecimalFormat = "###,###,##0.0";
inline constexpr std::string_view kTwoDecimalsFormat = "###,###,##0.00";
inline constexpr std::string_view kThreeDecimalsFormat = "###,###,##0.000";
inline constexpr std::string_view kFourDecimalsFormat = "###,###,##0.0000";
inline constexpr std::string_view kUpToTwoDecimalsFormat = "###,###,###.##";

// The value rounded half away from zero to the pattern's decimals, grouped with "." and with
// "," before the decimals; "-" in front of a negative figure that does not show as zero.
// Optional decimals that are zero are dropped, and so is the "," when none remain. A figure
// with no required digit that rounds to zero is blank. Rounding works on the shortest decimal
// text of the value (2.675 rounds to 2,68, as typed). NaN and infinities give "NAN", "INF",
// "-INF". Throws std::invalid_argument for a pattern with other characters.
std::string formatNumber(double value, std::string_view pattern);

// The amount in the screens' format "#,###,###,###,##0".
std::string formatAmount(double amount);

// A document, cheque or voucher number as plain digits, rounded to whole: "1234", "-5".
std::string wholeNumberText(double number);

} // namespace tesela::common

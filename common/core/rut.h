#pragma once
// RUT, the Chilean tax identification number: up to eight digits and a modulo-11 check digit,
// stored as 12 characters "dd.ddd.ddd-c" with leading zeros shown as blanks.

#include <string>
#include <string_view>

namespace tesela::common {

// The message every caller shows when a RUT does not validate.
inline constexpr std::string_view kRutInvalido = " RUT INVALIDO ";

// Modulo-11 check digit of a digit string ("0"-"9" or "K"). Weights 2..7 run from the rightmost
// digit leftwards and start again at 2; blanks count as zeros.
char rutCheckDigit(std::string_view digits);

// Checks an entered RUT ("12.345.678-5", "12345678-5", "1234-3", "5.555.555-k") and, when it
// validates, replaces it by its 12-character stored form ("12.345.678-5", "  .  1.234-3").
// The entered check digit "W" is taken for a computed "0" and stored as "0".
// Refused (false, text unchanged): fewer than two characters, more than 12 without the
// surrounding blanks, a digit where the separator before the check digit goes, no digits or
// more than eight, anything but digits and the thousands points in the number, a wrong check
// digit.
bool checkAndFormatRut(std::string& rut);

} // namespace tesela::common

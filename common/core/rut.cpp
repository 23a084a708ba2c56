#include "common/core/rut.h"

#include "platform/text/trim.h"

#include <array>
#include <optional>

namespace tesela::common {

namespace {

constexpr std::size_t kDigitPositions = 8;
constexpr std::size_t kMaxEnteredLength = 12;

using DigitBuffer = std::array<char, kDigitPositions>; // right-aligned, blank-filled

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number part, read right to left into the buffer. The points of the stored form sit after
// the 3rd and 6th digit from the right; blanks and points in front are the padding of a short
// stored RUT.
std::optional<DigitBuffer> readNumber(std::string_view number) {
    while (!number.empty() && (number.front() == ' ' || number.front() == '.'))
        number.remove_prefix(1);
    DigitBuffer buffer;
    buffer.fill(' ');
    std::size_t placed = 0;
    bool pointTaken = false;
    for (auto it = number.rbegin(); it != number.rend(); ++it) {
        char c = *it;
        if (isDigit(c)) {
            if (placed == kDigitPositions)
                return std::nullopt;
            buffer[kDigitPositions - 1 - placed] = c;
            ++placed;
            pointTaken = false;
        } else if (c == '.' && (placed == 3 || placed == 6) && !pointTaken) {
            pointTaken = true;
        } else {
            return std::nullopt;
        }
    }
    if (placed == 0)
        return std::nullopt;
    return buffer;
}

std::string storedForm(DigitBuffer digits, char checkDigit) {
    // Leading zeros and blanks of the first seven positions show as blanks; the last digit
    // always shows.
    for (std::size_t i = 0; i + 1 < kDigitPositions && (digits[i] == '0' || digits[i] == ' '); ++i)
        digits[i] = ' ';
    std::string out;
    out.reserve(kMaxEnteredLength);
    out.append(&digits[0], 2).push_back('.');
    out.append(&digits[2], 3).push_back('.');
    out.append(&digits[5], 3).push_back('-');
    out.push_back(checkDigit);
    return out;
}

} // namespace

char rutCheckDigit(std::string_view digits) {
    int sum = 0;
    int weight = 2;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        int value = isDigit(*it) ? *it - '0' : 0;
        sum += value * weight;
        weight = weight == 7 ? 2 : weight + 1;
    }
    int remainder = sum % 11;
    if (remainder == 1)
        return 'K';
    if (remainder == 0)
        return '0';
    return static_cast<char>('0' + 11 - remainder);
}

bool checkAndFormatRut(std::string& rut) {
    std::string_view entered = text::trimmed(rut, text::kSpaces);
    if (entered.size() < 2 || entered.size() > kMaxEnteredLength)
        return false;
    char enteredDigit = entered.back() == 'k' ? 'K' : entered.back();
    // A digit in the separator's place means the hyphen was left out; skipping it would check
    // (and store) a different number than the one typed.
    if (isDigit(entered[entered.size() - 2]))
        return false;
    auto digits = readNumber(entered.substr(0, entered.size() - 2));
    if (!digits)
        return false;
    char computed = rutCheckDigit(std::string_view(digits->data(), digits->size()));
    if (enteredDigit != computed && !(enteredDigit == 'W' && computed == '0'))
        return false;
    rut = storedForm(*digits, computed);
    return true;
}

} // namespace tesela::common

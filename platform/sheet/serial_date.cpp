/*
 * Converts between spreadsheet serial numbers, calendar dates and ISO text. Both directions go
 * through one count of days from 1970-01-01, made by daysFromCivil() and undone by
 * civilFromDays(). The 1904 system needs a single offset, while the 1900 system needs separate
 * cases around serial 60, its day that never existed. parseIsoDate() checks its ranges itself,
 * while serialFromDate() expects a date that is already valid.
 */
#include "platform/sheet/serial_date.h"

#include <cmath>
#include <cstdint>

namespace tesela::sheet {

namespace {

// Days since 1970-01-01 of a civil date and back (proleptic Gregorian calendar).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so a leap day falls at the end: January and February belong to
    // the year before.
    y -= m <= 2;
    // Rounds the 400-year era down for negative years too; plain division would round towards
    // zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Days before the month, counted from March: April gives (153 * 1 + 2) / 5 = 31 and May 61.
    // For m > 2 the unsigned -3 wraps, and the sum wraps back.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing. On the era's last day, 146096, this is (146096 -
    // 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

bool validDate(int y, int m, int d) {
    // The month must be checked before it indexes lengths.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1)
        return false;
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= lengths[m - 1] + ((m == 2 && leap) ? 1 : 0);
}

const std::int64_t kDay1900 = daysFromCivil(1899, 12, 30); // serial 0 after the false leap day
const std::int64_t kDay1904 = daysFromCivil(1904, 1, 1);
const std::int64_t kLastDay = daysFromCivil(9999, 12, 31);

bool readNumber(std::string_view text, std::size_t pos, std::size_t length, int& out) {
    // A true result also proves the text reaches pos + length, which parseIsoDate() uses before
    // indexing further.
    if (pos + length > text.size())
        return false;
    out = 0;
    for (std::size_t i = pos; i < pos + length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::optional<SheetDate> dateFromSerial(double serial, DateSystem system) {
    if (!std::isfinite(serial) || serial < (system == DateSystem::From1900 ? 1.0 : 0.0))
        return std::nullopt;
    // To the nearest second, so 0.99999999 of a day is the next midnight, not 23:59:59.
    const double totalSeconds = std::round(serial * 86400.0);
    // Checked before the cast, as converting a double too big for int64 is undefined. The exact
    // upper limit is kLastDay below.
    if (totalSeconds > 86400.0 * 3.0e6)
        return std::nullopt;
    // Splitting after the rounding lets it carry: 45000.99999999 becomes 3888086400 seconds, which
    // is day 45001 at 00:00:00.
    const auto seconds = static_cast<std::int64_t>(totalSeconds);
    const std::int64_t wholeDays = seconds / 86400;
    const std::int64_t secondOfDay = seconds % 86400;
    std::int64_t days;
    // In the 1900 system serial 59 is 28 February, 60 gives the same day and 61 is 1 March; below
    // 60 the offset is one day more.
    if (system == DateSystem::From1904)
        days = kDay1904 + wholeDays;
    else if (wholeDays >= 61)
        days = kDay1900 + wholeDays;
    else if (wholeDays == 60) // 29 February 1900: the nearest real day
        days = daysFromCivil(1900, 2, 28);
    else
        days = kDay1900 + 1 + wholeDays;
    if (days > kLastDay)
        return std::nullopt;
    SheetDate date;
    civilFromDays(days, date.year, date.month, date.day);
    date.hour = static_cast<int>(secondOfDay / 3600);
    date.minute = static_cast<int>(secondOfDay / 60 % 60);
    date.second = static_cast<int>(secondOfDay % 60);
    return date;
}

double serialFromDate(const SheetDate& date, DateSystem system) {
    const std::int64_t days = daysFromCivil(date.year, static_cast<unsigned>(date.month),
                                            static_cast<unsigned>(date.day));
    // Inverse of dateFromSerial(), except that whole day 60 is never produced: 28 February 1900
    // gives 59 and 1 March gives 61.
    double whole;
    if (system == DateSystem::From1904)
        whole = static_cast<double>(days - kDay1904);
    else if (days >= daysFromCivil(1900, 3, 1))
        whole = static_cast<double>(days - kDay1900);
    else
        whole = static_cast<double>(days - kDay1900 - 1);
    return whole + (date.hour * 3600 + date.minute * 60 + date.second) / 86400.0;
}

std::optional<SheetDate> parseIsoDate(std::string_view text) {
    SheetDate date;
    // The length test comes first because text[4] and text[7] are read unchecked.
    if (text.size() < 10 || !readNumber(text, 0, 4, date.year) || text[4] != '-' ||
        !readNumber(text, 5, 2, date.month) || text[7] != '-' ||
        !readNumber(text, 8, 2, date.day) || !validDate(date.year, date.month, date.day))
        return std::nullopt;
    if (text.size() == 10)
        return date;
    if ((text[10] != 'T' && text[10] != ' ') || !readNumber(text, 11, 2, date.hour) ||
        text.size() < 16 || text[13] != ':' || !readNumber(text, 14, 2, date.minute))
        return std::nullopt;
    // Marks how much has been accepted. Text may stop after the minutes, but a Z is taken only
    // after seconds, and an offset such as +01:00 is refused below.
    std::size_t end = 16;
    if (text.size() >= 19 && text[16] == ':') {
        if (!readNumber(text, 17, 2, date.second))
            return std::nullopt;
        end = 19;
        // Fractions of a second and a zone designator add nothing a book needs.
        while (end < text.size() && (text[end] == '.' || (text[end] >= '0' && text[end] <= '9')))
            ++end;
        if (end < text.size() && text[end] == 'Z')
            ++end;
    }
    if (end != text.size() || date.hour > 23 || date.minute > 59 || date.second > 59)
        return std::nullopt;
    return date;
}

} // namespace tesela::sheet

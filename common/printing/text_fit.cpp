#include "common/printing/text_fit.h"

#include "platform/text/utf8.h"

#include <vector>

namespace tesela::common {

namespace {

bool fits(std::string_view text, double width, const MeasureText& measure) {
    return measure(text) + 0.2 < width;
}

// Byte offsets where each character of the text ends, in order; the last is text.size().
std::vector<std::size_t> characterEnds(std::string_view text) {
    std::vector<std::size_t> ends;
    ends.reserve(text.size());
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || !text::isUtf8Continuation(text[i]))
            ends.push_back(i);
    return ends;
}

// The longest prefix, ending at one of `ends` before the last, that fits; 0 when none does.
// A prefix is never narrower than a shorter one (advances are not negative), so the prefixes
// that fit are the first ones and a bisection finds the last of them with a few measures
// instead of one per character.
std::size_t longestFittingPrefix(std::string_view text, const std::vector<std::size_t>& ends,
                                 double width, const MeasureText& measure) {
    std::size_t low = 0;                // count of characters known to fit
    std::size_t high = ends.size() - 1; // count known not to fit is above this
    while (low < high) {
        const std::size_t middle = low + (high - low + 1) / 2;
        if (fits(text.substr(0, ends[middle - 1]), width, measure))
            low = middle;
        else
            high = middle - 1;
    }
    return low == 0 ? 0 : ends[low - 1];
}

} // namespace

std::size_t fittedLength(std::string_view text, double width, const MeasureText& measure) {
    if (text.empty() || fits(text, width, measure))
        return text.size();
    return longestFittingPrefix(text, characterEnds(text), width, measure);
}

std::string fitToWidth(std::string_view text, double width, const MeasureText& measure) {
    return std::string(text.substr(0, fittedLength(text, width, measure)));
}

std::size_t breakPosition(std::string_view text, double width, const MeasureText& measure) {
    if (fits(text, width, measure))
        return text.size();
    const std::vector<std::size_t> ends = characterEnds(text);
    if (ends.empty())
        return 0;
    // The longest prefix that fits ends where the first character that does not fit starts.
    const std::size_t overflow = longestFittingPrefix(text, ends, width, measure);
    // A blank right at the overflow point is as good a break as one before it.
    const std::size_t blank = text.rfind(' ', overflow);
    if (blank != std::string_view::npos && blank > 0)
        return blank;
    return overflow > 0 ? overflow : ends.front();
}

} // namespace tesela::common

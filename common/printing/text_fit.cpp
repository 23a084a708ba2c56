#include "common/printing/text_fit.h"

#include "platform/text/utf8.h"

#include <algorithm>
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
// `fullWidth` is the width of the whole text, which does not fit. A prefix is never narrower
// than a shorter one (advances are not negative), so the prefixes that fit are the first ones:
// the search starts at the count the widths suggest, widens from there until it holds the
// last prefix that fits, and bisects, a few measures instead of one per character.
std::size_t longestFittingPrefix(std::string_view text, const std::vector<std::size_t>& ends,
                                 double width, double fullWidth, const MeasureText& measure) {
    const std::size_t count = ends.size();
    const auto prefixFits = [&](std::size_t characters) {
        return fits(text.substr(0, ends[characters - 1]), width, measure);
    };
    // The answer lies in [low, high): `low` characters fit (none trivially), `high` do not.
    std::size_t low = 0;
    std::size_t high = count;
    if (count > 1 && fullWidth > 0 && width > 0.2) {
        const double share = (width - 0.2) / fullWidth;
        const auto guess = std::clamp<std::size_t>(
            static_cast<std::size_t>(share * static_cast<double>(count)), 1, count - 1);
        std::size_t step = 1;
        if (prefixFits(guess)) {
            low = guess;
            while (low + step < high) {
                if (!prefixFits(low + step)) {
                    high = low + step;
                    break;
                }
                low += step;
                step *= 2;
            }
        } else {
            high = guess;
            while (high > low + step) {
                if (prefixFits(high - step)) {
                    low = high - step;
                    break;
                }
                high -= step;
                step *= 2;
            }
        }
    }
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (prefixFits(middle))
            low = middle;
        else
            high = middle;
    }
    return low == 0 ? 0 : ends[low - 1];
}

} // namespace

std::size_t fittedLength(std::string_view text, double width, const MeasureText& measure) {
    if (text.empty())
        return 0;
    const double fullWidth = measure(text);
    if (fullWidth + 0.2 < width)
        return text.size();
    return longestFittingPrefix(text, characterEnds(text), width, fullWidth, measure);
}

std::string fitToWidth(std::string_view text, double width, const MeasureText& measure) {
    return std::string(text.substr(0, fittedLength(text, width, measure)));
}

std::size_t breakPosition(std::string_view text, double width, const MeasureText& measure) {
    const double fullWidth = measure(text);
    if (fullWidth + 0.2 < width)
        return text.size();
    const std::vector<std::size_t> ends = characterEnds(text);
    if (ends.empty())
        return 0;
    // The longest prefix that fits ends where the first character that does not fit starts.
    const std::size_t overflow = longestFittingPrefix(text, ends, width, fullWidth, measure);
    // A blank right at the overflow point is as good a break as one before it.
    const std::size_t blank = text.rfind(' ', overflow);
    if (blank != std::string_view::npos && blank > 0)
        return blank;
    return overflow > 0 ? overflow : ends.front();
}

} // namespace tesela::common

#include "common/printing/text_fit.h"

#include "platform/text/utf8.h"

namespace tesela::common {

namespace {

// Length of the text without its last character.
std::size_t withoutLastCharacter(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0) {
        --end;
        if (!text::isUtf8Continuation(text[end])) {
            break;
        }
    }
    return end;
}

std::size_t nextCharacter(std::string_view text, std::size_t position) {
    ++position;
    while (position < text.size() && text::isUtf8Continuation(text[position])) {
        ++position;
    }
    return position;
}

bool fits(std::string_view text, double width, const MeasureText& measure) {
    return measure(text) + 0.2 < width;
}

} // namespace

std::string fitToWidth(std::string_view text, double width, const MeasureText& measure) {
    while (!text.empty() && !fits(text, width, measure)) {
        text = text.substr(0, withoutLastCharacter(text));
    }
    return std::string(text);
}

std::size_t breakPosition(std::string_view text, double width, const MeasureText& measure) {
    if (fits(text, width, measure)) {
        return text.size();
    }
    // The longest prefix that fits ends where the first character that does not fit starts.
    std::size_t overflow = 0;
    for (std::size_t next = nextCharacter(text, 0); next <= text.size();
         next = nextCharacter(text, next)) {
        if (!fits(text.substr(0, next), width, measure)) {
            break;
        }
        overflow = next;
        if (next == text.size()) {
            break;
        }
    }
    // A blank right at the overflow point is as good a break as one before it.
    const std::size_t blank = text.rfind(' ', overflow);
    if (blank != std::string_view::npos && blank > 0) {
        return blank;
    }
    return overflow > 0 ? overflow : nextCharacter(text, 0);
}

} // namespace tesela::common

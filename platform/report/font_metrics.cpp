#include "platform/report/font_metrics.h"

namespace tesela::report {

double FixedFontMetrics::textWidth(const FontStyle&, std::string_view utf8) const {
    double codePoints = 0;
    for (const char c : utf8) {
        // Continuation bytes (10xxxxxx) belong to the code point before them.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++codePoints;
        }
    }
    return codePoints * charWidth_;
}

} // namespace tesela::report

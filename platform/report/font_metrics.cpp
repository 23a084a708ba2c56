/*
 * Computes a text's width by multiplying its character count by one fixed width.
 */
#include "platform/report/font_metrics.h"

#include "platform/text/utf8.h"

namespace tesela::report {

double FixedFontMetrics::textWidth(const FontStyle&, std::string_view utf8) const {
    return static_cast<double>(text::characterCount(utf8)) * charWidth_;
}

} // namespace tesela::report

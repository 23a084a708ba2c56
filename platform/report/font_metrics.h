#pragma once
// How wide a text is printed in a font, in page units. Qt's font metrics in the program;
// a fixed-width stand-in where a test wants widths it can compute by hand.

#include "platform/report/font_style.h"

#include <string_view>

namespace tesela::report {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual double textWidth(const FontStyle& font, std::string_view utf8) const = 0;
};

// Every character (code point) is `charWidth` units wide, whatever the font.
class FixedFontMetrics : public FontMetrics {
public:
    explicit FixedFontMetrics(double charWidth = 6.0) : charWidth_(charWidth) {}
    double textWidth(const FontStyle& font, std::string_view utf8) const override;

private:
    double charWidth_;
};

} // namespace tesela::report

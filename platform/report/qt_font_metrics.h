#pragma once
// Text widths from Qt's font metrics at 96 dots per inch, so one pixel is one page unit.
// Needs a QGuiApplication (QT_QPA_PLATFORM=offscreen will do).
//
// Shaping a text is what a listing pays most for, and listings measure the same texts over
// and over (headings, codes, labels, a description cut to its column): each font keeps the
// widths it measured, up to a bound, so a text is shaped once.

#include "platform/report/font_metrics.h"

#include <QFontMetricsF>
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class QImage;

namespace tesela::report {

class QtFontMetrics : public FontMetrics {
public:
    // Texts remembered per font; past this the font's widths start afresh.
    static constexpr std::size_t kRememberedTexts = 65536;

    QtFontMetrics();
    ~QtFontMetrics() override;
    QtFontMetrics(const QtFontMetrics&) = delete;
    QtFontMetrics& operator=(const QtFontMetrics&) = delete;

    double textWidth(const FontStyle& font, std::string_view utf8) const override;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    // Widths of the figure characters, indexed by their byte; kept only when they add up.
    using FigureWidths = std::array<double, 128>;
    struct MeasuredFont {
        QFontMetricsF metrics;
        std::unordered_map<std::string, double, TextHash, std::equal_to<>> widths;
        bool figuresChecked = false;
        bool figuresAdd = false;
        FigureWidths figures{};
    };

    MeasuredFont& measuredFont(const FontStyle& font) const;
    static double shapedWidth(const MeasuredFont& font, std::string_view utf8);
    static void checkFigures(MeasuredFont& font);
    static bool isFigureText(std::string_view utf8);

    std::unique_ptr<QImage> device_; // a 96-dpi device to measure on
    mutable std::map<FontStyle, MeasuredFont> fonts_;
    mutable MeasuredFont* lastFont_ = nullptr; // listings draw long runs in one font
    mutable FontStyle lastStyle_;
};

} // namespace tesela::report

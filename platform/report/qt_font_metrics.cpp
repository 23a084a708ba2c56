/*
 * Measures texts by the cheapest way that gives Qt's own width: a sum of character widths for
 * figures, then a remembered width, then shaping. Each font has one record holding both caches,
 * and checkFigures decides once per font whether sums may replace shaping. The const textWidth
 * changes these caches, so calls on one object must not run at the same time.
 */
#include "platform/report/qt_font_metrics.h"

#include "platform/report/qt_fonts.h"
#include "platform/report/units.h"

#include <QImage>
#include <QString>
#include <cmath>

namespace tesela::report {

namespace {

constexpr int dotsPerMeterAt96Dpi() {
    // 96 / 0.0254 is about 3779.53; adding 0.5 makes the cast round up instead of cutting to 3779.
    return static_cast<int>(kUnitsPerInch / 0.0254 + 0.5); // 3780
}

// What amounts, dates and times are written with.
constexpr std::string_view kFigureCharacters = "0123456789.,-/: ";

} // namespace

// Nothing is drawn on the single pixel; the image only lends its resolution to the metrics.
QtFontMetrics::QtFontMetrics() : device_(std::make_unique<QImage>(1, 1, QImage::Format_RGB32)) {
    device_->setDotsPerMeterX(dotsPerMeterAt96Dpi());
    device_->setDotsPerMeterY(dotsPerMeterAt96Dpi());
}

QtFontMetrics::~QtFontMetrics() = default;

QtFontMetrics::MeasuredFont& QtFontMetrics::measuredFont(const FontStyle& font) const {
    // The null test matters on the first call: lastStyle_ starts as the default style and could
    // already equal the font asked for.
    if (lastFont_ != nullptr && lastStyle_ == font)
        return *lastFont_;
    auto found = fonts_.find(font);
    if (found == fonts_.end())
        found = fonts_.emplace(font, MeasuredFont{QFontMetricsF(toQFont(font), device_.get()), {}})
                    .first;
    lastFont_ = &found->second; // map nodes stay where they are
    lastStyle_ = font;
    return found->second;
}

double QtFontMetrics::shapedWidth(const MeasuredFont& font, std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return font.metrics.horizontalAdvance(text);
}

// Works byte by byte: bytes of non-ASCII characters are never in the set, so accepted texts index
// the 128-entry table within its bounds.
bool QtFontMetrics::isFigureText(std::string_view utf8) {
    for (const char c : utf8)
        if (kFigureCharacters.find(c) == std::string_view::npos)
            return false;
    return true;
}

void QtFontMetrics::checkFigures(MeasuredFont& font) {
    // Set before testing, so a font that fails is not tested again; an early return leaves
    // figuresAdd false.
    font.figuresChecked = true;
    for (const char c : kFigureCharacters)
        font.figures[static_cast<unsigned char>(c)] = shapedWidth(font, std::string_view(&c, 1));
    // Qt adds glyph advances in 1/64 units, so these sums are exact when nothing is kerned.
    const auto width = [&](char c) {
        return font.figures[static_cast<unsigned char>(c)];
    };
    std::string text(3, ' ');
    for (const char a : kFigureCharacters) {
        for (const char b : kFigureCharacters) {
            text[0] = a;
            text[1] = b;
            // One pair narrower or wider than its two characters, such as a kerned "11", rules out
            // sums for this font.
            if (shapedWidth(font, std::string_view(text).substr(0, 2)) != width(a) + width(b))
                return;
            for (const char c : kFigureCharacters) {
                text[2] = c;
                if (shapedWidth(font, text) != width(a) + width(b) + width(c))
                    return;
            }
        }
    }
    font.figuresAdd = true;
}

double QtFontMetrics::textWidth(const FontStyle& font, std::string_view utf8) const {
    if (utf8.empty()) {
        return 0;
    }
    MeasuredFont& measured = measuredFont(font);
    if (isFigureText(utf8)) {
        if (!measured.figuresChecked)
            checkFigures(measured);
        if (measured.figuresAdd) {
            double sum = 0;
            for (const char c : utf8)
                sum += measured.figures[static_cast<unsigned char>(c)];
            return sum;
        }
    }
    // Figure texts also come here when their font's widths do not add up.
    if (const auto known = measured.widths.find(utf8); known != measured.widths.end())
        return known->second;
    const double width = shapedWidth(measured, utf8);
    // Emptied before inserting, so the map never exceeds the bound.
    if (measured.widths.size() >= kRememberedTexts)
        measured.widths.clear();
    measured.widths.emplace(std::string(utf8), width);
    return width;
}

} // namespace tesela::report

/*
 * Measures text by asking Qt for its advance on a one-pixel image set to 96 dots per inch, keeping
 * the metrics of each font style for later calls.
 */
#include "platform/report/qt_font_metrics.h"

#include "platform/report/qt_fonts.h"
#include "platform/report/units.h"

#include <QImage>
#include <QString>
#include <cmath>

namespace tesela::report {

namespace {

// 96 / 0.0254 is 3779.53; adding 0.5 before the cast rounds it instead of cutting it to 3779.
constexpr int dotsPerMeterAt96Dpi() {
    return static_cast<int>(kUnitsPerInch / 0.0254 + 0.5); // 3780
}

} // namespace

QtFontMetrics::QtFontMetrics() : device_(std::make_unique<QImage>(1, 1, QImage::Format_RGB32)) {
    device_->setDotsPerMeterX(dotsPerMeterAt96Dpi());
    device_->setDotsPerMeterY(dotsPerMeterAt96Dpi());
}

QtFontMetrics::~QtFontMetrics() = default;

const QFontMetricsF& QtFontMetrics::metricsFor(const FontStyle& font) const {
    auto found = cache_.find(font);
    if (found == cache_.end()) {
        // Insertions into a std::map leave references valid, so one returned earlier survives new
        // fonts.
        found = cache_.emplace(font, QFontMetricsF(toQFont(font), device_.get())).first;
    }
    return found->second;
}

double QtFontMetrics::textWidth(const FontStyle& font, std::string_view utf8) const {
    if (utf8.empty()) {
        return 0;
    }
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return metricsFor(font).horizontalAdvance(text);
}

} // namespace tesela::report

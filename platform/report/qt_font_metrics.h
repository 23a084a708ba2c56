#pragma once
// Text widths from Qt's font metrics at 96 dots per inch, so one pixel is one page unit.
// Needs a QGuiApplication (QT_QPA_PLATFORM=offscreen will do).

#include "platform/report/font_metrics.h"

#include <QFontMetricsF>
#include <map>
#include <memory>

class QImage;

namespace tesela::report {

class QtFontMetrics : public FontMetrics {
public:
    QtFontMetrics();
    ~QtFontMetrics() override;
    QtFontMetrics(const QtFontMetrics&) = delete;
    QtFontMetrics& operator=(const QtFontMetrics&) = delete;

    double textWidth(const FontStyle& font, std::string_view utf8) const override;

private:
    const QFontMetricsF& metricsFor(const FontStyle& font) const;

    std::unique_ptr<QImage> device_; // a 96-dpi device to measure on
    mutable std::map<FontStyle, QFontMetricsF> cache_;
};

} // namespace tesela::report

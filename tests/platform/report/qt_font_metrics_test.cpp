// The widths QtFontMetrics remembers or adds up are the widths Qt shapes.
#include "platform/report/qt_font_metrics.h"
#include "platform/report/qt_fonts.h"
#include "platform/report/units.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesela::report {
namespace {

// Qt's own answer, on a fresh 96-dpi device, with nothing remembered.
double shapedByQt(const FontStyle& font, const std::string& text) {
    // A one-pixel image is enough, since it is never painted on and serves only to carry the
    // resolution the font is measured at.
    QImage device(1, 1, QImage::Format_RGB32);
    // Qt takes the resolution in whole dots per metre: 96 / 0.0254 is 3779.53, and adding 0.5
    // before the cast rounds it to 3780, which is 96 dpi again.
    device.setDotsPerMeterX(static_cast<int>(kUnitsPerInch / 0.0254 + 0.5));
    device.setDotsPerMeterY(static_cast<int>(kUnitsPerInch / 0.0254 + 0.5));
    return QFontMetricsF(toQFont(font), &device).horizontalAdvance(QString::fromStdString(text));
}

TEST(QtFontMetricsWidths, EveryTextMeasuresAsQtShapesItFirstTimeAndAfter) {
    const std::vector<FontStyle> fonts = {{"Arial", 9, false},
                                          {"Arial", 10, true},
                                          {"Courier New", 9, false},
                                          {"Times New Roman", 11, false}};
    // Figures (added up where the font allows), texts with kerned pairs, accents and blanks.
    const std::vector<std::string> texts = {"1.111.111",      "-11",
                                            "1.234.567.890",  "31/12/2024",
                                            "23:59:07",       "0,75",
                                            " 1 1 ",          "11",
                                            "AVATAR Ltda.",   "To Wa Yo",
                                            "Ñandú",          "Página :1",
                                            "TOTAL ACTIVO  ", "Número de Registros 1.234",
                                            "fi fl ff",       "7/1  I 12"};
    for (const FontStyle& font : fonts) {
        QtFontMetrics metrics;
        // Both rounds use the same metrics object, so in round 1 each text has been measured
        // before and a remembered width must equal Qt's too. The comparison is exact, with no
        // tolerance for a sum that is slightly off.
        for (int round = 0; round < 2; ++round)
            for (const std::string& text : texts)
                EXPECT_EQ(metrics.textWidth(font, text), shapedByQt(font, text))
                    << font.family << " " << font.pointSize << (font.bold ? " bold" : "") << " \""
                    << text << "\" round " << round;
    }
}

TEST(QtFontMetricsWidths, TheBoundOnRememberedTextsKeepsWidthsRight) {
    QtFontMetrics metrics;
    const FontStyle font{"Arial", 9, false};
    const std::string first = "PRIMERA GLOSA";
    // Taken from Qt, not from metrics, so both later checks of this text have an independent
    // reference.
    const double expected = shapedByQt(font, first);
    EXPECT_EQ(metrics.textWidth(font, first), expected);
    // The loop includes the bound itself, so it measures kRememberedTexts + 1 distinct texts on
    // top of the first one, and the limit is passed whatever its value.
    for (std::size_t k = 0; k <= QtFontMetrics::kRememberedTexts; ++k)
        (void)metrics.textWidth(font, "G" + std::to_string(k));
    EXPECT_EQ(metrics.textWidth(font, first), expected);
    EXPECT_EQ(metrics.textWidth(font, "G7"), shapedByQt(font, "G7"));
}

} // namespace
} // namespace tesela::report

#pragma once
// Fonts of jobs as Qt fonts. The Windows font names that settings carry ("Arial",
// "MS Sans Serif", "Courier New", "Times New Roman") resolve to the metric-compatible
// Liberation fonts where the Windows ones are not installed.

#include "platform/report/font_style.h"

#include <QFont>

namespace tesela::report {

// Registers the substitutions once; safe to call often. Needs a QGuiApplication.
void installFontSubstitutions();

// The Qt font of a font style, unhinted so that widths measured and widths drawn agree.
QFont toQFont(const FontStyle& style);

} // namespace tesela::report

#pragma once
// Fonts of jobs as Qt fonts. The Windows font names that settings carry ("Arial",
// "MS Sans Serif", "Courier New", "Times New Roman") resolve to the metric-compatible
// Liberation fonts where the Windows ones are not installed.

#include "platform/report/font_spec.h"

#include <QFont>

namespace tesela::report {

// Registers the substitutions once; safe to call often. Needs a QGuiApplication.
void installFontSubstitutions();

// The Qt font of a spec, unhinted so that widths measured and widths drawn agree.
QFont toQFont(const FontSpec& spec);

} // namespace tesela::report

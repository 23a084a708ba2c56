/*
 * Builds Qt fonts from font styles, making sure the family substitutions are registered before the
 * first font is created.
 */
#include "platform/report/qt_fonts.h"

#include <QString>
#include <mutex>

namespace tesela::report {

void installFontSubstitutions() {
    static std::once_flag once;
    // insertSubstitution appends to the family's list, so repeated calls must not run it again.
    std::call_once(once, [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                                  QStringLiteral("Liberation Serif"));
    });
}

QFont toQFont(const FontStyle& style) {
    installFontSubstitutions();
    QFont font(QString::fromStdString(style.family));
    // Qt rejects point sizes of zero or less, so these become 1 point.
    font.setPointSizeF(style.pointSize > 0 ? style.pointSize : 1.0);
    font.setBold(style.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    // The hint matters only when neither the family nor a substitute can be found.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace tesela::report

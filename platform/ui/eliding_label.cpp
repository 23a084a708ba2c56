/*
 * Keeps the whole text apart from the cut one handed to QLabel, so that each resize can cut it
 * afresh and a wider label shows more again.
 */
#include "platform/ui/eliding_label.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace tesela::ui {

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
    // Ignored lets the layout size the label without regard to its text, whose width would
    // otherwise push the window wider.
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
}

void ElidingLabel::setFullText(const QString& text) {
    fullText_ = text;
    setToolTip(text);
    elide();
}

QSize ElidingLabel::minimumSizeHint() const {
    // Room for a few characters and the ellipsis; never the whole text.
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QStringLiteral("MMM…")), QLabel::minimumSizeHint().height()};
}

void ElidingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidingLabel::elide() {
    const QFontMetrics metrics(font());
    QLabel::setText(
        metrics.elidedText(fullText_, Qt::ElideRight, std::max(0, contentsRect().width())));
}

} // namespace tesela::ui

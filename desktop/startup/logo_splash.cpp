/*
 * Keeps the gauge's maximum and position in its own fields and copies them to the window while one
 * exists, so values set before show() are applied when it builds the window.
 */
#include "desktop/startup/logo_splash.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>

namespace tesela::desktop {

namespace {

void centreOnScreen(QWidget& window) {
    // With no screen at all the window stays where it is.
    if (const QScreen* screen =
            window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

} // namespace

LogoSplash::LogoSplash() = default;
LogoSplash::~LogoSplash() = default;

void LogoSplash::show() {
    window_ = std::make_unique<Tformlogo>();
    window_->setStartupMode(true);
    window_->gauge()->setRange(0, maximum_);
    window_->gauge()->setValue(position_);
    window_->show();
    // Centred after showing, because the frame's final size is known only then.
    centreOnScreen(*window_);
    window_->raise();
    repaint();
}

void LogoSplash::setGaugeMaximum(int maximum) {
    maximum_ = maximum;
    if (window_)
        window_->gauge()->setMaximum(maximum);
    repaint();
}

int LogoSplash::gaugeMaximum() const {
    return maximum_;
}

void LogoSplash::setGaugePosition(int position) {
    position_ = position;
    if (window_)
        window_->gauge()->setValue(position);
    repaint();
}

int LogoSplash::gaugePosition() const {
    return position_;
}

void LogoSplash::close() {
    window_.reset();
}

void LogoSplash::repaint() {
    if (!window_)
        return;
    window_->repaint();
    // Lets the system's paint events through; clicks and keys stay queued, so the user cannot act
    // on half-built windows.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tesela::desktop

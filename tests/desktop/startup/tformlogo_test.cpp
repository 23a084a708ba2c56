/*
 * Drives the start-up window both directly and through the splash object that owns it, then checks
 * two helpers, one restoring a minimised window and one installing Spanish texts. The direct tests
 * find child widgets by object name or accessor and compare what they show. The splash test
 * follows one lifetime: no window before show(), a gauge that moves while it is up, and no window
 * after close(). Events and clicks are delivered synchronously, so results are read straight
 * afterwards.
 */
#include "desktop/startup/logo_splash.h"
#include "desktop/startup/single_instance_guard.h"
#include "desktop/startup/spanish_translations.h"
#include "desktop/startup/tformlogo.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tesela::desktop {
namespace {

QStringList labelTexts(const QWidget& window) {
    QStringList texts;
    for (const auto* label : window.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

TEST(Tformlogo, ShowsProgramVersionAndTheDateAndTimeOfEachActivation) {
    // The injected clock moves one second per reading, so the label tells how often it was read:
    // 09:07:03 after show() means a single reading, and 09:07:04 means the activation caused the
    // second.
    int tick = 0;
    Tformlogo window(
        nullptr, [&tick] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)).addSecs(tick++); });
    EXPECT_EQ(window.windowTitle(), "Autores");
    const auto texts = labelTexts(window);
    for (const char* fixed : {"CONTABILIDAD", "Versión 2024.01.01", "Fecha 01/01/2021"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(fixed))) << fixed;
    ASSERT_NE(window.findChild<QProgressBar*>("Gauge1"), nullptr);
    auto* date = window.findChild<QLabel*>("lbelfecha");
    ASSERT_NE(date, nullptr);
    auto* button = window.findChild<QPushButton*>("btonsale");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "&Acepta");

    window.show();
    EXPECT_EQ(date->text(), "05/03/2024 09:07:03");
    QEvent activate(QEvent::WindowActivate);
    // sendEvent() delivers before it returns, so the label can be checked without running the
    // event loop.
    QApplication::sendEvent(&window, &activate);
    EXPECT_EQ(date->text(), "05/03/2024 09:07:04");
}

TEST(Tformlogo, TheButtonIsHiddenDuringStartUpAndClosesTheWindowFromTheMenu) {
    Tformlogo splash;
    splash.setStartupMode(true);
    splash.show();
    EXPECT_FALSE(splash.exitButton()->isVisible());
    EXPECT_TRUE(splash.gauge()->isVisible());
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint)) << "a splash has no frame";

    Tformlogo fromMenu;
    fromMenu.show();
    EXPECT_FALSE(fromMenu.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(fromMenu.exitButton()->isVisible());
    // The window was opened with show(), not exec(), so the outcome is read from result()
    // afterwards.
    fromMenu.exitButton()->click();
    EXPECT_EQ(fromMenu.result(), QDialog::Accepted);
    EXPECT_FALSE(fromMenu.isVisible());
}

TEST(LogoSplash, TheGaugeFollowsStartUpAndTheWindowIsDestroyedOnClose) {
    LogoSplash splash;
    EXPECT_EQ(splash.window(), nullptr);
    splash.show();
    ASSERT_NE(splash.window(), nullptr);
    EXPECT_TRUE(splash.window()->isVisible());
    EXPECT_FALSE(splash.window()->exitButton()->isVisible());
    splash.setGaugeMaximum(67);
    splash.setGaugePosition(0);
    // Two steps from position 0 must give 2; the maximum of 67 is far enough away not to clip
    // them.
    splash.advanceGauge();
    splash.advanceGauge();
    EXPECT_EQ(splash.window()->gauge()->maximum(), 67);
    EXPECT_EQ(splash.window()->gauge()->value(), 2);
    splash.setGaugePosition(splash.gaugeMaximum());
    EXPECT_EQ(splash.window()->gauge()->value(), 67);
    splash.close();
    EXPECT_EQ(splash.window(), nullptr);
}

TEST(BringToFront, RestoresAMinimisedWindow) {
    QWidget window;
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    bringWindowToFront(&window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

} // namespace
} // namespace tesela::desktop

namespace tesela::desktop::testing {
namespace {

TEST(SpanishTranslations, QtsOwnTextsSpeakSpanish) {
    ASSERT_TRUE(installSpanishTranslations(*QCoreApplication::instance()))
        << "qt6-translations-l10n is part of the set-up";
    // translate() gives back the source text when no translator knows it, so "Cancelar" proves
    // that a catalogue was loaded and covers this context.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Copiar");
}

} // namespace
} // namespace tesela::desktop::testing

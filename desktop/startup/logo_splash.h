#pragma once
// The start-up splash: the "Autores" window in start-up mode, created when shown and destroyed
// when closed. Every change of the gauge is painted at once, since start-up keeps the event
// loop busy.

#include "desktop/startup/startup_services.h"
#include "desktop/startup/tformlogo.h"

#include <memory>

namespace tesela::desktop {

class LogoSplash : public StartupSplash {
public:
    LogoSplash();
    ~LogoSplash() override;

    void show() override;
    void setGaugeMaximum(int maximum) override;
    int gaugeMaximum() const override;
    void setGaugePosition(int position) override;
    int gaugePosition() const override;
    void close() override;

    // The window while it is shown; nullptr before and after.
    Tformlogo* window() const { return window_.get(); }

private:
    void repaint();

    std::unique_ptr<Tformlogo> window_;
    int maximum_ = 100;
    int position_ = 0;
};

} // namespace tesela::desktop

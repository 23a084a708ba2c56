#pragma once
// Landscape is for one listing only: whatever way the listing ends, the next one of any window
// starts in portrait.

#include "common/printing/line_printer.h"

namespace tesela::common {

class PortraitAfterwards {
public:
    explicit PortraitAfterwards(LinePrinter& printer) : printer_(printer) {}
    ~PortraitAfterwards() { printer_.setLandscape(false); }
    PortraitAfterwards(const PortraitAfterwards&) = delete;
    PortraitAfterwards& operator=(const PortraitAfterwards&) = delete;

private:
    LinePrinter& printer_;
};

} // namespace tesela::common

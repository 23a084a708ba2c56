#pragma once
// The progress panel the chart's long operations ask for, laid over the window that runs them.

#include "store/datamodule/window_hooks.h"

#include <memory>

class QWidget;

namespace tesela::common {
class ProgressPanel;
}

namespace tesela::registers {

class ChartProgressPanel : public store::ProgressPanel {
public:
    explicit ChartProgressPanel(QWidget* window);
    ~ChartProgressPanel() override;

    void begin(std::string_view caption, int steps) override;
    void step() override;
    void end() override;

private:
    QWidget* window_;
    std::unique_ptr<common::ProgressPanel> panel_;
};

} // namespace tesela::registers

#pragma once
// The progress panel a book's long operation asks for (store::ProgressPanel), laid over the
// window that runs it.

#include "store/datamodule/window_hooks.h"

#include <memory>

class QWidget;

namespace tesela::common {
class ProgressPanel;
}

namespace tesela::forms {

class WindowProgressPanel : public store::ProgressPanel {
public:
    explicit WindowProgressPanel(QWidget* window);
    ~WindowProgressPanel() override;

    void begin(std::string_view caption, int steps) override;
    void step() override;
    void end() override;

private:
    QWidget* window_;
    std::unique_ptr<common::ProgressPanel> panel_;
};

} // namespace tesela::forms

/*
 * Shows one progress panel at a time over a window, from begin() to end(); a step() outside that
 * span does nothing.
 */
#include "forms/window_progress_panel.h"

#include "common/widgets/progress_panel.h"

#include <QString>

namespace tesela::forms {

WindowProgressPanel::WindowProgressPanel(QWidget* window) : window_(window) {}

WindowProgressPanel::~WindowProgressPanel() = default;

void WindowProgressPanel::begin(std::string_view caption, int steps) {
    // The size is passed because a string_view need not end in a null.
    panel_ = std::make_unique<common::ProgressPanel>(
        window_, steps, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void WindowProgressPanel::step() {
    if (panel_)
        panel_->step();
}

void WindowProgressPanel::end() {
    panel_.reset();
}

} // namespace tesela::forms

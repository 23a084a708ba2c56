/*
 * Shows a progress panel over a window between begin and end. A second begin replaces the panel,
 * and step or end without a panel does nothing, so callers need not track it.
 */
#include "registers/windows/chart_progress_panel.h"

#include "common/widgets/progress_panel.h"

#include <QString>

namespace tesela::registers {

ChartProgressPanel::ChartProgressPanel(QWidget* window) : window_(window) {}

ChartProgressPanel::~ChartProgressPanel() = default;

void ChartProgressPanel::begin(std::string_view caption, int steps) {
    panel_ = std::make_unique<common::ProgressPanel>(
        window_, steps, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void ChartProgressPanel::step() {
    if (panel_)
        panel_->step();
}

void ChartProgressPanel::end() {
    panel_.reset();
}

} // namespace tesela::registers

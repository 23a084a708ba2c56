/*
 * Shows a captioned panel over a window during a long task, with a gauge when the number of steps
 * is known. The constructor displays it at once, the caller calls step for each unit of work, and
 * end or the destructor removes it.
 */
#include "common/widgets/progress_panel.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

namespace tesela::common {

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 75;
constexpr int kGaugeHeight = 20;
constexpr int kBevel = 2;

} // namespace

ProgressPanel::ProgressPanel(QWidget* window, int steps, const QString& caption) {
    // Raised outer bevel around a lowered inner one, as the program's panels are drawn.
    auto* panel = new QFrame(window);
    panel->setObjectName(QStringLiteral("pnelprogreso"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(kBevel);
    panel->setAutoFillBackground(true);
    const int height = window != nullptr ? window->height() : kHeight;
    const int width = window != nullptr ? window->width() : kWidth;
    // Centred across and two thirds of the way down the free height: a window of 1000 by 675 puts
    // the panel at 300, 400.
    panel->setGeometry((width - kWidth) / 2, 2 * (height - kHeight) / 3, kWidth, kHeight);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(kBevel, kBevel, kBevel, kBevel);
    layout->setSpacing(0);
    auto* text = new QLabel(caption.isEmpty() ? QStringLiteral("Procesando") : caption, panel);
    text->setObjectName(QStringLiteral("lbelprogreso"));
    text->setAlignment(Qt::AlignCenter);
    text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    text->setLineWidth(kBevel);
    layout->addWidget(text, 1);
    // With no positive step count there is no gauge, and step does nothing.
    if (steps > 0) {
        auto* gauge = new QProgressBar(panel);
        gauge->setObjectName(QStringLiteral("gaugeprogreso"));
        gauge->setRange(0, steps);
        gauge->setValue(0);
        gauge->setFixedHeight(kGaugeHeight);
        layout->addWidget(gauge);
        gauge_ = gauge;
    }
    panel_ = panel;
    panel->show();
    panel->raise();
    // Paints immediately, since a busy caller may not return to the event loop.
    panel->repaint();
}

ProgressPanel::~ProgressPanel() {
    end();
}

QFrame* ProgressPanel::panel() const {
    return panel_.data();
}

QProgressBar* ProgressPanel::gauge() const {
    return gauge_.data();
}

void ProgressPanel::step() {
    if (gauge_.isNull()) {
        return;
    }
    gauge_->setValue(gauge_->value() + 1);
    gauge_->repaint();
    if (!panel_.isNull()) {
        panel_->repaint();
    }
}

// Can be called again, as the destructor does: the guarded pointers are null once their widgets
// are gone, and deleting null has no effect.
void ProgressPanel::end() {
    delete gauge_.data(); // both are children of the window; deleting detaches them
    delete panel_.data();
}

} // namespace tesela::common

#pragma once
// A progress panel laid over a window during a long operation: 400 x 75, centred across the
// window with its top at two thirds of the free height, showing the caption ("Procesando"
// when empty) and, when the number of steps is known, a gauge at its foot. The panel goes
// when the object does, so an operation that fails half way leaves no panel behind.

#include <QPointer>
#include <QString>

class QFrame;
class QProgressBar;
class QWidget;

namespace tesela::common {

class ProgressPanel {
public:
    ProgressPanel(QWidget* window, int steps, const QString& caption);
    ~ProgressPanel();
    ProgressPanel(const ProgressPanel&) = delete;
    ProgressPanel& operator=(const ProgressPanel&) = delete;

    // Gauge + 1 and repaint (only with a gauge).
    void step();
    // Removes gauge and panel; done by the destructor too.
    void end();

    QFrame* panel() const;
    QProgressBar* gauge() const;

private:
    QPointer<QFrame> panel_;
    QPointer<QProgressBar> gauge_;
};

} // namespace tesela::common

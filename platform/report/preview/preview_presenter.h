#pragma once
// Shows every finished job in its own preview window, without waiting; the window stays
// until the user closes it.

#include "platform/report/job_sink.h"

#include <QPointer>
#include <QWidget>

namespace tesela::report {

class PreviewWindow;

class PreviewPresenter : public JobSink {
public:
    // Preview windows are owned by `owner` (the main window) when given.
    explicit PreviewPresenter(QWidget* owner = nullptr) : owner_(owner) {}
    void present(Job job) override;

    // The window of the last job shown, while it is open.
    PreviewWindow* lastWindow() const;

private:
    QPointer<QWidget> owner_;
    QPointer<PreviewWindow> last_;
};

} // namespace tesela::report

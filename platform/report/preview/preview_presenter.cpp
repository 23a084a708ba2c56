#include "platform/report/preview/preview_presenter.h"

#include "platform/report/preview/preview_window.h"

namespace tesela::report {

void PreviewPresenter::present(Job job) {
    auto* window = new PreviewWindow(std::move(job), owner_.data()); // owned by Qt or itself
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
    last_ = window;
}

PreviewWindow* PreviewPresenter::lastWindow() const {
    return last_.data();
}

} // namespace tesela::report

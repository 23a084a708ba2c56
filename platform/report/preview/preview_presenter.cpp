#include "platform/report/preview/preview_presenter.h"

#include "platform/report/preview/preview_window.h"

#include <QApplication>

namespace tesela::report {

void PreviewPresenter::present(Job job) {
    // A book printed from a modal window is previewed over it, modal in turn: beside it, behind
    // the modal window, the preview could not be used.
    QWidget* modal = QApplication::activeModalWidget();
    auto* window = new PreviewWindow(std::move(job), modal != nullptr ? modal : owner_.data());
    window->setAttribute(Qt::WA_DeleteOnClose); // owned by Qt or itself
    if (modal != nullptr)
        window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    last_ = window;
}

PreviewWindow* PreviewPresenter::lastWindow() const {
    return last_.data();
}

} // namespace tesela::report

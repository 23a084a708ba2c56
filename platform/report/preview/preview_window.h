#pragma once
// The preview of a finished print job: its pages, "Imprimir" through the print dialog (page
// range and copies) and "Guardar como PDF". Reports are never saved or loaded in any other
// form.

#include "platform/report/job.h"

#include <QMainWindow>
#include <QPrinter>
#include <memory>

class QPrintPreviewWidget;
class QAction;

namespace tesela::report {

class PreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PreviewWindow(Job job, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    const Job& job() const { return job_; }
    QPrintPreviewWidget* pageView() const { return view_; }

    // Without dialogs; throw ReportError.
    void savePdf(const QString& fileName) const;
    void printOn(QPrinter& printer) const;

public slots:
    void print();     // "Imprimir": print dialog, then the pages chosen
    void saveAsPdf(); // "Guardar como PDF": file dialog, then the file

protected:
    // The window opens at the size of a page; on a small screen it is bounded by the room the
    // screen has, so its title bar and buttons stay reachable.
    void showEvent(QShowEvent* event) override;
    // Escape closes the preview even while the tool bar's shortcut cannot see the key (the
    // window not yet active).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildToolBar();
    void showError(const QString& message);

    Job job_;
    QPrinter previewPrinter_;
    QPrintPreviewWidget* view_ = nullptr;
};

} // namespace tesela::report

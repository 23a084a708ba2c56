/*
 * Shows a job in a QPrintPreviewWidget and lets the user print it, save it as PDF or move through
 * its pages. The widget holds no content of its own: it emits paintRequested, and the handler
 * replays job_ onto previewPrinter_. Printing and PDF export replay the same job_, which stays
 * unchanged after construction. The slots print and saveAsPdf run the dialogs and turn exceptions
 * into message boxes; printOn and savePdf let them pass to the caller.
 */
#include "platform/report/preview/preview_window.h"

#include "platform/report/job_painter.h"
#include "platform/report/pdf_export.h"
#include "platform/report/preview/printer_output.h"
#include "platform/report/report_error.h"

#include <QAction>
#include <QFileDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QShowEvent>
#include <QToolBar>
#include <numeric>
#include <vector>

namespace tesela::report {

PreviewWindow::PreviewWindow(Job job, QWidget* parent)
    : QMainWindow(parent), job_(std::move(job)), previewPrinter_(QPrinter::HighResolution) {
    setWindowFlag(Qt::Window);
    setWindowTitle(job_.title.empty()
                       ? QStringLiteral("Vista Previa")
                       : QStringLiteral("Vista Previa - ") + QString::fromStdString(job_.title));
    // Full page puts the painting origin at the paper's corner, matching layouts without margins.
    // An empty job has no front page, so the printer then keeps its default layout.
    previewPrinter_.setFullPage(true);
    if (!job_.pages.empty()) {
        previewPrinter_.setPageLayout(jobPageLayout(job_.pages.front()));
    }
    view_ = new QPrintPreviewWidget(&previewPrinter_, this);
    view_->setObjectName(QStringLiteral("pageView"));
    // Replays the entire job at each request; a job of three pages gives the indexes 0, 1, 2.
    connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        std::vector<int> all(job_.pages.size());
        std::iota(all.begin(), all.end(), 0);
        paintPages(*printer, job_, all, PaperChoice::JobPage);
    });
    setCentralWidget(view_);
    buildToolBar();
    resize(900, 1000);
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier goes on to the base class like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    const QScreen* shownOn = screen();
    if (shownOn == nullptr)
        return;
    const QRect room = shownOn->availableGeometry();
    // The title bar and borders take room too. With 1366x728 available and a 16x39 frame, a
    // 900x1000 window shrinks to 900x689; boundedTo never enlarges it.
    const QSize frame = frameGeometry().size() - size();
    const QSize fitting = size().boundedTo(room.size() - frame);
    if (fitting != size()) {
        resize(fitting);
        // A shrunken window may still hang over an edge, so it moves to the corner of the
        // available area.
        move(room.topLeft());
    }
}

void PreviewWindow::buildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Vista previa"));
    bar->setMovable(false);
    QAction* printAction = bar->addAction(QStringLiteral("Imprimir"), this, &PreviewWindow::print);
    printAction->setObjectName(QStringLiteral("btonimprimir"));
    printAction->setShortcut(QKeySequence::Print);
    QAction* pdfAction =
        bar->addAction(QStringLiteral("Guardar como PDF"), this, &PreviewWindow::saveAsPdf);
    pdfAction->setObjectName(QStringLiteral("btonpdf"));
    // A job without pages can be looked at but not output: renderJobToPdf would throw, and the
    // print dialog would get the range 1 to 0.
    printAction->setEnabled(!job_.pages.empty());
    pdfAction->setEnabled(!job_.pages.empty());
    bar->addSeparator();
    // The widget counts pages from 1, unlike the indexes into job_.pages.
    bar->addAction(QStringLiteral("Primera"), this, [this] { view_->setCurrentPage(1); });
    bar->addAction(QStringLiteral("Anterior"), this,
                   [this] { view_->setCurrentPage(view_->currentPage() - 1); });
    bar->addAction(QStringLiteral("Siguiente"), this,
                   [this] { view_->setCurrentPage(view_->currentPage() + 1); });
    bar->addAction(QStringLiteral("Última"), this,
                   [this] { view_->setCurrentPage(view_->pageCount()); });
    bar->addSeparator();
    // The lambdas keep the default zoom factor; connected directly, zoomIn would take the action's
    // checked flag as its factor.
    bar->addAction(QStringLiteral("Acercar"), view_, [this] { view_->zoomIn(); });
    bar->addAction(QStringLiteral("Alejar"), view_, [this] { view_->zoomOut(); });
    bar->addAction(QStringLiteral("Ancho de página"), view_, &QPrintPreviewWidget::fitToWidth);
    bar->addAction(QStringLiteral("Página completa"), view_, &QPrintPreviewWidget::fitInView);
    bar->addSeparator();
    QAction* closeAction = bar->addAction(QStringLiteral("Cerrar"), this, &QWidget::close);
    closeAction->setShortcut(QKeySequence(Qt::Key_Escape));
}

void PreviewWindow::savePdf(const QString& fileName) const {
    renderJobToPdf(job_, fileName.toStdString());
}

void PreviewWindow::printOn(QPrinter& printer) const {
    printJob(job_, printer);
}

void PreviewWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    // The configured printer is selected before the dialog is built, so the dialog starts from it.
    // The dialog stores its choices in this local printer, which leaves previewPrinter_ untouched.
    selectPrinter(printer, job_.printerIndex);
    printer.setDocName(QString::fromStdString(job_.title));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, static_cast<int>(job_.pages.size()));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    try {
        printOn(printer);
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    }
}

void PreviewWindow::saveAsPdf() {
    QString proposal = QString::fromStdString(job_.title).trimmed();
    // A title of blanks only counts as none and proposes "listado.pdf".
    if (proposal.isEmpty()) {
        proposal = QStringLiteral("listado");
    }
    const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Guardar como PDF"),
                                                          proposal + QStringLiteral(".pdf"),
                                                          QStringLiteral("Documento PDF (*.pdf)"));
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty()) {
        return;
    }
    // Exceptions are caught here because they must not travel through Qt's event loop.
    try {
        savePdf(fileName);
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    }
}

void PreviewWindow::showError(const QString& message) {
    QMessageBox::critical(this, windowTitle(), message);
}

} // namespace tesela::report

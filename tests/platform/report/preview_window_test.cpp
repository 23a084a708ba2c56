// The preview window, offscreen: pages shown, printing honours range and copies, PDF saved.
#include "platform/report/preview/preview_presenter.h"
#include "platform/report/preview/preview_window.h"
#include "platform/report/qt_font_metrics.h"
#include "platform/report/recording_canvas.h"
#include "tests/platform/report/test_support.h"

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <gtest/gtest.h>

namespace tesela::report {
namespace {

using testing::TempFolder;

// Builds a job whose pages each carry their own number as text, so that a test can tell which
// pages came out. The second orientation applies to page 2 alone and has no effect on a one-page
// job.
Job jobOfPages(int count, Orientation second = Orientation::Portrait) {
    RecordingCanvas canvas(JobSetup{"Mayor", -1, PageSize{810, 1010}, FontStyle{}},
                           std::make_shared<QtFontMetrics>());
    for (int page = 1; page <= count; ++page) {
        canvas.newPage(page == 2 ? second : Orientation::Portrait);
        canvas.textOut(18, 18, "Página " + std::to_string(page));
    }
    return canvas.takeJob();
}

class Preview : public ::testing::Test {};

TEST_F(Preview, ShowsEveryPageAndOffersOnlyPrintAndPdf) {
    PreviewWindow window(jobOfPages(3, Orientation::Landscape));
    window.show();
    // Makes the preview widget request its pages at once, so that pageCount reflects what the
    // window has painted.
    window.pageView()->updatePreview();
    EXPECT_EQ(window.pageView()->pageCount(), 3);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vista Previa - Mayor"));
    QStringList texts;
    // Collects the text of every action below the window, wherever it sits, so that an open or
    // load command could not hide in a menu.
    for (const QAction* action : window.findChildren<QAction*>()) {
        texts << action->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Imprimir")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Guardar como PDF")));
    for (const QString& text : texts) {
        EXPECT_FALSE(text.contains(QStringLiteral("Abrir"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Cargar"))) << text.toStdString();
    }
}

TEST_F(Preview, PrintingHonoursThePageRangeAndCopiesOfTheDialog) {
    TempFolder folder;
    PreviewWindow window(jobOfPages(4));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const auto pdf = folder.path() / "impreso.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    // Marks the from and to values as the ones to use. They count from 1 and include both ends, so
    // 2 to 3 is two pages.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printer.setCopyCount(2);
    window.printOn(printer);
    // A printer that makes copies itself gets each page once, giving 2 pages. Otherwise the window
    // must paint the range twice, giving 4.
    const int expected = printer.supportsMultipleCopies() ? 2 : 4;
    EXPECT_EQ(testing::pdfPageCount(pdf), expected);
    // Either way the first page in the file is page 2 of the job. The check is skipped when no
    // text could be extracted.
    if (auto text = testing::pdfPageText(pdf, 1)) {
        EXPECT_NE(text->find("Página 2"), std::string::npos) << *text;
    }
}

TEST_F(Preview, SavesThePagesAsPdf) {
    TempFolder folder;
    PreviewWindow window(jobOfPages(2));
    const auto pdf = folder.path() / "mayor.pdf";
    window.savePdf(QString::fromStdString(pdf.string()));
    EXPECT_EQ(testing::pdfPageCount(pdf), 2);
}

TEST_F(Preview, PresenterOpensAWindowPerJobThatDeletesItselfOnClose) {
    PreviewPresenter presenter;
    presenter.present(jobOfPages(1));
    // The window deletes itself, so a plain pointer would dangle after the close. QPointer turns
    // null when its object is destroyed.
    QPointer<PreviewWindow> window = presenter.lastWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->job().pages.size(), 1u);
    window->close();
    // Closing only queues the deletion, and no event loop runs in the test to carry it out.
    // Deferred deletes have to be sent by naming their event type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window, nullptr);
}

TEST_F(Preview, APrintFromAModalWindowIsPreviewedModalOverIt) {
    QDialog caller;
    // Modality must be set before the dialog is shown, since Qt ignores a change on a visible
    // window.
    caller.setModal(true);
    caller.show();
    // The rest of the test depends on this dialog being the active modal window when present is
    // called.
    ASSERT_EQ(QApplication::activeModalWidget(), &caller);
    PreviewPresenter presenter;
    presenter.present(jobOfPages(1));
    QPointer<PreviewWindow> window = presenter.lastWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &caller);
    // A modal dialog blocks input to windows outside it, so the preview has to be modal itself, as
    // its child, to be usable.
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), window.data());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window, nullptr);
}

} // namespace
} // namespace tesela::report

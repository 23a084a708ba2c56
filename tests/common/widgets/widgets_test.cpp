// The shell's small windows, offscreen.
#include "common/printing/line_printer.h"
#include "common/printing/test_sheet.h"
#include "common/widgets/listing_services.h"
#include "common/widgets/paper_question.h"
#include "common/widgets/printer_setup_window.h"
#include "common/widgets/progress_panel.h"
#include "common/widgets/wait_window.h"
#include "platform/report/job_sink.h"
#include "platform/report/preview/preview_window.h"
#include "platform/report/report_printer.h"
#include "platform/ui/message_boxes.h"
#include "tests/platform/report/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <optional>

namespace tesela::common {
namespace {

// Drives the listing windows without a person at the screen: each test builds a widget, calls its
// slots or clicks its buttons, then reads back what it shows and what reached the printing
// toolkit. The wait window and the setup window are tested against a toolkit whose jobs land in a
// collector, and the last tests join the same pieces through ListingServices and a real preview.
// The aliases reuse this empty fixture, so one class serves several suite names. Control usually
// runs from a click to a callback or flag, and from there to the toolkit's settings or its current
// document.
class Windows : public ::testing::Test {};

using WaitWindow = Windows;

// One window serves many documents, so the test runs begin, step, stop and end, then begins again:
// the second begin has to undo both the stop and the gauge's 2.
TEST_F(WaitWindow, ShowsTheTitleAndTheStopButtonClearsTheContinueFlag) {
    Tformespere window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Espere un Poco"));
    EXPECT_EQ(window.btondetiene->text(), QStringLiteral("Detiene Proceso"));
    window.begin("LIBRO MAYOR");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.lbeltitulo->text(), QStringLiteral("LIBRO MAYOR"));
    EXPECT_EQ(window.Gauge1->value(), 0);
    EXPECT_TRUE(window.shouldContinue());

    window.step();
    window.step();
    EXPECT_EQ(window.Gauge1->value(), 2);
    window.btondetiene->click();
    EXPECT_FALSE(window.shouldContinue());

    window.end();
    EXPECT_FALSE(window.isVisible());
    window.begin("LIBRO DIARIO");
    EXPECT_TRUE(window.shouldContinue()) << "every document starts with the flag set";
    EXPECT_EQ(window.Gauge1->value(), 0);
    window.end();
}

// Joins the real window to the real toolkit: nextRecord steps the window, the step lets Qt deliver
// the queued click, and the cleared flag makes that same nextRecord print the interruption, close
// the document and return false.
TEST_F(WaitWindow, AStepHandlesAClickWaitingInTheQueueAndTheListingStops) {
    report::JobCollector sink;
    report::ReportPrinter engine(std::make_shared<report::FixedFontMetrics>(), sink);
    Tformespere window;
    LinePrinter printer(engine, window, PrinterSettings{});
    printer.beginListing("BALANCE");
    printer.defineColumn(1, 5, "Cuenta");
    // The first record opens the document and begins the wait window. The click has to come after
    // this, because begin sets the continue flag again.
    ASSERT_TRUE(printer.nextRecord());
    // The user's click is a message still to be handled when the next record starts; the
    // window listens a few times a second, so the next record after that pause hears it.
    QMetaObject::invokeMethod(window.btondetiene, "click", Qt::QueuedConnection);
    // The pause has to be longer than the window's listening interval. With no wait, the next step
    // could pass without handling messages and nextRecord would still return true.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_FALSE(printer.nextRecord());
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_NE(sink.jobs[0].pages.at(0).findText("** LISTADO INTERRUMPIDO POR EL USUARIO **"),
              nullptr);
}

// A close request counts as a stop request and does not hide the window; only end does that, so
// the panel stays up while the toolkit finishes the document.
TEST_F(WaitWindow, ClosingTheWindowAsksForTheStopToo) {
    Tformespere window;
    window.begin("x");
    window.close();
    EXPECT_FALSE(window.shouldContinue());
    EXPECT_TRUE(window.isVisible()) << "it stays until the listing ends";
    window.end();
}

using ProgressPanels = Windows;

TEST_F(ProgressPanels, SitsCentredAtTwoThirdsWithGaugeWhenStepsAreKnown) {
    QWidget window;
    window.resize(800, 600);
    {
        ProgressPanel panel(&window, 3, QString());
        ASSERT_NE(panel.panel(), nullptr);
        // The panel is half as wide as the window, so x is (800 - 400) / 2 = 200. Two thirds
        // applies to the free height: (600 - 75) * 2 / 3 = 350.
        EXPECT_EQ(panel.panel()->geometry(), QRect(200, 350, 400, 75));
        // An empty title falls back to the default text.
        EXPECT_EQ(panel.panel()->findChild<QLabel*>()->text(), QStringLiteral("Procesando"));
        ASSERT_NE(panel.gauge(), nullptr);
        EXPECT_EQ(panel.gauge()->maximum(), 3);
        EXPECT_EQ(panel.gauge()->height(), 20);
        panel.step();
        EXPECT_EQ(panel.gauge()->value(), 1);
    }
    // The panel's destructor has taken the frame out by now. No event loop runs in between, so a
    // frame left as a child for deferred deletion would still be found here.
    EXPECT_EQ(window.findChild<QFrame*>(QStringLiteral("pnelprogreso")), nullptr);

    // Zero steps means the length is unknown: there is no gauge, and step must cope with that.
    // After the explicit end, the destructor still runs on a panel already removed.
    ProgressPanel noGauge(&window, 0, QStringLiteral("Reindexando"));
    EXPECT_EQ(noGauge.gauge(), nullptr);
    EXPECT_EQ(noGauge.panel()->findChild<QLabel*>()->text(), QStringLiteral("Reindexando"));
    noGauge.step(); // nothing to advance
    noGauge.end();
    EXPECT_EQ(noGauge.panel(), nullptr);
}

// Unwinding destroys the panel before the handler is entered, so an operation that throws needs no
// cleanup of its own to free the window.
TEST_F(ProgressPanels, IsRemovedWhenTheOperationFails) {
    QWidget window;
    window.resize(640, 480);
    try {
        ProgressPanel panel(&window, 10, QStringLiteral("Respaldando"));
        panel.step();
        throw std::runtime_error("disco lleno");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(window.findChild<QFrame*>(QStringLiteral("pnelprogreso")), nullptr);
}

// Holds a toolkit with default settings and a save callback that records or fails on demand.
// Members are built in declaration order, so the sink comes before the engine and both engine and
// progress before the toolkit.
class PrinterSetup : public Windows {
protected:
    PrinterSetup()
        : engine(std::make_shared<report::FixedFontMetrics>(), sink),
          toolkit(engine, progress, PrinterSettings{}) {}

    std::unique_ptr<Tformglobal> makeWindow() {
        auto window = std::make_unique<Tformglobal>(toolkit, [this](const PrinterSettings& s) {
            // Read when the save happens, not when the window is made. Throwing before the
            // assignment leaves saved empty, as a failed write would.
            if (failSave) {
                throw std::runtime_error("No se pudo escribir parametros.Ini");
            }
            saved = s;
        });
        // Three fixed names keep the list independent of the printers installed on the machine.
        window->setPrinterSource([] {
            return QStringList{QStringLiteral("Oficina"), QStringLiteral("Bodega"),
                               QStringLiteral("PDF")};
        });
        return window;
    }

    report::JobCollector sink;
    report::ReportPrinter engine;
    SilentProgress progress;
    LinePrinter toolkit;
    std::optional<PrinterSettings> saved;
    bool failSave = false;
};

TEST_F(PrinterSetup, ShowsTheSettingsAndSavesTheEditedValues) {
    auto window = makeWindow();
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Global"));
    EXPECT_EQ(window->lboxfuentes->currentItem()->text(), QStringLiteral("Arial"));
    EXPECT_EQ(window->editancho->value(), 810);
    EXPECT_EQ(window->editalto->value(), 1010);
    EXPECT_EQ(window->editlinea->value(), 18);
    EXPECT_EQ(window->editsize->value(), 9);
    EXPECT_TRUE(window->cboxfecha->isChecked());
    EXPECT_EQ(window->lboximpresoras->count(), 3);

    window->editsize->setValue(10);
    EXPECT_EQ(window->Label1->font().pointSize(), 10) << "the sample follows the size";
    const auto liberation =
        window->lboxfuentes->findItems(QStringLiteral("Liberation Mono"), Qt::MatchFixedString);
    // The lookup ignores case but needs this font in the list; stopping here avoids calling front
    // on an empty result.
    ASSERT_FALSE(liberation.isEmpty());
    window->lboxfuentes->setCurrentItem(liberation.front());
    EXPECT_EQ(window->Label1->font().family(), QStringLiteral("Liberation Mono"));
    window->editancho->setValue(794);
    window->editalto->setValue(1123);
    window->editlinea->setValue(20);
    window->editsuperior->setValue(30);
    window->editizquierdo->setValue(40);
    window->editderecho->setValue(24);
    window->cboxfecha->setChecked(false);
    // Double-clicking a printer takes its number.
    emit window->lboximpresoras->itemDoubleClicked(window->lboximpresoras->item(1));
    // Printer numbers count from zero, so the second name, Bodega, is 1.
    EXPECT_EQ(window->editimpresora->value(), 1);

    window->btonguarda->click();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->fontName, "Liberation Mono");
    EXPECT_EQ(saved->fontSize, 10);
    EXPECT_EQ(saved->pageWidth, 794);
    EXPECT_EQ(saved->pageHeight, 1123);
    EXPECT_EQ(saved->lineHeight, 20);
    EXPECT_EQ(saved->topMargin, 30);
    EXPECT_EQ(saved->leftMargin, 40);
    EXPECT_EQ(saved->rightMargin, 24);
    EXPECT_EQ(saved->printerIndex, 1);
    EXPECT_FALSE(saved->printTime);
    EXPECT_EQ(saved->chequeAmount, "443") << "keys the window does not show are kept";
    EXPECT_FALSE(window->isVisible());
    // The toolkit measures with the new page at once: (794 - 64) / 20.5 and 1123 / 27.9.
    EXPECT_EQ(toolkit.columnUnit(), 35);
    // Units drop their fraction: 730 / 20.5 = 35.6 gives 35 and 1123 / 27.9 = 40.25 gives 40. The
    // reserve is two row units, hence 80.
    EXPECT_EQ(toolkit.rowUnit(), 40);
    EXPECT_EQ(toolkit.bottomReserve(), 80);
}

TEST_F(PrinterSetup, SaleClosesWithoutSaving) {
    auto window = makeWindow();
    window->show();
    window->editancho->setValue(500);
    window->btonsale->click();
    EXPECT_FALSE(saved.has_value());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(toolkit.settings().pageWidth, 810);
    window->show();
    EXPECT_EQ(window->editancho->value(), 810) << "showing again reloads the settings";
}

// The toolkit may take the new values only if the callback succeeds; otherwise it would print with
// settings that were never written.
TEST_F(PrinterSetup, AFailedSaveKeepsTheWindowAndTheOldSettings) {
    failSave = true;
    auto window = makeWindow();
    window->show();
    window->editancho->setValue(700);
    QString message;
    // The message box blocks inside click, running its own event loop, so the answer must be
    // scheduled beforehand. The timer fires in that loop, copies the text and accepts the box,
    // which lets click return.
    QTimer::singleShot(0, [&message] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->accept();
        }
    });
    window->btonguarda->click();
    EXPECT_EQ(message, QStringLiteral("No se pudo escribir parametros.Ini"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(toolkit.settings().pageWidth, 810);
    EXPECT_EQ(window->editancho->value(), 700) << "what the user typed is still there";
}

// The sheet is printed with the edited width of 600, and the toolkit is back at 810 afterwards, so
// a trial leaves no trace in the settings.
TEST_F(PrinterSetup, TestSheetPrintsWithTheValuesOnScreen) {
    auto window = makeWindow();
    window->show();
    window->editancho->setValue(600);
    window->btonprueba->click();
    ASSERT_EQ(sink.jobs.size(), 1u);
    EXPECT_EQ(sink.jobs[0].title, "Hoja de Prueba");
    EXPECT_EQ(sink.jobs[0].pages.at(0).width(), 600);
    // This mark is drawn at x 1500, far beyond the 600 wide page: the recorded page keeps text
    // that falls outside it.
    EXPECT_NE(sink.jobs[0].pages.at(0).findText("T 1500"), nullptr);
    EXPECT_EQ(toolkit.settings().pageWidth, 810) << "trying is not saving";
}

using Services = Windows;

TEST_F(Services, AListingEndsInAPreviewWindowAndSavingReachesTheCallback) {
    // Declared before the services because their callback holds a reference to it.
    std::optional<PrinterSettings> saved;
    ListingServices services(PrinterSettings{}, [&](const PrinterSettings& s) { saved = s; });
    printTestSheet(services.toolkit());
    report::PreviewWindow* preview = services.preview().lastWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->job().title, "Hoja de Prueba");
    EXPECT_FALSE(services.waitWindow().isVisible());
    preview->close();

    services.printerSetup().show();
    services.printerSetup().editlinea->setValue(16);
    services.printerSetup().btonguarda->click();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->lineHeight, 16);
    EXPECT_EQ(services.toolkit().lineHeight(), 16);
}

// The question asks about paper without folios, so No means foliated and Yes means blank. Trying
// both answers on one toolkit shows that the mode follows the answer, since a mode that never
// changed would fail one round.
TEST_F(Services, ThePaperQuestionSetsTheModeThatLaterListingsKeep) {
    ListingServices services(PrinterSettings{}, [](const PrinterSettings&) {});
    LinePrinter& printer = services.toolkit();
    for (const auto& [answer, mode] :
         {std::pair{ui::MessageAnswer::No, PaperMode::Foliated},
          std::pair{ui::MessageAnswer::Yes, PaperMode::Blank}}) {
        QString asked;
        // The hook answers in place of a message box until the end of the round, so nothing
        // blocks. The answer is copied by name because a structured binding could not be captured
        // implicitly before C++20.
        ui::ScopedMessageHook hook([&, answer = answer](const ui::MessageRequest& request) {
            asked = request.text;
            return answer;
        });
        askPaperMode(printer, nullptr);
        EXPECT_EQ(asked, QString::fromUtf8("Utilizará papel sin foliar ( en blanco ) ?"));
        EXPECT_EQ(printer.paperMode(), mode);
        // No record is printed, so no document opens and the next round can begin another listing
        // without being refused.
        printer.beginListing("Otra");
        EXPECT_EQ(printer.paperMode(), mode) << "a new listing keeps the answer";
    }
}

} // namespace
} // namespace tesela::common

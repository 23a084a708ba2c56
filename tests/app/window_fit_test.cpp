// Every window of the program on a 1366×768 screen, the smallest laptops users have: a whole
// start-up recording a company whose legal name is 150 characters long, then every entry of the
// main menu, the windows those windows open, and the windows made on their own; each window's
// frame must lie whole on the screen, so that its buttons can be reached.
//
// TESELA_SCREENSHOTS=<folder> keeps a picture of each window for a look by eye;
// TESELA_FIT_TRACE=1 prints each window's frame and the least size its contents need.
#include "app/program_startup_services.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/widgets/listing_services.h"
#include "common/widgets/wait_window.h"
#include "desktop/mainwindow/tformmcontable.h"
#include "desktop/startup/startup_sequence.h"
#include "desktop/startup/tformlogo.h"
#include "forms/tformbrowse.h"
#include "forms/tformlista.h"
#include "ledgers/windows/tformsqlgrilla.h"
#include "maintenance/windows/tformreparar.h"
#include "output/query_windows/import_result_window.h"
#include "output/windows/export_progress_window.h"
#include "output/windows/tformexcel.h"
#include "output/windows/tformhoja.h"
#include "payments/windows/tformpidepago.h"
#include "platform/db/session.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/message_boxes.h"
#include "registers/windows/tformpidecuenta.h"
#include "store/windows/company_record_window.h"
#include "store/windows/table_maintenance_window.h"
#include "tabfix/tformtabfix.h"
#include "users/windows/tformacceso.h"
#include "users/windows/tformverusuarios.h"
#include "vouchers/auxiliary_query.h"
#include "vouchers/windows/tformanalisis.h"
#include "vouchers/windows/tformdocumentos.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <set>

namespace tesela::app {
namespace {

namespace fs = std::filesystem;

// These two sizes feed both the screen description written in SetUpTestSuite and the expectation
// of the first test, so the simulated screen and the expected one change together.
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;

// A legal name as long as Chilean companies write them (150 characters).
const QString kLongName =
    QStringLiteral("SOCIEDAD COMERCIALIZADORA, IMPORTADORA Y EXPORTADORA DE PRODUCTOS "
                   "AGRICOLAS, FORESTALES Y GANADEROS DEL SUR DE CHILE LIMITADA Y COMPANIA EN "
                   "COMANDITA")
        .left(150);

// Stands in for the splash during start-up without putting a window on the screen. It still stores
// the gauge's maximum and position, so start-up code that reads the gauge back gets the value it
// last set.
class QuietSplash : public desktop::StartupSplash {
public:
    void show() override {}
    void setGaugeMaximum(int maximum) override { maximum_ = maximum; }
    int gaugeMaximum() const override { return maximum_; }
    void setGaugePosition(int position) override { position_ = position; }
    int gaugePosition() const override { return position_; }
    void close() override {}

private:
    int maximum_ = 0;
    int position_ = 0;
};

// Counts only top-level widgets that are visible. Menus, popups and tooltips are left out because
// they come and go by themselves and are not windows a user has to close.
bool shownWindow(const QWidget* widget) {
    return widget->isWindow() && widget->isVisible() && widget->windowType() != Qt::Popup &&
           widget->windowType() != Qt::ToolTip && !qobject_cast<const QMenu*>(widget);
}

// The set is made to be compared with a later one. The pointers taken before an action serve only
// for comparison afterwards, since the windows behind them may be gone by then.
std::set<QWidget*> shownWindows() {
    std::set<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (shownWindow(widget))
            windows.insert(widget);
    return windows;
}

// A rectangle of the whole screen reads "1366x768 at 0,0". The same form is used for the frame and
// for the screen in a failure, so the two can be compared at a glance.
QString rectText(const QRect& rect) {
    return QStringLiteral("%1x%2 at %3,%4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

class WindowFit : public ::testing::Test {
protected:
    // Runs once, before the first fixture is constructed. The order matters: folder, screen
    // description, environment variable, and only then the application, which picks its platform
    // plugin while it is being constructed.
    static void SetUpTestSuite() {
        screenFolder() =
            fs::temp_directory_path() / ("tesela-screen-" + std::to_string(std::random_device{}()));
        fs::create_directories(screenFolder());
        const fs::path config = screenFolder() / "screen.json";
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the platform opens it. The equal logical and base DPI and a pixel ratio
        // of 1 keep widget sizes unscaled, so they compare directly with 1366 by 768.
        std::ofstream(config) << R"({"screens": [{"name": "Portatil", "x": 0, "y": 0, "width": )"
                              << kScreenWidth << R"(, "height": )" << kScreenHeight
                              << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        // Set before the application exists: the platform reads its screens once.
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str());
        // QApplication keeps referring to argc and argv for as long as it lives, which is why both
        // are static members and not locals of this function.
        application() = std::make_unique<QApplication>(argc, argv);
    }
    // The application goes first, while its screen description still exists. The error_code
    // overload keeps a folder that cannot be removed from throwing out of the teardown.
    static void TearDownTestSuite() {
        application().reset();
        std::error_code ignored;
        fs::remove_all(screenFolder(), ignored);
    }

    // The hook answers Ok to every message request for the length of one test, so a message does
    // not leave the test waiting for somebody to press a button. Each test also gets its own data
    // root inside the suite's folder, which TearDownTestSuite removes with everything in it.
    WindowFit() : messages_([](const ui::MessageRequest&) { return ui::MessageAnswer::Ok; }) {
        root_ = screenFolder() / ("datos-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
    }

    // Shows nothing more: records where the window lies off the screen, with a picture of it
    // when asked for.
    void check(QWidget& window) {
        // Pending show, resize and layout events must be handled first, or the geometry read below
        // could be the one from before the window was laid out.
        QApplication::processEvents();
        const QString name = QString::fromUtf8(window.metaObject()->className()) + " \"" +
                             window.windowTitle() + "\"";
        // The entry holds the full class name and the title. The last test looks for its expected
        // class names inside these entries, and the length of the list numbers the pictures, so
        // the entry has to be added before the picture is saved.
        checked << name;
        if (qEnvironmentVariableIsSet("TESELA_FIT_TRACE"))
            qInfo("%s: %s, least %dx%d", qPrintable(name),
                  qPrintable(rectText(window.frameGeometry())), window.minimumSizeHint().width(),
                  window.minimumSizeHint().height());
        // Problems are collected in offScreen instead of failing here, so one run reports every
        // window that does not fit and not just the first.
        const QRect screen = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        if (!screen.contains(frame))
            offScreen << name + ": " + rectText(frame) + " on " + rectText(screen);
        // A maximised window takes the screen's size whatever its contents need: what they need
        // at least, with the frame, must fit too, or controls are cut off.
        const QSize frameExtra = frame.size() - window.size();
        // Takes the larger of the layout's minimum and the explicitly set minimum in each
        // direction, then adds the frame. With a hint of 1200x740, a set minimum of 800x600 and a
        // frame that adds 8x30, the result is 1208x770: it is reported because 770 exceeds 768,
        // even when the maximised frame itself lies on the screen.
        const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize()) + frameExtra;
        if (least.width() > screen.width() || least.height() > screen.height())
            offScreen << name + QStringLiteral(": needs at least %1x%2")
                                    .arg(least.width())
                                    .arg(least.height());
        // An unset variable gives an empty string and no pictures. The class name is cut after its
        // last "::", so the third window checked, tesela::users::Tformacceso, would be saved as
        // fit-3-Tformacceso.png. The number keeps apart several pictures of one class. The folder
        // must already exist, since saving does not create it.
        const QString folder = qEnvironmentVariable("TESELA_SCREENSHOTS");
        if (!folder.isEmpty())
            window.grab().save(
                folder + "/fit-" + QString::number(checked.size()) + "-" +
                QString::fromUtf8(window.metaObject()->className()).section("::", -1) + ".png");
    }

    // A modal window shown by the program: checked and left; the table maintenance first opens
    // the browser on a table, and the browser its filter window.
    int runModal(QDialog& window) {
        // No modal loop is started: the window is shown, checked and answered as cancelled, and
        // control goes straight back to the code that asked for it. That is what lets a single
        // trigger of a menu entry run to its end.
        window.show();
        check(window);
        // The click is handled before it returns, so the browser comes through this same function
        // in a nested call, and its filter window in a further one. The outer windows are still
        // shown meanwhile, as they are for a user. A table has to be ticked first to give the
        // browser something to open.
        if (auto* maintenance = qobject_cast<store::Tformcreabase*>(&window)) {
            maintenance->setTicked({store::TableId::ctas});
            maintenance->navegaButton()->click();
        } else if (auto* browser = qobject_cast<forms::Tformbrowse*>(&window)) {
            // Remembered for the expectation at the end of the menu walk, that the browser belongs
            // to the maintenance window and not to the main one.
            browseCaller = browser->parentWidget();
            browser->filterButton()->click();
        }
        // Done last, after any nested windows have been checked and closed.
        window.done(QDialog::Rejected);
        return QDialog::Rejected;
    }

    // A window that runs its own modal loop (exec): checked and rejected from inside the loop.
    void watchModalLoops(QTimer& timer) {
        // exec() does not return until its dialog closes, so the test can only get in through an
        // event delivered by that loop. A short repeating timer provides it; the interval only
        // decides how soon a dialog is noticed.
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // The timer also fires when no dialog is up, or when one is active but not yet
            // visible. Those ticks do nothing and the next one looks again.
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            check(*dialog);
            dialog->reject();
        });
        // The timer belongs to the caller and must stay alive while windows are opened. Its
        // destruction stops the ticks and drops the connection, which captures this fixture.
        timer.start();
    }

    // Selecting everything first makes the typed text replace what the field held. The focus-out
    // event is sent by hand, with the reason a Tab key would give, so that whatever the field does
    // on being left happens without the real focus having to move.
    static void typeAndLeave(ui::DBEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
        QApplication::processEvents();
    }

    // One start of the program; at the first the company is recorded.
    desktop::StartupResult start(bool record) {
        // State, session and services are new at each start, as in a new process; only the files
        // under root_ carry over. The services are declared last of the three because they refer
        // to the other two and must be destroyed before them.
        common::ProgramState state(common::currentDateParts());
        db::Session session;
        ProgramStartupServices services(session, state, common::currentDateParts());
        // Takes the place of the event loop that would keep the program running. With duringRun
        // set, the test's steps are done here while the main window and services exist; with it
        // empty, as at the first start, the program simply goes on to its end.
        services.setMessageLoop([&](desktop::Tformmcontable& window) {
            if (duringRun)
                duringRun(services, window, session);
        });
        // Serves the modal windows of start-up itself. Once the main window is up, the last test
        // replaces it with runModal.
        services.setModalRunner([&](QDialog& window) -> int {
            window.show();
            check(window);
            // Only a start asked to record fills in the company. Otherwise this window is checked
            // and cancelled like the rest.
            if (auto* company = qobject_cast<store::Tformempresas*>(&window); company && record) {
                typeAndLeave(company->edit("Rut"), "12345678-5");
                typeAndLeave(company->edit("Empresa"), kLongName.left(40));
                typeAndLeave(company->edit("Nombre"), kLongName);
                company->aceptaButton()->click();
                // Checked a second time because the long legal name is now in the window and could
                // have made it grow.
                check(window);
            }
            // A window that accepted its data has already closed and holds its own result. Calling
            // done() on it again would overwrite that result with Rejected and the recording would
            // look cancelled.
            if (window.isVisible())
                window.done(QDialog::Rejected);
            return window.result();
        });
        QuietSplash splash;
        desktop::StartupSequence startup(state, session, services, splash);
        // Runs to the end before returning, so the lambdas above may hold references to the locals
        // of this function.
        return startup.run({root_.string(), root_});
    }

    // Every entry of the main menu that acts in this version, but the one that ends the program.
    static std::vector<QAction*> menuEntries(desktop::Tformmcontable& main) {
        // Only collects; nothing is triggered during the walk, so the list is complete before the
        // first entry can alter anything. An entry that is disabled at this moment is left out.
        std::vector<QAction*> entries;
        // A std::function held by name, because a plain lambda could not call itself for the
        // submenus. An action that owns a submenu is walked into and not collected.
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->menu())
                    walk(action->menu());
                else if (!action->isSeparator() && action->isEnabled() &&
                         !action->text().contains("Salir"))
                    entries.push_back(action);
            }
        };
        for (QAction* top : main.menuBar()->actions())
            if (top->menu())
                walk(top->menu());
        return entries;
    }

    // Opens a menu entry; the windows it leaves shown are checked and closed.
    void openEntry(QAction& entry) {
        // Windows already shown, the main window among them, must not be checked and closed again
        // as if this entry had opened them.
        const std::set<QWidget*> before = shownWindows();
        entry.trigger();
        QApplication::processEvents();
        // A window may be deleted when it closes, or together with another one. QPointer turns
        // null in that case, which is why it is tested again after each step. Modal windows have
        // been dealt with before trigger() returns, so those found here are the ones that stay
        // open beside the main window.
        std::vector<QPointer<QWidget>> opened;
        for (QWidget* window : shownWindows())
            if (!before.contains(window))
                opened.emplace_back(window);
        for (const QPointer<QWidget>& window : opened) {
            if (!window)
                continue;
            check(*window);
            // Escape leaves it as its "&Sale" does.
            QTest::keyClick(window, Qt::Key_Escape);
            QApplication::processEvents();
            // Escape should have closed it. A window that stays is noted for the final expectation
            // and then closed anyway, so that it does not remain shown during the entries that
            // follow.
            if (window && window->isVisible())
                stillOpen << QString::fromUtf8(window->metaObject()->className());
            if (window)
                window->close();
        }
    }

    // A function-local static gives the static set-up and teardown and each test's constructor the
    // same folder, with no dependence on the order in which globals are initialised.
    static fs::path& screenFolder() {
        static fs::path folder;
        return folder;
    }
    // Owned here so that TearDownTestSuite can destroy the application at a chosen moment, not
    // during the destruction of statics at exit.
    static std::unique_ptr<QApplication>& application() {
        static std::unique_ptr<QApplication> app;
        return app;
    }
    static inline int argc = 1;
    static inline char name[] = "tesela-tests";
    static inline char* argv[] = {name, nullptr};

    ui::ScopedMessageHook messages_;
    std::function<void(ProgramStartupServices&, desktop::Tformmcontable&, db::Session&)> duringRun;
    // The three lists gather results over both starts of a test and are judged only at its end.
    QStringList checked;
    QStringList offScreen;
    QStringList stillOpen;
    QWidget* browseCaller = nullptr;
    fs::path root_;
};

// Guards the other test: if the platform did not take up the screen description, frames would be
// measured against some other screen and a pass would mean nothing.
TEST_F(WindowFit, TheScreenIsTheSmallLaptopOne) {
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(),
              QRect(0, 0, kScreenWidth, kScreenHeight));
}

TEST_F(WindowFit, EveryWindowOfTheProgramFitsTheScreen) {
    // The first start has no company to open, so it records one and asks for a restart. duringRun
    // is still empty here, so no menu is walked yet.
    ASSERT_EQ(start(true), desktop::StartupResult::RestartRequired);
    bool ran = false;
    // Set between the two starts, so it acts in the second one only, on the company just recorded.
    // The flag proves that it was called; otherwise empty failure lists would look like success.
    duringRun = [&](ProgramStartupServices& services, desktop::Tformmcontable& main,
                    db::Session& session) {
        ran = true;
        main.show();
        check(main);
        // Two ways in are needed: windows shown through the services' runner come to runModal, and
        // those that call exec() themselves are caught by the timer.
        services.setModalRunner([this](QDialog& window) { return runModal(window); });
        QTimer modalLoops;
        watchModalLoops(modalLoops);
        for (QAction* entry : menuEntries(main)) {
            SCOPED_TRACE(entry->text().toStdString());
            openEntry(*entry);
        }

        // Windows that other windows open, made here as those windows make them.
        store::TBD& bd = *services.dataModule();
        // Two copies of the legal name in one line, repeated 200 times further down, give the text
        // windows contents far wider and longer than the screen, so a window that grew with its
        // contents would be caught.
        const std::string longLine = kLongName.toStdString() + " " + kLongName.toStdString();
        // Declared outside the factories because the documents window takes it from here, and it
        // has to outlast that window.
        vouchers::ReportModeMemory reportModes;
        using Factory = std::function<std::unique_ptr<QWidget>()>;
        // Factories and not finished windows: each is made just before its check and destroyed
        // before the next, so no two of them are on the screen together. The unique_ptr to each
        // class converts to one to QWidget, whose virtual destructor deletes the right type.
        const std::pair<const char*, Factory> others[] = {
            {"Tformacceso",
             [&] {
                 auto window = std::make_unique<users::Tformacceso>(&main);
                 window->setUsers({"SUPERVISOR", "CONTADOR"}, "SUPERVISOR");
                 return window;
             }},
            {"Tformlogo",
             [&] {
                 return std::make_unique<desktop::Tformlogo>();
             }},
            {"Tformverusuarios",
             [&] {
                 return std::make_unique<users::Tformverusuarios>(session, &main);
             }},
            {"Tformespere",
             [&] {
                 return std::make_unique<common::Tformespere>(&main);
             }},
            {"Tformlista",
             [&] {
                 return std::make_unique<forms::Tformlista>(session, &main);
             }},
            {"Tformpidecuenta",
             [&] {
                 return std::make_unique<registers::Tformpidecuenta>(bd, &main);
             }},
            {"Tformhoja",
             [&] {
                 return std::make_unique<output::Tformhoja>(std::vector<std::string>(200, longLine),
                                                            nullptr, &main);
             }},
            {"Tformexcel",
             [&] {
                 return std::make_unique<output::Tformexcel>(nullptr, &main);
             }},
            {"ImportResultWindow",
             [&] {
                 return std::make_unique<output::ImportResultWindow>(
                     std::vector<std::string>(200, longLine), &main);
             }},
            {"ExportProgressWindow",
             [&] {
                 return std::make_unique<output::ExportProgressWindow>(100, &main);
             }},
            {"Tformdocumentos",
             [&] {
                 auto window = std::make_unique<vouchers::Tformdocumentos>(
                     bd, *services.parameters(), services.listing()->toolkit(), reportModes, &main);
                 // The window is put on its auxiliary page before it is shown, so the check
                 // measures it with that page's contents.
                 window->openPage(vouchers::Tformdocumentos::kAuxiliaryPage);
                 return window;
             }},
            {"Tformanalisis",
             [&] {
                 return std::make_unique<vouchers::Tformanalisis>(bd, services.listing()->toolkit(),
                                                                  &main);
             }},
            {"Tformreparar",
             [&] {
                 return std::make_unique<maintenance::Tformreparar>(
                     session, services.tableMaintenanceWindow()->maintenance(), &main);
             }},
            {"Tformtabfix",
             [&] {
                 return std::make_unique<tabfix::Tformtabfix>(root_);
             }},
            {"Tformpidepago",
             [&] {
                 return std::make_unique<payments::Tformpidepago>(bd, &main);
             }},
            {"Tformsqlgrilla",
             [&] {
                 return std::make_unique<ledgers::Tformsqlgrilla>(services.listing()->toolkit(),
                                                                  &main);
             }},
        };
        // The trace puts the window's name into any failure raised while it is made or checked.
        // The unique_ptr ends with each turn, before the main window that is the parent of most of
        // them.
        for (const auto& [name, make] : others) {
            SCOPED_TRACE(name);
            std::unique_ptr<QWidget> window = make();
            window->show();
            check(*window);
        }
        EXPECT_EQ(browseCaller, services.tableMaintenanceWindow())
            << "the browser opens over the maintenance window that asks for it";
    };
    // Reads the company recorded by the first start from the same root_. The assertions on the
    // result and on the flag come before the lists, because empty lists prove something only if
    // the windows were really visited.
    ASSERT_EQ(start(false), desktop::StartupResult::Ran);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(offScreen.isEmpty()) << offScreen.join("\n").toStdString();
    EXPECT_TRUE(stillOpen.isEmpty()) << "Escape left open: " << stillOpen.join(", ").toStdString();
    // Windows reached from the menu. The two-year balances close at once on a company
    // without last year's chart, so they are checked by their own tests.
    for (const char* expected : {"Tformempresas",
                                 "Tformcambiaclave",
                                 "Tformmcontable",
                                 "TFormparametros",
                                 "Tformbitacora",
                                 "Tformusuarios",
                                 "Tformcreabase",
                                 "Tformbrowse",
                                 "Tformfiltros",
                                 "Tformlogo",
                                 "Tformselempresa",
                                 "Tformchequesxvencer",
                                 "Tformchequesxcobrar",
                                 "Tformdocxcobrar",
                                 "Tformdocxpagar",
                                 "Tformuncheque",
                                 "Tformdefcheques",
                                 "Tformconciliacheques",
                                 "Tformleecartolas",
                                 "Tformestadoresultado",
                                 "Tformventas",
                                 "Tformcompras",
                                 "Tformbiblioteca",
                                 "Tformdeffacturas",
                                 "Tformlibroinventario",
                                 "Tformcentrocosto",
                                 "Tformcostoanual",
                                 "Tformrespalda",
                                 "Tformemail",
                                 "Tformimportar",
                                 "Tformpideanalisisapagar",
                                 "Tformporcobrar",
                                 "Tformpagofactura",
                                 "Tformbolhonorarios",
                                 "Tformdeclaracionhonorarios",
                                 "Tformbolventas",
                                 "Tformlibrosasii",
                                 "Tformcomprasmipyme",
                                 "Tformresumenanalisis",
                                 "Tformdetalleanalisis",
                                 "Tformtotalanalisis",
                                 "Tformlibrocaja",
                                 "Tformlibrosanual",
                                 "Tformfolios",
                                 "Tformverfolios",
                                 "Tformcierre",
                                 "TFormcentralizaventas",
                                 "Tformcentralizacompras",
                                 "Tformverif",
                                 "Tformimportaantiguo"})
        EXPECT_TRUE(checked.filter(QString::fromUtf8(expected)).size() > 0)
            << expected << " was not reached: " << checked.join(", ").toStdString();
}

} // namespace
} // namespace tesela::app

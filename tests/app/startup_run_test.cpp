// Whole start-ups of the program on a data root of its own, with only the modal windows played
// by the test: the first start records a company and asks to be started again, the next one
// opens it and logs the supervisor in.
#include "app/program_startup_services.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/widgets/printer_setup_window.h"
#include "desktop/mainwindow/tformmcontable.h"
#include "desktop/startup/startup_sequence.h"
#include "forms/tformbrowse.h"
#include "output/query_windows/tformfiltrostabla.h"
#include "output/query_windows/tformmuestratabla.h"
#include "platform/db/folder_storage.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/message_boxes.h"
#include "store/windows/company_record_window.h"
#include "store/windows/company_selection_window.h"
#include "store/windows/parameters_window.h"
#include "store/windows/table_maintenance_window.h"
#include "users/windows/audit_window.h"
#include "users/windows/login_flow.h"
#include "users/windows/tformusuarios.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace tesela::app {
namespace {

namespace fs = std::filesystem;

// A splash without a window: it only remembers the gauge numbers, so the start-up sequence reads
// back what it set.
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

// What start() types into the company window; the name goes into both "Empresa" and "Nombre".
struct CompanyEntry {
    QString rut;
    QString name;
};

// Gives each test an empty data root and plays the user. start() is one life of the program, and
// only what lies under root_ passes from one start to the next. The lists of messages, modals and
// main window texts keep growing across starts, so a test clears them before it checks a later
// one.
class StartupRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A process may hold only one QApplication, so one that already exists is used and left
        // alone; the teardown destroys only the one made here.
        if (!QApplication::instance())
            application = std::make_unique<QApplication>(argc, argv);
    }
    static void TearDownTestSuite() { application.reset(); }

    StartupRun()
        : messages_([this](const ui::MessageRequest& request) {
              // Each message box is answered with Ok at once and its text kept in order, so no
              // test waits for a click.
              messages << request.text;
              return ui::MessageAnswer::Ok;
          }) {
        std::random_device seed;
        // Two random numbers in the name keep test processes running side by side out of each
        // other's folders.
        root_ = fs::temp_directory_path() /
                ("tesela-startup-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        fs::create_directories(root_);
    }
    ~StartupRun() override {
        std::error_code ignored;
        // The overload with an error code does not throw on a file that cannot be removed, which
        // matters inside a destructor.
        fs::remove_all(root_, ignored);
    }

    // Types as a user would: the selection makes the new text replace the old. The focus event is
    // sent by hand, so the field's checks on leaving run even if the window never had the real
    // focus.
    static void typeAndLeave(ui::DBEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
        QApplication::processEvents();
    }

    // One start of the program; the modal windows are answered by `toRecord` (the company
    // data window) and `toChoose` (the row of the selection).
    desktop::StartupResult start(std::optional<CompanyEntry> toRecord = {}, int toChoose = 0) {
        // State, session and services are local, so they end with this call and the next start has
        // to read everything from disk again.
        common::ProgramState state(common::currentDateParts());
        db::Session session;
        ProgramStartupServices services(session, state, common::currentDateParts());
        // Stands in for the event loop: it notes what the main window shows, lets duringRun work
        // and returns, which lets the program end.
        services.setMessageLoop([&](desktop::Tformmcontable& window) {
            mainWindow = {window.companyLabel()->text(), window.userNamePanel()->text()};
            if (duringRun)
                duringRun(services, window);
        });
        // Stands in for exec(): the window is shown without blocking, answered according to its
        // type, and its result returned as the dialog's own.
        services.setModalRunner([&](QDialog& window) -> int {
            modals << window.windowTitle();
            window.show();
            QApplication::processEvents();
            if (auto* record = qobject_cast<store::Tformempresas*>(&window)) {
                if (toRecord) {
                    // A wrong check digit first, to bring up the invalid RUT message. For 12345678
                    // the weighted digits add up to 138, which leaves 6 when divided by 11, and 11
                    // - 6 = 5, so "-5" is right and "-9" is refused.
                    typeAndLeave(record->edit("Rut"), "12.345.678-9");
                    typeAndLeave(record->edit("Rut"), toRecord->rut);
                    typeAndLeave(record->edit("Empresa"), toRecord->name);
                    typeAndLeave(record->edit("Nombre"), toRecord->name);
                    record->aceptaButton()->click();
                }
            } else if (auto* selection = qobject_cast<store::Tformselempresa*>(&window)) {
                selection->companyList()->setCurrentRow(toChoose);
                selection->acceptButton()->click();
            }
            // A window that its buttons have not closed, such as the password change, is dismissed
            // here; one that closed itself keeps its own result.
            if (window.isVisible())
                window.done(QDialog::Rejected);
            return window.result();
        });
        QuietSplash splash;
        desktop::StartupSequence startup(state, session, services, splash);
        const auto result = startup.run({root_.string(), root_});
        // Copied out before the state goes. The entry text comes from the same function the
        // start-up sequence offers for it, so the test can look for it in the log whatever the
        // current month is.
        lastState = {
            state.userName, state.userType, state.company.Nombre,
            desktop::StartupSequence::entryAuditText(state.process.month(), state.process.year())};
        return result;
    }

    // Reads a company's audit log through a session of its own, as pairs of text and user in table
    // order.
    std::vector<std::pair<std::string, std::string>> auditOf(const fs::path& folder) {
        db::Session session;
        db::Table log(session, folder.string(), "bitacora");
        log.open();
        std::vector<std::pair<std::string, std::string>> entries;
        for (log.first(); !log.eof(); log.next())
            entries.emplace_back(log.field("Glosa").asString(), log.field("Usuario").asString());
        return entries;
    }

    struct Seen {
        std::string user, type, company, entryText;
    };

    // Static because QApplication keeps referring to argc and argv for as long as it lives.
    static inline int argc = 1;
    static inline char name[] = "tesela-tests";
    static inline char* argv[] = {name, nullptr};
    static inline std::unique_ptr<QApplication> application;

    ui::ScopedMessageHook messages_;
    QStringList messages;
    QStringList modals;
    QStringList mainWindow; // company and user the main window showed when the loop began
    // Runs while the main window is up, in place of the user's work.
    std::function<void(ProgramStartupServices&, desktop::Tformmcontable&)> duringRun;
    Seen lastState;
    fs::path root_;
};

// Runs two starts on one root: the first finds no company and records one, the second finds it and
// gets as far as the main window.
TEST_F(StartupRun, TheFirstStartRecordsACompanyAndTheNextLogsTheSupervisorIn) {
    EXPECT_EQ(start(CompanyEntry{"12345678-5", "COMERCIAL LOS ANDES"}),
              desktop::StartupResult::RestartRequired);
    EXPECT_EQ(modals, QStringList{"Datos Empresa"});
    // The order matters: the first installation notice, the refusal of the wrong RUT typed by
    // start(), then the request to run the program again.
    EXPECT_EQ(messages,
              (QStringList{QString::fromUtf8("Primera instalación del sistema\n\n"
                                             "Ingrese Datos de la Empresa "),
                           " RUT INVALIDO ", QString::fromUtf8("Corra aplicación nuevamente")}));
    // The first company gets the folder EMP1 under the root; the next test expects EMP2 for the
    // second.
    const fs::path folder = root_ / "EMP1";
    EXPECT_TRUE(db::folderHasStorage(folder));
    EXPECT_TRUE(fs::exists(root_ / "parametros.Ini"));

    // Emptied so that the checks below see the second start alone.
    modals.clear();
    messages.clear();
    mainWindow.clear();
    EXPECT_EQ(start(), desktop::StartupResult::Ran);
    // One company, first run: no selection, no login dialog; the supervisor is told so and the
    // password change offered (the test's runner leaves it).
    EXPECT_EQ(modals, QStringList{"Cambio de Palabra Clave"});
    EXPECT_EQ(lastState.user, "SUPERVISOR");
    EXPECT_EQ(lastState.type, "SUPERVISOR");
    EXPECT_EQ(lastState.company, "COMERCIAL LOS ANDES");
    EXPECT_EQ(messages, QStringList{QString::fromUtf8(users::kFirstRunNotice)})
        << messages.join(" | ").toStdString();
    EXPECT_EQ(mainWindow, (QStringList{"COMERCIAL LOS ANDES", "SUPERVISOR"}));
    EXPECT_TRUE(fs::is_directory(root_ / "transacciones" / "SUPERVISOR"));
    const auto entries = auditOf(folder);
    ASSERT_FALSE(entries.empty());
    // Searched for rather than compared with the whole log, since other entries may stand beside
    // it.
    EXPECT_NE(std::find(entries.begin(), entries.end(),
                        std::make_pair(lastState.entryText, std::string("SUPERVISOR"))),
              entries.end())
        << lastState.entryText;
}

// Needs three starts: one records the first company, one adds a second from the main menu, and the
// last has two to choose from.
TEST_F(StartupRun, WithSeveralCompaniesTheSelectionIsShown) {
    ASSERT_EQ(start(CompanyEntry{"12345678-5", "COMERCIAL LOS ANDES"}),
              desktop::StartupResult::RestartRequired);
    {
        // A second company recorded from the company data window, as the main menu opens it.
        common::ProgramState state(common::currentDateParts());
        db::Session session;
        ProgramStartupServices services(session, state, common::currentDateParts());
        bool ended = false;
        services.setMessageLoop([&](desktop::Tformmcontable& main) {
            // Set only once the main window is up, so it replaces the runner given below, which
            // has by then answered the dialogs of the start itself.
            services.setModalRunner([&](QDialog& shown) {
                // Any window other than the company data is turned away.
                auto* window = qobject_cast<store::Tformempresas*>(&shown);
                if (!window)
                    return static_cast<int>(QDialog::Rejected);
                // Recording a company asks the program to end; here that request only sets a flag,
                // checked after the run.
                window->setProgramEnd([&](const QString&) { ended = true; });
                window->show();
                QApplication::processEvents();
                // Opens a new record first, so that the typing does not go over the company
                // already stored.
                window->ingresaButton()->click();
                typeAndLeave(window->edit("Rut"), "11111111-1");
                typeAndLeave(window->edit("Empresa"), "AGRICOLA EL SAUCE");
                typeAndLeave(window->edit("Nombre"), "AGRICOLA EL SAUCE");
                window->aceptaButton()->click();
                return window->result();
            });
            // The window runs inside this call, so the second company is recorded by the time it
            // returns.
            main.entryAction("&Opciones", "Datos de la Empresa")->trigger();
        });
        // The password the first run offers to set is left for later.
        services.setModalRunner([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
        QuietSplash splash;
        desktop::StartupSequence startup(state, session, services, splash);
        ASSERT_EQ(startup.run({root_.string(), root_}), desktop::StartupResult::Ran);
        EXPECT_TRUE(ended);
        EXPECT_TRUE(db::folderHasStorage(root_ / "EMP2"));
    }
    modals.clear();
    // Row 1 is the company recorded first: by name, "AGRICOLA EL SAUCE" takes row 0 and "COMERCIAL
    // LOS ANDES" row 1.
    EXPECT_EQ(start({}, 1), desktop::StartupResult::Ran);
    EXPECT_EQ(modals, (QStringList{"Selecciona Empresa", "Cambio de Palabra Clave"}));
    EXPECT_EQ(lastState.company, "COMERCIAL LOS ANDES") << "the list is ordered by name";
}

// Gives the first top-level widget of the type, or null. Hidden windows are found too, so callers
// that care check isVisible() as well.
template <typename Window> Window* topLevel() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(widget))
            return window;
    return nullptr;
}

// The maintenance window is modal: "&Navega" shows the table in a browser modal over it (a
// browser beside a modal window could not be used), made for the look and gone after it.
TEST_F(StartupRun, NavegaShowsTheTableModalOverTheMaintenanceWindow) {
    // A company must exist first, or the second start would ask for one and never reach the main
    // window.
    ASSERT_EQ(start(CompanyEntry{"12345678-5", "COMERCIAL LOS ANDES"}),
              desktop::StartupResult::RestartRequired);
    bool ran = false;
    duringRun = [&](ProgramStartupServices& services, desktop::Tformmcontable& main) {
        ran = true;
        QStringList shown;
        QWidget* browserParent = nullptr;
        // Stays at -1 if the browser is never reached, which tells that case from a table shown
        // with no rows.
        int rowsShown = -1;
        services.setModalRunner([&](QDialog& window) {
            shown << window.windowTitle();
            if (auto* maintenance = qobject_cast<store::Tformcreabase*>(&window)) {
                maintenance->setTicked({store::TableId::ctas});
                // The click calls this same runner again for the browser while the maintenance
                // window is still being served, so the titles arrive outer window first.
                maintenance->navegaButton()->click();
            } else if (auto* browser = qobject_cast<forms::Tformbrowse*>(&window)) {
                browserParent = browser->parentWidget();
                browser->show();
                QApplication::processEvents();
                rowsShown = browser->grid()->model()->rowCount();
            }
            return static_cast<int>(QDialog::Rejected);
        });
        main.entryAction("&Herramientas", "Reconstruye Tablas Dañadas")->trigger();
        EXPECT_EQ(shown, (QStringList{"Recontruye Tablas", "Cuentas"}));
        EXPECT_EQ(browserParent, services.tableMaintenanceWindow());
        EXPECT_GE(rowsShown, 0);
        // Looked for both among the top-level windows and below the main window, since it could
        // linger in either place.
        EXPECT_EQ(topLevel<forms::Tformbrowse>(), nullptr) << "the browser goes when closed";
        EXPECT_TRUE(main.findChildren<forms::Tformbrowse*>().isEmpty());
    };
    EXPECT_EQ(start(), desktop::StartupResult::Ran);
    // Without this the test would pass if the main window never came up, because the checks above
    // sit in the callback.
    EXPECT_TRUE(ran);
}

// After a whole start-up each entry whose window the program has reaches it through the
// library that owns the window; the modal ones go through the program's modal runner.
TEST_F(StartupRun, TheMenuEntriesReachTheirWindows) {
    ASSERT_EQ(start(CompanyEntry{"12345678-5", "COMERCIAL LOS ANDES"}),
              desktop::StartupResult::RestartRequired);
    bool ran = false;
    duringRun = [&](ProgramStartupServices& services, desktop::Tformmcontable& main) {
        ran = true;
        main.show();
        QApplication::processEvents();
        QStringList shown;
        // Notes the title and dismisses each modal window without showing it; only the table
        // maintenance gets a click first.
        services.setModalRunner([&](QDialog& window) {
            shown << window.windowTitle();
            // The table maintenance knows the supervisor logged in: re-indexing with nothing
            // ticked only says so.
            if (auto* maintenance = qobject_cast<store::Tformcreabase*>(&window))
                maintenance->reindexaButton()->click();
            return static_cast<int>(QDialog::Rejected);
        });
        struct Modal {
            const char* top;
            const char* caption;
            QString title;
        };
        // Each row gives the top menu, the entry's caption and the title of the window it must
        // open; two entries lead to windows with the same title.
        const Modal modalEntries[] = {
            {"&Opciones", "Datos de la Empresa", "Datos Empresa"},
            {"&Opciones", "Selecciona otra Empresa", "Selecciona Empresa"},
            {"&Opciones", "Exporta Información a Planilla Excel", "Recontruye Tablas"},
            {"&Herramientas", "Reconstruye Tablas Dañadas", "Recontruye Tablas"},
        };
        for (const Modal& entry : modalEntries) {
            QAction* action = main.entryAction(entry.top, entry.caption);
            // A failed assertion leaves only this callback; the start then finishes in the normal
            // way and the test is marked as failed.
            ASSERT_NE(action, nullptr) << entry.caption;
            EXPECT_TRUE(action->isEnabled()) << entry.caption;
            shown.clear();
            messages.clear();
            action->trigger();
            EXPECT_EQ(shown, QStringList{entry.title}) << entry.caption;
        }
        // The list is emptied for each entry, so this holds the message of the last one, the table
        // maintenance.
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(store::Tformcreabase::kNothingTicked)});

        main.entryAction("&Herramientas", "Parámetros")->trigger();
        // This window is not modal and so does not pass through the runner; it is found among the
        // top-level widgets instead.
        auto* parameters = topLevel<store::TFormparametros>();
        ASSERT_NE(parameters, nullptr);
        EXPECT_TRUE(parameters->isVisible());
        EXPECT_FALSE(parameters->windowState() & Qt::WindowMaximized);

        main.entryAction("&Herramientas", "Define dimensiones en impresora")->trigger();
        auto* printerSetup = topLevel<common::Tformglobal>();
        ASSERT_NE(printerSetup, nullptr);
        EXPECT_TRUE(printerSetup->isVisible());
        // The printer window opens maximized, while the parameters above keep their normal size.
        EXPECT_TRUE(printerSetup->windowState() & Qt::WindowMaximized);

        // One user register and one audit log at a time; the register goes when closed.
        QAction* users = main.entryAction("&Herramientas", "Usuarios");
        users->trigger();
        // The second trigger must find the open register again and not make another.
        users->trigger();
        auto registers = main.findChildren<users::Tformusuarios*>();
        ASSERT_EQ(registers.size(), 1);
        EXPECT_TRUE(registers[0]->isVisible());
        EXPECT_EQ(registers[0]->windowTitle(), "Usuarios");
        registers[0]->close();
        // A window deleted on closing goes only when its deferred delete event is handled; sending
        // it here makes that happen before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(main.findChildren<users::Tformusuarios*>().isEmpty());
        // With the old register gone, the entry must be able to make a new one.
        users->trigger();
        EXPECT_EQ(main.findChildren<users::Tformusuarios*>().size(), 1);

        QAction* log = main.entryAction("&Herramientas", "Bitácora");
        log->trigger();
        // Triggered twice for the same reason as the user register: one log must serve both.
        log->trigger();
        const auto logs = main.findChildren<users::Tformbitacora*>();
        ASSERT_EQ(logs.size(), 1);
        EXPECT_TRUE(logs[0]->isVisible());

        main.entryAction("&Herramientas", "Consultas tablas")->trigger();
        main.entryAction("&Herramientas", "Filtros")->trigger();
        EXPECT_EQ(main.findChildren<output::Tformmuestratabla*>().size(), 1);
        EXPECT_EQ(main.findChildren<output::Tformfiltrostabla*>().size(), 1);

        EXPECT_TRUE(main.entryAction("Contabilidad", "Libro Mayor")->isEnabled());
        EXPECT_TRUE(main.entryAction("&Opciones", "Verifica la Información")->isEnabled())
            << "every book's entry has its window now";

        // TESELA_SCREENSHOTS=<folder> keeps a picture of the main window for a look by eye.
        const QString folder = qEnvironmentVariable("TESELA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            main.grab().save(folder + "/tformmcontable.png");
            int n = 0;
            for (QAction* top : main.menuBar()->actions()) {
                // A menu that was never opened may not have its full size yet, so it is sized
                // before its picture is taken.
                top->menu()->adjustSize();
                top->menu()->grab().save(folder + QString("/tformmcontable-menu%1.png").arg(++n));
            }
        }
    };
    EXPECT_EQ(start(), desktop::StartupResult::Ran);
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace tesela::app

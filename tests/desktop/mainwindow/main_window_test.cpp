/*
 * Follows the main window from activation to exit: what it shows, when leaving offers a backup,
 * how it takes over another company and how it comes back from being minimised. The tests prepare
 * the fixture's state, services and session, open the window, and then read its labels, the audit
 * list and the backup folder. MessageScript answers the message boxes in the user's place and
 * keeps their texts, so it has to exist before the step that may ask.
 */
#include "forms/screen_reference.h"
#include "main_window_fixture.h"
#include "platform/db/storage.h"
#include "platform/db/database.h"
#include "platform/ui/data_grid.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace tesela::desktop::testing {
namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// The company's books: one table with one row, in the company database.
void writeBooks(db::Session& session) {
    // The table is created only once but the row is added on each call, so a test that counts rows
    // must call this a single time.
    auto& books = session.database(store::databases::kContabilidad);
    books.connection().execute("CREATE TABLE IF NOT EXISTS libro (glosa TEXT)");
    books.connection().execute("INSERT INTO libro VALUES ('apertura')");
}

std::int64_t bookRows(db::Session& session) {
    auto& books = session.database(store::databases::kContabilidad);
    // std::get throws if the value is not a 64-bit integer, so another type of result fails the
    // test instead of being converted.
    return std::get<std::int64_t>(books.connection().scalar("SELECT count(*) FROM libro"));
}

TEST_F(MainWindowTest, BecomingActiveShowsTheCompanyTheMonthAndTheLogin) {
    state.installation.help = 1;
    auto& main = open();
    EXPECT_EQ(main.companyLabel()->text(), "EMP1");
    EXPECT_EQ(main.monthLabel()->text(), "Marzo  2024");
    EXPECT_EQ(main.companyLabel()->toolTip(), "Empresa Seleccionada");
    EXPECT_EQ(main.monthLabel()->toolTip(), "Fecha de Proceso");
    EXPECT_EQ(main.userTypePanel()->text(), "SUPERVISOR");
    EXPECT_EQ(main.userNamePanel()->text(), "ANA");
    EXPECT_EQ(main.ownerPanel()->text(), "Propietario :  Contadores Asociados");
    EXPECT_FALSE(main.helpButton()->isHidden());
    EXPECT_EQ(main.helpButton()->text(), "A&yuda");
    EXPECT_EQ(main.exitButton()->text(), "&Sale");
    EXPECT_EQ(main.exitButton()->toolTip(), "Salir del Sistema");
    EXPECT_FALSE(main.otherCompanyButton()->isHidden());
    EXPECT_EQ(services.amountFormats, 1);
    EXPECT_EQ(services.viewResets, 1);
    EXPECT_EQ(forms::screenReference(), "mcontable");

    state.installation.help = 0;
    state.setProcessPeriod(2024, 4);
    // The event is sent by hand and handled before sendEvent() returns, so the labels can be read
    // at once. The hidden help button, the new month and the second view reset show that each
    // activation reads the state afresh.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&main, &activate);
    EXPECT_TRUE(main.helpButton()->isHidden());
    EXPECT_EQ(main.monthLabel()->text(), "Abril  2024");
    EXPECT_EQ(services.viewResets, 2);
}

// The uncommitted row is the probe. Had opening or closing the window committed it, the rollback
// would come too late and the count would be 2 instead of 1.
TEST_F(MainWindowTest, NeitherActivationNorExitCommitsWorkLeftOpen) {
    writeBooks(session);
    auto& books = session.database(store::databases::kContabilidad);
    books.startTransaction();
    books.connection().execute("INSERT INTO libro VALUES ('sin confirmar')");
    auto& main = open();
    EXPECT_TRUE(books.inTransaction());
    MessageScript boxes(ui::MessageAnswer::Cancel);
    main.close();
    EXPECT_TRUE(books.inTransaction());
    books.rollback();
    EXPECT_EQ(bookRows(session), 1);
}

// The signal is connected after open() and still arrives, so the closing is left to the event
// loop, which processEvents() runs. The exit is logged all the same, but no question is asked.
TEST_F(MainWindowTest, AFailedStartUpClosesTheWindowAtOnceWithoutOfferingABackup) {
    state.startupSucceeded = false;
    MessageScript boxes;
    open();
    bool ended = false;
    QObject::connect(window.get(), &Tformmcontable::exitCompleted, [&] { ended = true; });
    processEvents();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(services.audit, std::vector<std::string>{"Sale del sistema "});
    EXPECT_TRUE(boxes.asked.empty());
}

TEST_F(MainWindowTest, ExitOffersTheBackupAndMakesItOnOk) {
    if (db::onPostgres())
        GTEST_SKIP() << "the server keeps the books: no copy of files is offered";
    writeBooks(session);
    auto& main = open();
    MessageScript boxes(ui::MessageAnswer::Ok);
    main.exitButton()->click();
    // One question and no more: a second box would mean that the copy failed. The exit is logged
    // before the backup.
    EXPECT_EQ(boxes.asked,
              std::vector<QString>{QString::fromUtf8("¿Desea respaldar información? ")});
    // The backup is logged once made, with the day that names its folder.
    EXPECT_EQ(services.audit, (std::vector<std::string>{"Sale del sistema ",
                                                        "Respalda Informacion    15/03/2024"}));
    EXPECT_TRUE(std::filesystem::exists(datedBackup() / db::Connection::kFileName));
    EXPECT_FALSE(main.isVisible());
}

// A second session on the same network directory plays the other user and stays alive until the
// window has closed. Ok is the scripted answer, so an offer made by mistake would show both as a
// question and as a folder.
TEST_F(MainWindowTest, ExitWithAnotherUserConnectedOffersNoBackup) {
    writeBooks(session);
    db::Session other;
    other.setNetworkDirectory(session.networkDirectory());
    other.announce("PEDRO");
    auto& main = open();
    MessageScript boxes(ui::MessageAnswer::Ok);
    main.close();
    EXPECT_TRUE(boxes.asked.empty());
    EXPECT_FALSE(std::filesystem::exists(datedBackup()));
    EXPECT_EQ(services.audit, std::vector<std::string>{"Sale del sistema "});
}

TEST_F(MainWindowTest, ExitOffersNoBackupWithoutALoginAndMakesNoneOnCancel) {
    if (db::onPostgres())
        GTEST_SKIP() << "the server keeps the books: no copy of files is offered";
    writeBooks(session);
    services.loginCompleted = false;
    auto& main = open();
    {
        // The inner block ends this script before the next one begins, so each exit has its own
        // list of questions.
        MessageScript boxes(ui::MessageAnswer::Ok);
        main.close();
        EXPECT_TRUE(boxes.asked.empty());
    }
    services.loginCompleted = true;
    auto& again = open();
    MessageScript boxes(ui::MessageAnswer::Cancel);
    again.close();
    EXPECT_EQ(boxes.asked.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(datedBackup()));
}

TEST_F(MainWindowTest, AFailedExitBackupIsReportedAndTheProgramStillEnds) {
    if (db::onPostgres())
        GTEST_SKIP() << "the server keeps the books: no copy of files is offered";
    // No books in the company folder: nothing to copy.
    auto& main = open();
    bool ended = false;
    QObject::connect(&main, &Tformmcontable::exitCompleted, [&] { ended = true; });
    MessageScript boxes(ui::MessageAnswer::Ok);
    // Answering Ok leads to a second box, the failure report, of which only the beginning is
    // compared. The failure must not hold back exitCompleted.
    main.close();
    ASSERT_EQ(boxes.asked.size(), 2u);
    EXPECT_TRUE(boxes.asked[1].startsWith("El respaldo no se pudo completar"));
    EXPECT_TRUE(ended);
    EXPECT_EQ(services.audit, std::vector<std::string>{"Sale del sistema "})
        << "a backup not made is not logged";
}

TEST_F(MainWindowTest, OtherCompanyRunsTheSelectionAndShowsTheNewCompany) {
    // Stands in for the selection window by writing its outcome into the state. The window must
    // then refresh its labels and also its menu rules, as "Parámetros" becomes disabled for
    // CONTADOR.
    services.actions[MenuCommand::SelectOtherCompany] = [this](QWidget*) {
        state.company.Empresa = "EMP2";
        state.setProcessPeriod(2023, 12);
        state.userType = "CONTADOR";
    };
    services.everyWindow = true;
    auto& main = open();
    ASSERT_TRUE(main.otherCompanyButton()->isEnabled());
    main.otherCompanyButton()->click();
    EXPECT_EQ(main.companyLabel()->text(), "EMP2");
    EXPECT_EQ(main.monthLabel()->text(), "Diciembre  2023");
    EXPECT_EQ(main.userTypePanel()->text(), "CONTADOR");
    EXPECT_FALSE(main.entryAction("&Herramientas", "Parámetros")->isEnabled());

    state.company.Empresa = "EMP1";
    main.entryAction("&Opciones", "Selecciona otra Empresa")->trigger();
    EXPECT_EQ(main.companyLabel()->text(), "EMP2");
}

// The label reacts to a real mouse click, and the name in the message is the reference that
// activation set.
TEST_F(MainWindowTest, AClickOnTheCompanyNamesTheScreen) {
    auto& main = open();
    MessageScript boxes;
    QTest::mouseClick(main.companyLabel(), Qt::LeftButton);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0], "Nombre Pantalla : Referencia : mcontable");
}

TEST_F(MainWindowTest, ASecondStartRestoresTheMinimisedWindow) {
    auto& main = open();
    main.showMinimized();
    processEvents();
    // The window state is a set of flags, so the minimised bit is tested alone; events are
    // processed first to let the change take effect.
    ASSERT_TRUE(main.windowState() & Qt::WindowMinimized);
    main.bringToFront();
    processEvents();
    EXPECT_FALSE(main.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(main.isVisible());
}

} // namespace
} // namespace tesela::desktop::testing

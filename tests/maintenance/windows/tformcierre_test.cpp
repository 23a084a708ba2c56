// "Cierre Anual" offscreen on the test book: its labels and buttons, and the four steps from
// the buttons with every question answered by the test.
#include "common/access/current_user.h"
#include "common/access/menu_command.h"
#include "common/config/program_state.h"
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "forms/menu_context.h"
#include "maintenance/windows/menu_actions.h"
#include "maintenance/windows/tformcierre.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/ui/message_boxes.h"
#include "store/catalog/table_catalog.h"
#include "store/parameters/company_parameters.h"
#include "store/windows/table_maintenance_window.h"
#include "tests/support/book_fixture.h"
#include "tests/support/user_error_of.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tesela::maintenance {
namespace {

using store::testing::credit;
using store::testing::debit;
using ui::MessageAnswer;
using ui::MessageRequest;

// Each test drives a real Tformcierre over the test book. Its questions and notices arrive in
// messages and get the current answer, and its request for a voucher number arrives in
// proposedNumbers and gets chosenNumber. A test sets answer and chosenNumber before a click and
// then reads the lists and the tables.
class TformcierreTest : public store::testing::BookTest {
protected:
    // The result account and the voucher are in place before the window is built, so the closing
    // year has 1000 of income on 4.01.001 to close against 2.01.002.
    TformcierreTest()
        : hook([this](const MessageRequest& request) {
              messages.push_back(request.text.toStdString());
              return answer;
          }) {
        parameters.accounts.profitAndLoss = "2.01.002";
        (void)book.postVoucher(
            {.folio = 1, .lines = {debit("1.01.001", 1000), credit("4.01.001", 1000)}});
        window = std::make_unique<Tformcierre>(
            bd, book.maintenance(), parameters, nullptr,
            [this](std::int64_t proposed) -> std::optional<std::int64_t> {
                proposedNumbers.push_back(proposed);
                return chosenNumber;
            });
    }
    // Only for queries whose single value is an integer, such as count(*): std::get throws on a
    // value of another type.
    std::int64_t count(const std::string& sql) {
        return std::get<std::int64_t>(
            book.session().database(store::databases::kContabilidad).connection().scalar(sql));
    }

    store::CompanyParameters parameters;
    std::vector<std::string> messages;
    MessageAnswer answer = MessageAnswer::Yes;
    std::vector<std::int64_t> proposedNumbers;
    std::optional<std::int64_t> chosenNumber = 1;
    // Declared after messages and answer, which its lambda uses, and before window. Members are
    // destroyed in reverse order, so the window goes first, while the hook and the lists it fills
    // still exist.
    ui::ScopedMessageHook hook;
    std::unique_ptr<Tformcierre> window;
};

TEST_F(TformcierreTest, ShowsTheYearBeingOpenedOnItsLabelsAndButtons) {
    EXPECT_EQ(window->windowTitle(), "Cierre Anual");
    // The texts are compared exactly, including the space that ends the "Contables " caption and
    // the two spaces before the colon in "Apertura  :". The year 2025 is the one after the book's
    // 2024.
    const std::vector<std::pair<QLabel*, const char*>> labels = {
        {window->lbelcrea, "Crea Año : 2025"},
        {window->lbelcuentas, "Limpia Totales Cuentas Contables "},
        {window->lbelgenera, "Genera Comprobante de Apertura  : 2025"},
        {window->lbelcierra, "Cierra Año definitivamente"}};
    for (const auto& [label, caption] : labels)
        EXPECT_EQ(label->text().toStdString(), caption);
    const std::vector<std::pair<QPushButton*, const char*>> buttons = {
        {window->btoncrea, "&Crea"},
        {window->btoncuentas, "C&uentas"},
        {window->btongenera, "&Genera"},
        {window->btoncierra, "C&ierra"}};
    for (const auto& [button, caption] : buttons)
        EXPECT_EQ(button->text().toStdString(), caption);
    EXPECT_TRUE(window->btoncrea->isEnabled());

    // TESELA_SCREENSHOTS=<folder> keeps a picture of the window for a look by eye.
    const QString folder = qEnvironmentVariable("TESELA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        window->resize(640, 240);
        window->grab().save(folder + "/tformcierre.png");
    }
}

TEST_F(TformcierreTest, RunsTheStepsInTheirOrderFromTheButtons) {
    // Closing before the next year exists must stop at this one message. The whole list is
    // compared, so a second message would also fail, and the list is cleared before each later
    // comparison for the same reason.
    window->btoncierra->click();
    EXPECT_EQ(messages, std::vector<std::string>{"Aun no ha sido creado Año Contable 2025"});
    messages.clear();

    window->btoncrea->click();
    // With the button disabled, the same window cannot be used to create the year twice.
    EXPECT_FALSE(window->btoncrea->isEnabled());
    EXPECT_EQ(count("SELECT count(*) FROM ctas2025"), count("SELECT count(*) FROM ctas2024"));

    answer = MessageAnswer::Cancel;
    window->btoncuentas->click();
    // The list was cleared before the year was created, so a size of 1 also shows that btoncrea
    // put up no message of its own.
    ASSERT_EQ(messages.size(), 1u) << "asked first";
    answer = MessageAnswer::Ok;
    window->btoncuentas->click();
    // Two clicks, one entry: the cancelled one must leave nothing in bitacora, and only the one
    // answered Ok is recorded.
    EXPECT_EQ(count("SELECT count(*) FROM bitacora WHERE Glosa = "
                    "'Traspasa Cuentas y Centros de Costos 2025'"),
              1);
    messages.clear();

    window->btongenera->click();
    EXPECT_EQ(proposedNumbers, std::vector<std::int64_t>{1});
    // One voucher was posted in 2024, so two lines are enough: the 1000 left on 1.01.001 and the
    // 1000 of income taken to the result account.
    EXPECT_EQ(count("SELECT count(*) FROM comd2025 WHERE Folio = 1"), 2);
    EXPECT_EQ(messages, std::vector<std::string>{"Comprobante de Apertura grabado con número 1"});
    messages.clear();

    // A different number tells the new voucher from the old one: after No, folio 1 must still be
    // there, and after Yes, only folio 2.
    chosenNumber = 2;
    answer = MessageAnswer::No;
    window->btongenera->click();
    EXPECT_EQ(messages, std::vector<std::string>{"Ya existe un Comprobante de Apertura en el Año "
                                                 "Contable 2025. ¿ Desea reemplazarlo ?"});
    EXPECT_EQ(count("SELECT count(*) FROM comc2025 WHERE Folio = 1"), 1) << "kept on No";
    answer = MessageAnswer::Yes;
    window->btongenera->click();
    // A total of 1 together with folio 2 below proves a replacement; an opening added beside the
    // old one would give 2.
    EXPECT_EQ(count("SELECT count(*) FROM comc2025"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM comc2025 WHERE Folio = 2"), 1);

    // A window that was never shown is not visible anyway, so without this the last check would
    // pass even if closing the year left the window open.
    window->show();
    window->btoncierra->click();
    EXPECT_EQ(book.state().process, common::ProcessPeriod(2025, 1));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TformcierreTest, TheMenuEntryRefusesADigitadorAndKeepsOneWindowWhileOpen) {
    common::ListingServices listing{common::PrinterSettings{}, [](const common::PrinterSettings&) {
                                    }};
    store::Tformcreabase creabase(bd, book.maintenance(), listing.toolkit(), true);
    forms::KeptWindows kept;
    kept.keep(&creabase);
    common::CurrentUser login("ANA", "DIGITADOR", "1111", book.transactionFolder());
    // The actions are installed once, while login is a DIGITADOR, and the same entry has to accept
    // the CONTADOR assigned to login later. The permission is therefore checked at each call
    // against the current user, not at installation.
    const forms::MenuContext context{.session = book.session(),
                                     .state = book.state(),
                                     .bd = bd,
                                     .parameters = parameters,
                                     .user = login,
                                     .listing = listing,
                                     .runModal = [](QDialog&) { return 0; },
                                     .kept = kept};
    forms::MenuActions actions;
    installMenuActions(actions, context);
    const auto entry = actions.find(common::MenuCommand::YearEndClosing);
    ASSERT_TRUE(entry);
    QWidget main;

    EXPECT_EQ(test_support::userErrorOf([&] { entry(&main); }),
              "No tiene permiso para esta operación");
    // The refusal has to come before the window is made, not after it has been built and hidden.
    EXPECT_EQ(main.findChild<Tformcierre*>(), nullptr);

    login = common::CurrentUser("PEDRO", "CONTADOR", "1111", book.transactionFolder());
    entry(&main);
    entry(&main);
    const auto shown = main.findChildren<Tformcierre*>();
    // The entry was called twice with the same parent, so the second call must reuse the open
    // window. The runModal given above shows nothing, so a visible child of main was shown by the
    // entry itself.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0]->isVisible());
    EXPECT_EQ(shown[0]->lbelcrea->text().toStdString(), "Crea Año : 2025");
    shown[0]->close();
}

} // namespace
} // namespace tesela::maintenance

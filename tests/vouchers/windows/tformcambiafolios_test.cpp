// "Cambia Numeración" offscreen: a voucher found by its number and given a free one, a taken or
// unknown number refused with nothing changed, "Todos" with its progress, and the rights asked
// both by the menu entry and where each "Procede" runs.
#include "common/access/current_user.h"
#include "common/widgets/listing_services.h"
#include "forms/kept_windows.h"
#include "forms/menu_actions.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "tests/vouchers/windows/voucher_window_fixture.h"
#include "vouchers/windows/menu_actions.h"
#include "vouchers/windows/tformcambiafolios.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>

namespace tesela::vouchers {
namespace {

using namespace testing;
using store::testing::credit;
using store::testing::debit;

// Drives the real window over the stored book: keys go to the focused field, the fixture collects
// the messages in a list, and the result is read back from the tables, not from the window.
class CambiafoliosTest : public VoucherWindowTest {
protected:
    void post(const std::string& tipo, std::int64_t folio, int day, int month = 0) {
        store::testing::VoucherSpec voucher{
            tipo,
            folio,
            day,
            "Venta al contado",
            {debit("1.01.001", 1000.0 + folio), credit("4.01.001", 1000.0 + folio)}};
        // Left at 0, the voucher falls in March 2024, as the expected lists show.
        voucher.month = month;
        (void)book.postVoucher(voucher);
    }
    // Headers and lines as "T-9 2024-02-28 x2" (lines of the voucher), in number order.
    std::vector<std::string> vouchers() {
        db::Connection& company =
            book.session().database(store::databases::kContabAnual).connection();
        // Lines are matched to their header by date, number and type. If a header moved and its
        // lines stayed behind, the voucher would show "x0" instead of "x2".
        db::Statement st = company.prepare(
            "SELECT c.Tipo, c.Folio, c.Fecha, (SELECT count(*) FROM comd2024 d WHERE d.Fecha = "
            "c.Fecha AND d.Folio = c.Folio AND d.Tipo = c.Tipo) FROM comc2024 c ORDER BY "
            "c.Folio, c.Tipo");
        std::vector<std::string> out;
        while (st.step())
            out.push_back(std::get<std::string>(st.column(0)) + "-" +
                          std::to_string(std::llround(std::get<double>(st.column(1)))) + " " +
                          std::get<std::string>(st.column(2)) + " x" +
                          std::to_string(std::get<std::int64_t>(st.column(3))));
        return out;
    }
    // The rights are given when the window is built, so a test that needs others opens another
    // window.
    std::unique_ptr<Tformcambiafolios> openWindow(const std::string& rights = "1111") {
        auto window = std::make_unique<Tformcambiafolios>(bd, userWith(rights));
        window->show();
        // Focus belongs to the active window. Without this the typed keys and the checks on
        // focusWidget() could miss the fields.
        QApplication::setActiveWindow(window.get());
        processEvents();
        return window;
    }
    // Types the current and the new number as the user does, leaving each field with Enter.
    void renumberOne(Tformcambiafolios& window, const QString& current, const QString& next) {
        // Enter in the first field makes the window look the voucher up, so it has to come before
        // the new number is typed.
        window.editactual->setFocus();
        type(current);
        enter();
        window.editnuevo->setFocus();
        type(next);
        // click() fires the button without moving the focus, so the new number must be taken from
        // the field as it stands, with no Enter after it.
        window.btonprocede->click();
        processEvents();
    }
};

TEST_F(CambiafoliosTest, OneVoucherTakesAFreeNumberWithItsLines) {
    post("I", 5, 1);
    post("E", 5, 2);
    post("I", 6, 1);
    auto window = openWindow();
    keepScreenshot(*window, "tformcambiafolios.png");

    window->editactual->setFocus();
    type("5");
    enter();
    // The voucher must be known before the button is pressed; asserting it also keeps the next
    // line from reading an empty result.
    ASSERT_TRUE(window->currentVoucher());
    EXPECT_EQ(window->currentVoucher()->tipo, "I") << "the earliest of the vouchers numbered 5";
    window->editnuevo->setFocus();
    type("8");
    window->btonprocede->click();
    processEvents();

    EXPECT_EQ(messages, std::vector<std::string>{" Proceso Terminado "});
    EXPECT_EQ(vouchers(), (std::vector<std::string>{"E-5 2024-03-02 x2", "I-6 2024-03-01 x2",
                                                    "I-8 2024-03-01 x2"}));
    EXPECT_EQ(book.auditTexts().back(), "Renumera Comprobante I 5 a 8 01/03/2024");
    EXPECT_TRUE(store::testing::bookInvariantsHold(book));
}

TEST_F(CambiafoliosTest, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        QString current;
        QString next;
        std::string rights;
        std::string message;
    };
    // The last case asks for 9, which is free, so that nothing but the missing right can refuse
    // it. An empty field and a zero count alike as no number.
    const Case cases[] = {
        {"taken number", "5", "6", "1111", "Comprobante YA existe "},
        {"no new number", "5", "", "1111", "Debe ingresar valores "},
        {"new number zero", "5", "0", "1111", "Debe ingresar valores "},
        {"no modify right", "5", "9", "1110", common::missingRightMessage(common::Right::Modify)},
    };
    post("I", 5, 1);
    post("I", 6, 2);
    const std::vector<std::string> before = vouchers();
    const std::size_t audits = book.auditTexts().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        auto window = openWindow(c.rights);
        renumberOne(*window, c.current, c.next);
        // Stops the case here when no message came, because front() on an empty list is undefined.
        ASSERT_FALSE(messages.empty());
        // Looks for the text inside the message, so a longer message that contains it also passes.
        EXPECT_NE(messages.front().find(c.message), std::string::npos) << messages.front();
        EXPECT_FALSE(messageSeen("Proceso Terminado"));
        // One snapshot holds for all the cases, since none of them may change a voucher.
        EXPECT_EQ(vouchers(), before);
        EXPECT_EQ(book.auditTexts().size(), audits);
    }
}

TEST_F(CambiafoliosTest, AnUnknownNumberIsEmptiedAndKeepsTheFocus) {
    post("I", 5, 1);
    auto window = openWindow();
    window->editactual->setFocus();
    type("77");
    enter();
    EXPECT_EQ(messages, std::vector<std::string>{"Comprobante NO Existe"});
    // Enter would normally leave the field. Here it is emptied, no voucher is kept and the cursor
    // stays, ready for another number.
    EXPECT_TRUE(window->editactual->text().isEmpty());
    EXPECT_FALSE(window->currentVoucher());
    EXPECT_EQ(QApplication::focusWidget(), window->editactual);

    messages.clear();
    // Goes on with the same window, to show that it still works after the unknown number.
    renumberOne(*window, "5", "5");
    EXPECT_EQ(messages, std::vector<std::string>{" Proceso Terminado "})
        << "the same number changes nothing and still ends";
    EXPECT_EQ(vouchers(), std::vector<std::string>{"I-5 2024-03-01 x2"});
}

TEST_F(CambiafoliosTest, TodosNumbersTheYearByDateWithItsProgress) {
    post("I", 5, 1);
    post("E", 2, 1);
    post("T", 9, 28, 2);
    auto window = openWindow();

    window->btonprocedetodos->click(); // no starting number: nothing happens
    processEvents();
    EXPECT_TRUE(messages.empty());

    window->editinicial->setFocus();
    type("1");
    std::vector<int> values;
    // Connected after the idle click above, so only the values of the real run are collected.
    QObject::connect(window->progreso, &QProgressBar::valueChanged,
                     [&](int value) { values.push_back(value); });
    window->btonprocedetodos->click();
    processEvents();

    EXPECT_EQ(messages, std::vector<std::string>{"Proceso terminado "});
    EXPECT_EQ(vouchers(), (std::vector<std::string>{"T-1 2024-02-28 x2", "E-2 2024-03-01 x2",
                                                    "I-3 2024-03-01 x2"}));
    ASSERT_FALSE(values.empty());
    // The bar may repeat a value but must not go back, and it has to end at its maximum, whatever
    // the scale chosen.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(window->progreso->value(), window->progreso->maximum());
    // The window must be left usable once the run is over.
    EXPECT_TRUE(window->isEnabled());
    keepScreenshot(*window, "tformcambiafolios_todos.png");

    messages.clear();
    auto refused = openWindow("1110");
    refused->editinicial->setFocus();
    // Had this run gone through, T-1 would now be T-100; finding it first and unchanged shows that
    // the right was asked before anything moved.
    type("100");
    refused->btonprocedetodos->click();
    processEvents();
    EXPECT_EQ(messages,
              std::vector<std::string>{common::missingRightMessage(common::Right::Modify)});
    EXPECT_EQ(vouchers().front(), "T-1 2024-02-28 x2");
}

TEST_F(CambiafoliosTest, TheMenuEntryNeedsTheModifyRight) {
    common::ListingServices listing(common::PrinterSettings{},
                                    [](const common::PrinterSettings&) {});
    forms::KeptWindows kept;
    // Not const, because the second half of the test replaces it.
    common::CurrentUser login = userWith("1111");
    std::vector<std::string> shown;
    const forms::MenuContext context{.session = book.session(),
                                     .state = book.state(),
                                     .bd = bd,
                                     .parameters = parameters,
                                     .user = login,
                                     .listing = listing,
                                     .runModal =
                                         [&](QDialog& window) {
                                             // The pointer form of the cast gives null for another
                                             // kind of window, so a wrong one is reported as a
                                             // failed check and not as an exception.
                                             EXPECT_NE(dynamic_cast<Tformcambiafolios*>(&window),
                                                       nullptr);
                                             shown.push_back(window.windowTitle().toStdString());
                                             return 0;
                                         },
                                     .kept = kept};
    forms::MenuActions actions;
    installMenuActions(actions, context);
    const forms::MenuAction open = actions.find(common::MenuCommand::VoucherRenumbering);
    ASSERT_TRUE(open);
    QWidget main;
    open(&main);
    EXPECT_EQ(shown, std::vector<std::string>{"Cambia Numeración"});

    // The entry is not installed again. It can refuse now only if it reads the login through the
    // context each time it is opened.
    login = userWith("1110");
    // Here the refusal is an error raised to the caller, whereas the window itself reports a
    // missing right as a message.
    EXPECT_EQ(store::testing::userErrorOf([&] { open(&main); }),
              common::missingRightMessage(common::Right::Modify));
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
} // namespace tesela::vouchers

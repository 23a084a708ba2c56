// The audit-log viewer offscreen on a real book: what it shows, and the deletion of old entries
// up to the selected entry's date.
#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/eliding_label.h"
#include "platform/ui/message_boxes.h"
#include "tests/support/book_fixture.h"
#include "users/windows/audit_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace tesela::users::testing {
namespace {

using store::testing::TestBook;
using ui::MessageAnswer;
using ui::MessageRequest;

// One log row as a test gives it: a day of the book's month, a time and the text. write() fills
// the system and user columns with fixed values, so rows differ only by these three.
struct Entry {
    int day;
    db::Time time;
    const char* glosa;
};

// The window under test on a log of five entries: one on the 14th, two on the 15th and two on the
// 16th. A cut after the 15th therefore takes three rows and leaves two.
class AuditWindow : public ::testing::Test {
protected:
    // The hook captures this and reads answer when a box is asked, not when the hook is set, so a
    // test can change the reply between two clicks. Both members it uses are declared before it
    // and already exist when it is installed.
    AuditWindow()
        : hook([this](const MessageRequest& request) {
              messages.push_back(request);
              return answer;
          }) {
        user = common::CurrentUser("ANA", "SUPERVISOR", "1111", book.transactionFolder());
        for (const Entry& entry : {Entry{14, {18, 0, 0}, "Entrada al Sistema   Marzo 2024"},
                                   Entry{15, {9, 0, 0}, "Actualiza  COMPROBANTE I 1"},
                                   Entry{15, {23, 59, 59}, "Sale del sistema "},
                                   Entry{16, {8, 0, 0}, "Entrada del dia siguiente"},
                                   Entry{16, {17, 30, 0}, "Cierre Mes  Marzo"}})
            write(entry);
        // Made after the entries are written. The window has to keep looking at the fixture's user
        // object and not at a copy, because a later test assigns another user to it and expects
        // the next click to obey.
        window = std::make_unique<Tformbitacora>(log(), book.state(), user);
    }

    db::Table& log() { return book.bd().Bitacora(); }

    void write(const Entry& entry) {
        log().append();
        log().field("Fecha").setAsDate(TestBook::day(entry.day));
        log().field("Hora").setAsString(entry.time.toText());
        log().field("Sistema").setAsString("CONTABILIDAD");
        log().field("Usuario").setAsString("ANA");
        log().field("Glosa").setAsString(entry.glosa);
        log().post();
    }

    // Moves the cursor of the table that the window also works on; the row it lands on is the
    // selected entry. A failed ASSERT leaves this helper only, so the calling test goes on.
    void select(const char* glosa) {
        ASSERT_TRUE(log().locate("Glosa", {std::string(glosa)})) << glosa;
    }

    // Walks the table from the first row to the end, so a range set on it limits the result. It
    // leaves the cursor past the last row: call select() after it, not before, when a click needs
    // a selected entry.
    std::vector<std::string> texts() {
        std::vector<std::string> result;
        for (log().first(); !log().eof(); log().next())
            result.push_back(log().field("Glosa").asString());
        return result;
    }

    // The set folds entries of the same day into one number. Each row needs a date, since the
    // value is dereferenced unchecked; write() always sets one.
    std::set<int> daysLeft() {
        std::set<int> days;
        for (log().first(); !log().eof(); log().next())
            days.insert(log().field("Fecha").asDate()->day);
        return days;
    }

    // Members are destroyed in reverse order, so the window goes first, then the hook, and the
    // book with its tables last. Keep the window below all that it refers to.
    TestBook book;
    common::CurrentUser user;
    std::vector<MessageRequest> messages;
    MessageAnswer answer = MessageAnswer::Ok;
    ui::ScopedMessageHook hook;
    std::unique_ptr<Tformbitacora> window;
};

// The hints must stay within 1366 pixels although the name has 150 characters; the label still
// holds the whole name, and the tooltip gives it to the reader.
TEST_F(AuditWindow, ALongCompanyNameIsCutNotWideningTheWindow) {
    book.state().company.Nombre = std::string(150, 'R');
    window->showFromMenu();
    window->showNormal();
    EXPECT_LE(window->minimumSizeHint().width(), 1366);
    EXPECT_LE(window->sizeHint().width(), 1366);
    EXPECT_EQ(window->companyLabel()->fullText().size(), 150);
    EXPECT_EQ(window->companyLabel()->toolTip().size(), 150);
}

TEST_F(AuditWindow, ShowsTheLogReadOnlyUnderTheCompanyAndMonth) {
    window->showFromMenu();
    EXPECT_EQ(window->windowTitle(), "Bitácora");
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->companyLabel()->fullText(), "COMERCIAL LOS ANDES LTDA.");
    EXPECT_EQ(window->monthLabel()->text(), "Marzo  2024");
    QStringList titles;
    auto& model = window->grid()->dataModel();
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Sistema", "Usuario", "Fecha", "Hora", "Glosa"}));
    EXPECT_TRUE(window->grid()->isReadOnly());
    // Showing the window moves the shared cursor to the last row, which is the newest entry
    // because the rows were written in date order.
    EXPECT_EQ(log().field("Glosa").asString(), "Cierre Mes  Marzo") << "newest entry in view";
    EXPECT_EQ(window->eliminaButton()->text(), "&Elimina");
    EXPECT_EQ(window->ayudaButton()->text(), "A&yuda");
    EXPECT_EQ(window->saleButton()->text(), "&Sale");

    window->resize(1000, 420); // the offscreen platform does not maximize
    const QPixmap picture = window->grab();
    EXPECT_FALSE(picture.isNull());
    // TESELA_SCREENSHOTS=<folder> keeps the picture for a look by eye.
    const QString folder = qEnvironmentVariable("TESELA_SCREENSHOTS");
    if (!folder.isEmpty())
        picture.save(folder + "/tformbitacora.png");
}

TEST_F(AuditWindow, DeletingUpToTheFifteenthKeepsTheSixteenth) {
    window->show();
    select("Actualiza  COMPROBANTE I 1"); // 15 March, 09:00: a later entry of that day exists
    window->eliminaButton()->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text,
              "Seguro que desea eliminar los registros hasta fecha 15/03/2024 inclusive");
    EXPECT_EQ(messages.front().buttons, ui::MessageButtons::OkNo);
    EXPECT_EQ(messages.front().kind, ui::MessageKind::Information);
    // The entry of 23:59:59 goes although it is later than the selected one of 09:00, so the cut
    // is by day and not by time. The 14th goes too, and only the two rows of the 16th remain.
    EXPECT_EQ(daysLeft(), std::set<int>{16});
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"Entrada del dia siguiente", "Cierre Mes  Marzo"}));
    // The grid's model must follow the deletion, not only the table beneath it.
    EXPECT_EQ(window->grid()->dataModel().rowCount(), 2);
}

TEST_F(AuditWindow, NoOrAnotherUserTypeDeletesNothing) {
    window->show();
    const std::size_t before = texts().size();
    select("Sale del sistema ");
    answer = MessageAnswer::No;
    window->eliminaButton()->click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(texts().size(), before);

    for (const char* type : {"CONTADOR", "DIGITADOR"}) {
        user = common::CurrentUser("PEDRO", type, "1111", book.transactionFolder());
        messages.clear();
        // Back to Ok, so that the rows can only survive because of the user's type and not because
        // the question was declined.
        answer = MessageAnswer::Ok;
        select("Sale del sistema ");
        window->eliminaButton()->click();
        ASSERT_EQ(messages.size(), 1u) << type << ": refused before any question";
        EXPECT_EQ(messages.front().text, Tformbitacora::kOnlySupervisorDeletes);
        EXPECT_EQ(texts().size(), before) << type;
    }
}

// "&Sale" and Escape leave alike.
TEST_F(AuditWindow, ClosingRemovesAnyRestriction) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Sale",
         [&] {
             window->saleButton()->click();
         }},
        {"Escape",
         [&] {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             // Delivered straight to the window and handled before the call returns, so the result
             // does not depend on which widget has the focus.
             QApplication::sendEvent(window.get(), &escape);
         }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        window->show();
        // Both bounds are the same day and both are inclusive, which leaves the two entries of the
        // 16th. Leaving must lift the range, and then all five are back.
        log().setRange({db::Value{TestBook::day(16).toIso()}},
                       {db::Value{TestBook::day(16).toIso()}});
        ASSERT_EQ(texts().size(), 2u);
        leave();
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(log().hasRange());
        EXPECT_EQ(texts().size(), 5u);
    }
}

TEST_F(AuditWindow, HelpOpensTheLogTopic) {
    EXPECT_FALSE(window->ayudaButton()->isEnabled()) << "no help given yet";
    QString topic;
    window->setHelp([&topic](const QString& asked) { topic = asked; });
    // A click on a disabled button does nothing, so the topic arrives only if setHelp() has
    // enabled the button.
    window->ayudaButton()->click();
    EXPECT_EQ(topic, "Bitacora");
}

} // namespace
} // namespace tesela::users::testing

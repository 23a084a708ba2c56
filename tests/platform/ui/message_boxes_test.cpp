// The Spanish message boxes: the hook answers them in tests, and the real boxes carry the
// old program's buttons.
#include "platform/ui/message_boxes.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

namespace tesela::ui {
namespace {

using testing::MessageScript;

// Answers are taken in order: Cancel and No give false, Yes gives true. showError comes after the
// three answers are used up and is still recorded as the fourth request.
TEST(MessageBoxes, TheHookAnswersAndSeesWhatWasAsked) {
    MessageScript script({MessageAnswer::Cancel, MessageAnswer::Yes, MessageAnswer::No});
    EXPECT_FALSE(confirmOkCancel(nullptr, QStringLiteral("¿Desea respaldar información? ")));
    EXPECT_TRUE(askYesNo(nullptr, QStringLiteral("Seguro que desea Reversar el comprobante ?")));
    EXPECT_FALSE(confirmOkNo(nullptr, QStringLiteral("x"), QStringLiteral("Título")));
    showError(nullptr, QStringLiteral("Cuenta Contable No Definida"));
    ASSERT_EQ(script.asked.size(), 4u);
    EXPECT_EQ(script.asked[0].buttons, MessageButtons::OkCancel);
    // The text arrives unchanged, trailing space included, while a title is filled in when the
    // caller gives none.
    EXPECT_EQ(script.asked[0].text, QStringLiteral("¿Desea respaldar información? "));
    EXPECT_EQ(script.asked[0].title, QStringLiteral("Confirmación"));
    EXPECT_EQ(script.asked[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(script.asked[2].buttons, MessageButtons::OkNo);
    EXPECT_EQ(script.asked[2].title, QStringLiteral("Título"));
    EXPECT_EQ(script.asked[3].kind, MessageKind::Error);
    EXPECT_EQ(script.asked[3].title, QStringLiteral("Error"));
}

// The captions in texts are compared without regard to order; press names the button to click, and
// answer is the result that click must give.
struct ButtonsCase {
    MessageButtons buttons;
    QStringList texts;
    QString press;
    MessageAnswer answer;
};

// No MessageScript is set up here, so the real box opens. It needs a QApplication that already
// exists.
TEST(MessageBoxes, RealBoxesShowTheSpanishButtons) {
    const ButtonsCase cases[] = {
        {MessageButtons::OkCancel, {"Aceptar", "Cancelar"}, "Cancelar", MessageAnswer::Cancel},
        {MessageButtons::OkCancel, {"Aceptar", "Cancelar"}, "Aceptar", MessageAnswer::Ok},
        {MessageButtons::YesNo,
         {QStringLiteral("Sí"), "No"},
         QStringLiteral("Sí"),
         MessageAnswer::Yes},
        {MessageButtons::OkNo, {"Aceptar", "No"}, "No", MessageAnswer::No},
        {MessageButtons::Ok, {"Aceptar"}, "Aceptar", MessageAnswer::Ok},
    };
    for (const auto& c : cases) {
        QStringList seen;
        // showMessage blocks in the box's own event loop, so the click is queued first and runs
        // once that loop starts. Capturing by reference works because the box closes before seen
        // and c go out of scope.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (auto* button : box->buttons())
                seen << button->text();
            for (auto* button : box->buttons())
                if (button->text() == c.press)
                    button->click();
        });
        const MessageAnswer answer = showMessage(
            nullptr, {MessageKind::Question, c.buttons, {}, QStringLiteral("¿Seguro?")});
        // Button order depends on the platform's style, so both lists are sorted before they are
        // compared.
        seen.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(answer, c.answer);
    }
}

} // namespace
} // namespace tesela::ui

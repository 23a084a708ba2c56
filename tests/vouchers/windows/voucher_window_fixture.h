/*
 * Puts callbacks in place of message boxes, error reports, modal windows, lists and calendars, so
 * a test can drive the voucher window by keys without blocking. A test fills the script queues and
 * canned answers first, calls open(), then types or presses keys; the callbacks consume the
 * scripts and add what happened to the recording members. Boxes and reported errors share one
 * messages list, in the order they occur. The callbacks hold the fixture itself, so a window from
 * open() must not outlive it.
 */
#pragma once
// The voucher windows offscreen on the test book: every box and reported failure recorded
// (boxes answered Yes/Ok unless scripted), the modal windows, pick lists and calendars run by
// script, and keys typed into whatever has the focus, as the user types.

#include "common/access/current_user.h"
#include "forms/tformlista.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/operation_abandoned.h"
#include "store/parameters/company_parameters.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"
#include "vouchers/windows/tformcontable.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tesela::vouchers::testing {

// Handling one event can post others, so one pass may not settle a window; the fixed count keeps a
// source that goes on posting from hanging the test.
inline void processEvents() {
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// Saves what the window looks like to /tmp for a look.
// TESELA_SCREENSHOTS=<folder> keeps a picture of the window for a look by eye.
inline void keepScreenshot(QWidget& window, const std::string& name) {
    const QString folder = qEnvironmentVariable("TESELA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // Pending layout and paint work has to be done before the grab, or the picture could show a
    // half-arranged window.
    processEvents();
    window.grab().save(folder + "/" + QString::fromStdString(name));
}

class VoucherWindowTest : public store::testing::BookTest {
protected:
    VoucherWindowTest()
        : boxes_([this](const ui::MessageRequest& request) {
              messages.push_back(request.text.toStdString());
              // An Ok-only box leaves the queue untouched, so answers holds entries only for boxes
              // with a choice: with {No} queued, an Ok box followed by a YesNo box gives Ok, then
              // No.
              if (request.buttons == ui::MessageButtons::Ok)
                  return ui::MessageAnswer::Ok;
              if (answers.empty())
                  return request.buttons == ui::MessageButtons::YesNo ? ui::MessageAnswer::Yes
                                                                      : ui::MessageAnswer::Ok;
              const ui::MessageAnswer answer = answers.front();
              answers.pop_front();
              return answer;
          }) {
        // Rethrowing is how the handler learns the type: an abandoned operation leaves no entry,
        // while another std::exception adds its text to messages.
        ui::setErrorHandler([this](QWidget*, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const store::OperationAbandoned&) {
            } catch (const std::exception& failure) {
                messages.push_back(failure.what());
            }
        });
        // Digit widths 1, 2 and 3 over three levels give the mask 0.00.000, the shape of 1.01.001;
        // levels, digits and mask have to change together.
        parameters.structure.levels = 3;
        parameters.structure.digits = {"1", "2", "3", "", ""};
        parameters.structure.mask = "0.00.000";
        parameters.vouchers.processMonthOnly = true;
        parameters.processYear = store::testing::TestBook::kYear;
        parameters.processMonth = store::testing::TestBook::kMonth;
        parameters.banks = store::BankList(std::vector<store::Bank>{
            store::Bank{store::testing::kBankCode, store::testing::kBankName}});
    }
    // The handler is global and captures this fixture, so it must be cleared before the fixture is
    // gone.
    ~VoucherWindowTest() override { ui::setErrorHandler(nullptr); }

    static common::CurrentUser userWith(const std::string& rights = "1111") {
        return common::CurrentUser("ANA", "CONTADOR", rights, {});
    }

    // The voucher window shown and active, its modal windows, lists and calendars scripted.
    std::unique_ptr<Tformcontable> open(const std::string& rights = "1111") {
        auto window = std::make_unique<Tformcontable>(bd, parameters, userWith(rights));
        VoucherWindowRunners runners;
        runners.runModal = [this](QDialog& dialog) {
            ++modalRuns;
            dialog.show();
            processEvents();
            // With no script queued the dialog counts as cancelled; modalRuns has still gone up,
            // so a test can tell that it was opened.
            if (modalScripts.empty())
                return static_cast<int>(QDialog::Rejected);
            // The script leaves the queue before it runs, so a script that opens a second dialog
            // gets the next entry rather than itself.
            auto script = std::move(modalScripts.front());
            modalScripts.pop_front();
            script(dialog);
            processEvents();
            return dialog.result();
        };
        runners.pick = [this](forms::Tformlista& list) -> std::optional<std::string> {
            ++picks;
            pickCaptions.push_back(list.windowTitle().toStdString());
            return pickAnswer;
        };
        runners.pickDate = [this](QWidget*, const QDate& start) -> std::optional<QDate> {
            calendarStarts.push_back(start);
            return dateAnswer;
        };
        runners.enterAuxiliary = [this](const std::string& type, const std::string& key) {
            newAuxiliaries.push_back(type + " " + key);
            return enterAuxiliaryAnswer;
        };
        // The runners go in before show(), so that even a dialog opened while the window appears
        // is scripted.
        window->setRunners(runners);
        window->show();
        // QApplication::focusWidget() gives null unless a window of the program is active, and
        // type() and press() depend on it.
        QApplication::setActiveWindow(window.get());
        processEvents();
        return window;
    }

    // Keys into the widget that has the focus, one at a time, as typed.
    static void type(const QString& text) {
        for (const QChar c : text) {
            // The focus is looked up again for each character, because a key may move it, for
            // instance into an editor opened by the first one.
            QWidget* target = QApplication::focusWidget();
            // A failed ASSERT here leaves only this helper; the calling test goes on.
            ASSERT_NE(target, nullptr) << "nothing has the focus";
            QTest::keyClicks(target, QString(c));
        }
        processEvents();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "nothing has the focus";
        QTest::keyClick(target, key, modifiers);
        processEvents();
    }
    static void enter() { press(Qt::Key_Return); }

    bool messageSeen(const std::string& text) const {
        for (const std::string& message : messages)
            if (message.find(text) != std::string::npos)
                return true;
        return false;
    }

    store::CompanyParameters parameters;
    std::vector<std::string> messages;
    std::deque<ui::MessageAnswer> answers;
    std::deque<std::function<void(QDialog&)>> modalScripts;
    int modalRuns = 0;
    int picks = 0;
    std::vector<std::string> pickCaptions;
    std::optional<std::string> pickAnswer;
    std::vector<QDate> calendarStarts;
    std::optional<QDate> dateAnswer;
    std::vector<std::string> newAuxiliaries;
    bool enterAuxiliaryAnswer = true;

private:
    // Declared last, so the hook is removed before the messages and answers it uses are destroyed.
    ui::ScopedMessageHook boxes_;
};

} // namespace tesela::vouchers::testing

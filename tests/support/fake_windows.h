/*
 * Each action a rule requests raises a counter or adds to a list, and each question is answered
 * from a public field. A test sets the answers, runs the rule against the fake, then reads the
 * counters and lists. No counter goes back to zero by itself, so counts add up over the object's
 * life.
 */
#pragma once
// Stand-ins for the windows the books' rules talk to: they record what the rules asked of them
// and answer as the test scripts.

#include "registers/accounts_window_hooks.h"
#include "vouchers/voucher_window_hooks.h"

#include <functional>
#include <string>
#include <vector>

namespace tesela::store::testing {

class FakeVoucherWindow : public vouchers::VoucherWindowHooks {
public:
    bool isShown() const override { return shown; }
    void gridToFirstColumn() override { ++firstColumnMoves; }
    void focusAmountColumn() override { ++amountFocuses; }
    void refreshDisplay() override { ++refreshes; }
    bool asksForAnalysis() const override { return asksAnalysis; }
    // Calling an empty std::function would throw, so an unset script means the analysis is
    // complete. A function can also change its answer between calls.
    bool analysisIncomplete() override { return incomplete ? incomplete() : false; }
    void openAnalysisEntry() override { ++analysisEntries; }

    bool shown = true;
    bool asksAnalysis = false;
    std::function<bool()> incomplete;
    int firstColumnMoves = 0;
    int amountFocuses = 0;
    int refreshes = 0;
    int analysisEntries = 0;
};

class FakeAccountsWindow : public registers::AccountsWindowHooks {
public:
    bool isShown() const override { return shown; }
    void enterAcceptState() override { ++acceptStates; }
    void maximiseAndFocusCode() override { ++codeFocuses; }
    void warn(const std::string& text) override { warnings.push_back(text); }
    // The question is kept whichever answer is preset, so its text can be checked in both cases.
    bool confirmYesNo(const std::string& text) override {
        questions.push_back(text);
        return answerYes;
    }

    bool shown = true;
    bool answerYes = true;
    int acceptStates = 0;
    int codeFocuses = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> questions;
};

// begin leaves position alone: two runs of 3 steps end at 6.
class RecordingPanel : public store::ProgressPanel {
public:
    void begin(std::string_view text, int steps) override {
        caption = text;
        maximum = steps;
        open = true;
    }
    void step() override { ++position; }
    void end() override { open = false; }

    std::string caption;
    int maximum = 0;
    int position = 0;
    bool open = false;
};

} // namespace tesela::store::testing

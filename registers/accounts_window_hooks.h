#pragma once
// What the chart rules need of the accounts window. The window implements it when it is built;
// tests fake it. A rule that "talks to the window" does nothing while no window is set or the
// window is not shown.

#include <string>

namespace tesela::registers {

// The accounts window of the chart of accounts.
class AccountsWindowHooks {
public:
    virtual ~AccountsWindowHooks() = default;
    virtual bool isShown() const = 0;
    // A new account: the window switches its buttons to accept or cancel.
    virtual void enterAcceptState() = 0;
    // The code is missing: the window is maximised and the code edit gets the focus.
    virtual void maximiseAndFocusCode() = 0;
    // A warning box; the operation goes on.
    virtual void warn(const std::string& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool confirmYesNo(const std::string& text) = 0;
};

} // namespace tesela::registers

#pragma once
// What the data module's rules need of the windows that edit its datasets. The windows
// implement these when they are built; tests fake them. A rule that "talks to the window"
// does nothing while no window is set or the window is not shown.

#include <string>
#include <string_view>

namespace tesela::store {

// The voucher window ("Comprobante Contable") around the grid of working lines.
class VoucherWindowHooks {
public:
    virtual ~VoucherWindowHooks() = default;
    virtual bool isShown() const = 0;
    // A new working line: the grid goes to its first column.
    virtual void gridToFirstColumn() = 0;
    // Both amounts were given: the grid goes to the amount columns.
    virtual void focusAmountColumn() = 0;
    // Debe or Haber changed: totals and grid repainted.
    virtual void refreshDisplay() = 0;
    // Whether the window wants analysis lines checked before a line is posted.
    virtual bool asksForAnalysis() const = 0;
    // The current working line needs analysis and its analysis line is missing or incomplete
    // (completeWorkingAnalysis() in analysis_completeness.h gives the rule).
    virtual bool analysisIncomplete() = 0;
    // Opens the analysis entry on the current working line.
    virtual void openAnalysisEntry() = 0;
};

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

// The company data window: while an `Empresas` row is open "&Acepta" and "&Cancela" are
// enabled and "&Ingresa" and "&Elimina" disabled, the reverse otherwise.
class CompanyWindowHooks {
public:
    virtual ~CompanyWindowHooks() = default;
    virtual void rowOpen(bool open) = 0;
};

// A progress panel with a gauge, placed on the window that runs a long operation.
class ProgressPanel {
public:
    virtual ~ProgressPanel() = default;
    virtual void begin(std::string_view caption, int steps) = 0;
    virtual void step() = 0;
    virtual void end() = 0;
};

} // namespace tesela::store

#pragma once
// What the working-line rules need of the voucher window. The window implements it when it is
// built; tests fake it. A rule that "talks to the window" does nothing while no window is set
// or the window is not shown.

namespace tesela::vouchers {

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

} // namespace tesela::vouchers

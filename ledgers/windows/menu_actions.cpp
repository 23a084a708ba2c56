/*
 * Connects menu commands to the ledger windows and keeps track of which of them are open. Each
 * command set here calls a method of one shared LedgerWindows object, which makes the window or
 * finds the open one and brings it up. The totals window leads on to movement windows through a
 * callback into the same object, and these are not tracked. The remaining groups of entries are
 * installed by their own functions from the same entry point.
 */
#include "ledgers/windows/menu_actions.h"

#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/month.h"
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "ledgers/windows/tformaexcel.h"
#include "ledgers/windows/tformbalancecomparativo.h"
#include "ledgers/windows/tformbalancerangomes.h"
#include "ledgers/windows/tformbalances.h"
#include "ledgers/windows/tformestadoresultado.h"
#include "ledgers/windows/tformlibrodiario.h"
#include "ledgers/windows/tformlibromayor.h"
#include "ledgers/windows/tformmayor.h"
#include "ledgers/windows/tformmovcuentas.h"
#include "output/query_windows/query_window_services.h"
#include "vouchers/windows/voucher_viewer.h"

#include <QPointer>
#include <memory>

namespace tesela::ledgers {

namespace {

using common::MenuCommand;

// The ledgers' windows of the run: one of each at a time, released on close.
class LedgerWindows {
public:
    // A copy: the program hands over a context that lives only while the entries are installed.
    explicit LedgerWindows(const forms::MenuContext& context) : context_(context) {}

    // Two menu entries share this window and differ only in the page, so the page is set on every
    // call, also when the window is already open on the other one.
    void showTotals(QWidget* mainWindow, int page) {
        if (!totals_) {
            totals_ = new Tformmayor(context_.bd, context_.parameters, context_.listing.toolkit(),
                                     mainWindow);
            totals_->setAttribute(Qt::WA_DeleteOnClose);
            // The callback holds a bare pointer to this object, so LedgerWindows has to outlive
            // the totals window. It is set only when the window is made and goes with it.
            totals_->setMovementsWindowMaker(
                [this](QWidget* parent, const std::string& account, int year, int month) {
                    showMovements(parent, account, year, month);
                });
        }
        totals_->showPage(page);
        forms::bringUp(*totals_, true);
    }

    // Makes the window from args followed by mainWindow as its parent, so callers list the
    // arguments in the order of that window's constructor. Args are taken as lvalue references,
    // which passes the data module and the printer on without copying them. The totals window has
    // its own method because it also needs a callback and a page.
    template <class Window, class... Args>
    void show(QPointer<Window>& kept, QWidget* mainWindow, Args&... args) {
        // Null on the first use and again once the closed window has been deleted, as QPointer
        // clears itself; either way a new window is made.
        if (!kept) {
            kept = new Window(args..., mainWindow);
            kept->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*kept, true);
    }

    void showLedger(QWidget* mainWindow) {
        show(ledger_, mainWindow, context_.bd, context_.listing.toolkit());
    }
    void showJournal(QWidget* mainWindow) {
        show(journal_, mainWindow, context_.bd, context_.listing.toolkit());
    }
    void showBalances(QWidget* mainWindow) {
        show(balances_, mainWindow, context_.bd, context_.parameters, context_.listing.toolkit());
    }
    void showLedgerToSpreadsheet(QWidget* mainWindow) { show(toSheet_, mainWindow, context_.bd); }
    void showComparative(QWidget* mainWindow) {
        show(comparative_, mainWindow, context_.bd, context_.parameters,
             context_.listing.toolkit());
    }
    void showLastYearToThis(QWidget* mainWindow) {
        show(lastYearToThis_, mainWindow, context_.bd, context_.parameters,
             context_.listing.toolkit());
    }
    void showGroupedIncome(QWidget* mainWindow) {
        show(groupedIncome_, mainWindow, context_.bd, context_.parameters,
             context_.listing.toolkit());
    }

private:
    // Makes a new window on every call and keeps no pointer to it, so movements of several
    // accounts or months can be open side by side. Each one deletes itself on close.
    void showMovements(QWidget* parent, const std::string& account, int year, int month) {
        // Filled anew for each window, because the finished services are moved into it and cannot
        // be used here afterwards.
        output::QueryWindowServices services;
        services.session = &context_.session;
        output::takeProgramState(services, context_.state);
        services.user = context_.user;
        services.printer = &context_.listing.toolkit();
        const auto bounds = common::monthBounds(year, month);
        auto* window = new Tformmovcuentas(
            std::move(services), year, account, bounds->first, bounds->last,
            QStringLiteral("Movimientos ") + QString::fromUtf8(common::monthName(month).data()),
            [bd = &context_.bd, printer = &context_.listing.toolkit()](
                const vouchers::VoucherKey& key, QWidget* window) {
                vouchers::openVoucherViewer(*bd, *printer, key, window);
            },
            parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        forms::bringUp(*window, false);
    }

    // The copy still refers to the program's own data module, which therefore has to outlive the
    // windows made from it.
    const forms::MenuContext context_;
    // These pointers watch the windows without owning them: close deletes a window, and its
    // pointer then turns null by itself.
    QPointer<Tformmayor> totals_;
    QPointer<TformLibroMayor> ledger_;
    QPointer<Tformlibrodiario> journal_;
    QPointer<Tformbalances> balances_;
    QPointer<Tformaexcel> toSheet_;
    QPointer<Tformbalancecomparativo> comparative_;
    QPointer<Tformbalancerangomes> lastYearToThis_;
    QPointer<Tformestadoresultado> groupedIncome_;
};

} // namespace

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    // Each action holds a share of this object, so it lives as long as any of the actions does and
    // no one else has to keep it.
    auto windows = std::make_shared<LedgerWindows>(context);
    actions.set(MenuCommand::MonthChange,
                [windows](QWidget* main) { windows->showTotals(main, Tformmayor::kClosePage); });
    actions.set(MenuCommand::LedgerBalances,
                [windows](QWidget* main) { windows->showTotals(main, Tformmayor::kLedgerPage); });
    actions.set(MenuCommand::GeneralLedger,
                [windows](QWidget* main) { windows->showLedger(main); });
    actions.set(MenuCommand::Journal, [windows](QWidget* main) { windows->showJournal(main); });
    actions.set(MenuCommand::Balances, [windows](QWidget* main) { windows->showBalances(main); });
    actions.set(MenuCommand::LedgerToSpreadsheet,
                [windows](QWidget* main) { windows->showLedgerToSpreadsheet(main); });
    actions.set(MenuCommand::ComparativeBalances,
                [windows](QWidget* main) { windows->showComparative(main); });
    actions.set(MenuCommand::BalancesLastYearToThis,
                [windows](QWidget* main) { windows->showLastYearToThis(main); });
    actions.set(MenuCommand::IncomeStatement,
                [windows](QWidget* main) { windows->showGroupedIncome(main); });
    // Each of these builds its own holder of windows with its own copy of the context. The
    // commands they set are distinct from one another and from those above, so the order of the
    // calls does not matter.
    installInventoryAndCostMenuActions(actions, context);
    installAnalysisSummaryMenuActions(actions, context);
    installCashBookAndFolioMenuActions(actions, context);
}

} // namespace tesela::ledgers

/*
 * Connects the payment entries of the menu to their windows. One shared object keeps a guarded
 * pointer for each window; an entry creates the window if that pointer is empty and then brings it
 * up. Closing a window deletes it, which empties the pointer, so the next use of the entry builds
 * a new one.
 */
#include "payments/windows/menu_actions.h"

#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "payments/windows/due_date_window.h"
#include "payments/windows/tformconciliacheques.h"
#include "payments/windows/tformdefcheques.h"
#include "payments/windows/tformleecartolas.h"
#include "payments/windows/tformpagofactura.h"
#include "payments/windows/tformpideanalisisapagar.h"
#include "payments/windows/tformporcobrar.h"
#include "payments/windows/tformuncheque.h"

#include <QPointer>
#include <memory>

namespace tesela::payments {

namespace {

using common::MenuCommand;

// The payments' windows of the run: one of each at a time, released on close.
class PaymentWindows {
public:
    // A copy: the program hands over a context that lives only while the entries are installed.
    explicit PaymentWindows(const forms::MenuContext& context) : context_(context) {}

    // The pointer is taken by reference so that the new window is remembered in the caller's
    // member. While a window is still open, it is reused and mainWindow is not looked at. Window
    // must have a constructor taking the database, the toolkit and the parent, as the four listing
    // classes do.
    template <class Window> void show(QPointer<Window>& kept, QWidget* mainWindow) {
        if (!kept) {
            kept = new Window(context_.bd, context_.listing.toolkit(), mainWindow);
            kept->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*kept, true);
    }

    // Like show, for a window that also needs the company parameters before the toolkit.
    template <class Window> void showWithParameters(QPointer<Window>& kept, QWidget* mainWindow) {
        if (!kept) {
            kept = new Window(context_.bd, context_.parameters, context_.listing.toolkit(),
                              mainWindow);
            kept->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*kept, false);
    }

    // Written out because this constructor also takes the user, which neither template passes.
    void showReconciliation(QWidget* mainWindow) {
        if (!reconciliation) {
            reconciliation =
                new Tformconciliacheques(context_.bd, context_.parameters, context_.user,
                                         context_.listing.toolkit(), mainWindow);
            reconciliation->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*reconciliation, true);
    }
    // This window receives nothing from the context, only its parent.
    void showStatementReader(QWidget* mainWindow) {
        if (!statementReader) {
            statementReader = new Tformleecartolas(mainWindow);
            statementReader->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*statementReader, false);
    }

    // The payment windows: logic checks the login's rights where each voucher is stored.
    void showDocumentPayment(QWidget* mainWindow) {
        if (!documentPayment) {
            // Takes the session where the other payment windows take the company parameters.
            documentPayment = new Tformpideanalisisapagar(context_.bd, context_.session,
                                                          context_.user, mainWindow);
            documentPayment->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*documentPayment, true);
    }
    // Opened by the InvoicePayment command, while showInvoicePayment belongs to
    // SalesInvoicePayment. Keep the pairing in installMenuActions in mind when changing either.
    void showCustomerDeposit(QWidget* mainWindow) {
        if (!customerDeposit) {
            customerDeposit =
                new Tformporcobrar(context_.bd, context_.parameters, context_.user, mainWindow);
            customerDeposit->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*customerDeposit, true);
    }
    void showInvoicePayment(QWidget* mainWindow) {
        if (!invoicePayment) {
            invoicePayment =
                new Tformpagofactura(context_.bd, context_.parameters, context_.user, mainWindow);
            invoicePayment->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*invoicePayment, false);
    }

    // QPointer becomes null by itself when its window is deleted, whether by closing or along with
    // its parent; a plain pointer would be left dangling and would be used again. It does not own
    // the window.
    QPointer<Tformpideanalisisapagar> documentPayment;
    QPointer<Tformporcobrar> customerDeposit;
    QPointer<Tformpagofactura> invoicePayment;
    QPointer<Tformconciliacheques> reconciliation;
    QPointer<Tformleecartolas> statementReader;
    void showOneCheque(QWidget* mainWindow) {
        if (!oneCheque) {
            oneCheque = new Tformuncheque(context_.bd, context_.parameters, context_.user,
                                          context_.listing.toolkit(), mainWindow);
            oneCheque->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*oneCheque, false);
    }

    // These members are public because the menu entries hand some of them to the templates, which
    // fill them in. A listing needs its own member: sharing one would bring up whichever window
    // was opened first.
    QPointer<Tformuncheque> oneCheque;
    QPointer<Tformdefcheques> chequeLayout;
    QPointer<Tformchequesxvencer> chequesToPay;
    QPointer<Tformchequesxcobrar> chequesOnHand;
    QPointer<Tformdocxcobrar> documentsToCollect;
    QPointer<Tformdocxpagar> documentsToPay;

private:
    forms::MenuContext context_;
};

} // namespace

// Each entry holds a share of the same PaymentWindows, which therefore outlives this function and
// lasts as long as any of the entries. Separate objects would each remember their own windows, and
// those pointers would no longer be kept in one place. No window is built here, only when an entry
// is used.
void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    auto windows = std::make_shared<PaymentWindows>(context);
    actions.set(MenuCommand::ChequesToPay,
                [windows](QWidget* main) { windows->show(windows->chequesToPay, main); });
    actions.set(MenuCommand::ChequesOnHand,
                [windows](QWidget* main) { windows->show(windows->chequesOnHand, main); });
    actions.set(MenuCommand::DocumentsToCollect,
                [windows](QWidget* main) { windows->show(windows->documentsToCollect, main); });
    actions.set(MenuCommand::DocumentsToPay,
                [windows](QWidget* main) { windows->show(windows->documentsToPay, main); });
    actions.set(MenuCommand::PayDocuments,
                [windows](QWidget* main) { windows->showDocumentPayment(main); });
    // The command names and the method names cross here: InvoicePayment opens the customer deposit
    // window, and SalesInvoicePayment, just below, opens the invoice payment window.
    actions.set(MenuCommand::InvoicePayment,
                [windows](QWidget* main) { windows->showCustomerDeposit(main); });
    actions.set(MenuCommand::SalesInvoicePayment,
                [windows](QWidget* main) { windows->showInvoicePayment(main); });
    actions.set(MenuCommand::BankReconciliation,
                [windows](QWidget* main) { windows->showReconciliation(main); });
    actions.set(MenuCommand::BankStatementVoucher,
                [windows](QWidget* main) { windows->showStatementReader(main); });
    actions.set(MenuCommand::ChequePrint,
                [windows](QWidget* main) { windows->showOneCheque(main); });
    // The only entry that uses showWithParameters; the window type is deduced from the pointer
    // passed.
    actions.set(MenuCommand::ChequeLayout, [windows](QWidget* main) {
        windows->showWithParameters(windows->chequeLayout, main);
    });
}

} // namespace tesela::payments

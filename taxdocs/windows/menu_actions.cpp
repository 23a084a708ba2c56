#include "taxdocs/windows/menu_actions.h"

#include "common/access/current_user.h"
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "taxdocs/windows/tformcompras.h"
#include "taxdocs/windows/tformlibrosanual.h"
#include "taxdocs/windows/tformventas.h"

#include <QPointer>
#include <memory>

namespace tesela::taxdocs {

namespace {

using common::MenuCommand;

// The document windows of the run: one of each at a time, released on close. The books of the
// main menu print through a hidden window of their own, freed at once.
class TaxDocumentWindows {
public:
    // A copy: the program hands over a context that lives only while the entries are installed.
    explicit TaxDocumentWindows(const forms::MenuContext& context) : context_(context) {}

    template <class Window> void show(QPointer<Window>& kept, QWidget* mainWindow) {
        if (!kept) {
            kept = make<Window>(mainWindow).release();
            kept->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*kept, true);
    }

    template <class Window> void printBook(QWidget* mainWindow) {
        const auto window = make<Window>(mainWindow);
        window->printBook(true);
    }

    // "Lirbos Anuales": the year's sales, purchase and fee books.
    void showAnnualBooks(QWidget* mainWindow) {
        if (!annualBooks) {
            annualBooks = new Tformlibrosanual(context_.bd, context_.parameters,
                                               context_.listing.toolkit(), mainWindow);
            annualBooks->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*annualBooks, true);
    }

    QPointer<Tformlibrosanual> annualBooks;
    QPointer<Tformventas> sales;
    QPointer<Tformcompras> purchases;

private:
    template <class Window> std::unique_ptr<Window> make(QWidget* mainWindow) {
        auto window = std::make_unique<Window>(context_.bd, context_.parameters, context_.user,
                                               context_.listing.toolkit(), mainWindow);
        window->setModalRunner(context_.runModal);
        return window;
    }

    const forms::MenuContext context_;
};

} // namespace

void installMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    auto windows = std::make_shared<TaxDocumentWindows>(context);
    actions.set(MenuCommand::SalesInvoices,
                [windows](QWidget* main) { windows->show(windows->sales, main); });
    actions.set(MenuCommand::SalesBook,
                [windows](QWidget* main) { windows->printBook<Tformventas>(main); });
    actions.set(MenuCommand::PurchaseInvoices,
                [windows](QWidget* main) { windows->show(windows->purchases, main); });
    actions.set(MenuCommand::PurchaseBook,
                [windows](QWidget* main) { windows->printBook<Tformcompras>(main); });
    actions.set(MenuCommand::AnnualBooks,
                [windows](QWidget* main) { windows->showAnnualBooks(main); });
    installInvoiceLayoutMenuActions(actions, context);
    installCentralizationMenuActions(actions, context);
    installFeeReceiptMenuActions(actions, context);
    installDailyAndTaxFileMenuActions(actions, context);
}

} // namespace tesela::taxdocs

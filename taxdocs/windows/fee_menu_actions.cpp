#include "common/access/current_user.h"
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "taxdocs/windows/menu_actions.h"
#include "taxdocs/windows/tformbolhonorarios.h"
#include "taxdocs/windows/tformdeclaracionhonorarios.h"

#include <QPointer>
#include <memory>

namespace tesela::taxdocs {

namespace {

using common::MenuCommand;

// The fee windows of the run: one of each at a time, released on close. The fee book of the
// main menu prints through a hidden window of its own, freed at once.
class FeeWindows {
public:
    // A copy: the program hands over a context that lives only while the entries are installed.
    explicit FeeWindows(const forms::MenuContext& context) : context_(context) {}

    void showReceipts(QWidget* mainWindow) {
        if (!receipts_) {
            receipts_ = makeReceipts(mainWindow).release();
            receipts_->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*receipts_, true);
    }

    void printBook(QWidget* mainWindow) { makeReceipts(mainWindow)->printBook(true); }

    void showStatement(QWidget* mainWindow) {
        if (!statement_) {
            statement_ =
                new Tformdeclaracionhonorarios(context_.bd, context_.parameters, mainWindow);
            statement_->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*statement_, false);
    }

private:
    std::unique_ptr<Tformbolhonorarios> makeReceipts(QWidget* mainWindow) {
        auto window =
            std::make_unique<Tformbolhonorarios>(context_.bd, context_.parameters, context_.user,
                                                 context_.listing.toolkit(), mainWindow);
        window->setModalRunner(context_.runModal);
        return window;
    }

    const forms::MenuContext context_;
    QPointer<Tformbolhonorarios> receipts_;
    QPointer<Tformdeclaracionhonorarios> statement_;
};

} // namespace

void installFeeReceiptMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    auto windows = std::make_shared<FeeWindows>(context);
    actions.set(MenuCommand::FeeReceipts,
                [windows](QWidget* main) { windows->showReceipts(main); });
    actions.set(MenuCommand::FeeBook, [windows](QWidget* main) { windows->printBook(main); });
    actions.set(MenuCommand::FeeStatement1879,
                [windows](QWidget* main) { windows->showStatement(main); });
}

} // namespace tesela::taxdocs

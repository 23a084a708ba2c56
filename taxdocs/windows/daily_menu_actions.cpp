// The main-menu entries of the daily sales receipts and of the tax authority's files.
#include "common/access/current_user.h"
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "taxdocs/windows/menu_actions.h"
#include "taxdocs/windows/tformbolventas.h"
#include "taxdocs/windows/tformcomprasmipyme.h"
#include "taxdocs/windows/tformlibrosasii.h"

#include <QPointer>
#include <memory>

namespace tesela::taxdocs {

namespace {

using common::MenuCommand;

// The windows of the run: one of each at a time, released on close. "Libro de Ventas Diarias"
// prints through a hidden window of its own, freed at once.
class DailyAndTaxFileWindows {
public:
    // A copy: the program hands over a context that lives only while the entries are installed.
    explicit DailyAndTaxFileWindows(const forms::MenuContext& context) : context_(context) {}

    void showDaily(QWidget* main) {
        if (!daily) {
            daily = makeDaily(main).release();
            daily->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*daily, true);
    }

    void printDailyBook(QWidget* main) {
        const auto window = makeDaily(main);
        window->printBook(true);
    }

    void showStatements(QWidget* main) {
        if (!statements) {
            statements = new Tformlibrosasii(context_.bd, context_.parameters, main);
            statements->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*statements, true);
    }

    void showSmallBusiness(QWidget* main) {
        if (!smallBusiness) {
            smallBusiness = new Tformcomprasmipyme(context_.bd, context_.parameters, main);
            smallBusiness->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*smallBusiness, true);
    }

    QPointer<Tformbolventas> daily;
    QPointer<Tformlibrosasii> statements;
    QPointer<Tformcomprasmipyme> smallBusiness;

private:
    std::unique_ptr<Tformbolventas> makeDaily(QWidget* main) {
        auto window = std::make_unique<Tformbolventas>(
            context_.bd, context_.parameters, context_.user, context_.listing.toolkit(), main);
        window->setModalRunner(context_.runModal);
        return window;
    }

    const forms::MenuContext context_;
};

} // namespace

void installDailyAndTaxFileMenuActions(forms::MenuActions& actions,
                                       const forms::MenuContext& context) {
    auto windows = std::make_shared<DailyAndTaxFileWindows>(context);
    actions.set(MenuCommand::DailySales, [windows](QWidget* main) { windows->showDaily(main); });
    actions.set(MenuCommand::DailySalesBook,
                [windows](QWidget* main) { windows->printDailyBook(main); });
    actions.set(MenuCommand::SalesAndPurchaseStatements,
                [windows](QWidget* main) { windows->showStatements(main); });
    actions.set(MenuCommand::SmallBusinessPurchaseExport,
                [windows](QWidget* main) { windows->showSmallBusiness(main); });
}

} // namespace tesela::taxdocs

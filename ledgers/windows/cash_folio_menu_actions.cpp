// "Libro de Caja", "Imprime Hojas Foliadas" and "Control Folios de Documentos": each window is made
// on the first use of its entry, kept while open and released when it closes. The folio control
// reads the month when it is made, so each opening counts the vouchers as they stand.
#include "common/access/menu_command.h"
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "ledgers/windows/ledger_window_support.h"
#include "ledgers/windows/menu_actions.h"
#include "ledgers/windows/tformfolios.h"
#include "ledgers/windows/tformlibrocaja.h"
#include "ledgers/windows/tformverfolios.h"

#include <QPointer>
#include <memory>

namespace tesela::ledgers {

namespace {

using common::MenuCommand;

class CashAndFolioWindows {
public:
    // A copy: the program hands over a context that lives only while the entries are installed.
    explicit CashAndFolioWindows(const forms::MenuContext& context) : context_(context) {}

    template <class Window, class Make>
    void show(QPointer<Window>& kept, QWidget* mainWindow, Make make) {
        runShowingErrors(mainWindow, [&] {
            if (!kept) {
                kept = make(mainWindow);
                kept->setAttribute(Qt::WA_DeleteOnClose);
            }
            forms::bringUp(*kept, true);
        });
    }

    void showCashBook(QWidget* main) {
        show(cashBook_, main, [this](QWidget* parent) {
            return new Tformlibrocaja(context_.bd, context_.parameters, parent);
        });
    }
    void showFoliatedSheets(QWidget* main) {
        show(sheets_, main, [this](QWidget* parent) {
            return new Tformfolios(context_.bd, context_.listing.toolkit(), parent);
        });
    }
    void showFolioControl(QWidget* main) {
        show(control_, main, [this](QWidget* parent) {
            return new Tformverfolios(context_.bd, context_.listing.toolkit(), parent);
        });
    }

private:
    const forms::MenuContext context_;
    QPointer<Tformlibrocaja> cashBook_;
    QPointer<Tformfolios> sheets_;
    QPointer<Tformverfolios> control_;
};

} // namespace

void installCashBookAndFolioMenuActions(forms::MenuActions& actions,
                                        const forms::MenuContext& context) {
    auto windows = std::make_shared<CashAndFolioWindows>(context);
    actions.set(MenuCommand::CashBook, [windows](QWidget* main) { windows->showCashBook(main); });
    actions.set(MenuCommand::FoliatedSheets,
                [windows](QWidget* main) { windows->showFoliatedSheets(main); });
    actions.set(MenuCommand::DocumentFolioControl,
                [windows](QWidget* main) { windows->showFolioControl(main); });
}

} // namespace tesela::ledgers

// "Detalle de Análisis" (and "Compras" / "Pago Proveedores", the same window), "Resumen de
// Análisis" and "Total de Análisis": one window of each at a time, made on first use, maximised
// when it comes up and released when it closes.
#include "common/access/menu_command.h"
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "forms/menu_context.h"
#include "ledgers/windows/menu_actions.h"
#include "ledgers/windows/tformdetalleanalisis.h"
#include "ledgers/windows/tformresumenanalisis.h"
#include "ledgers/windows/tformtotalanalisis.h"

#include <QPointer>
#include <memory>

namespace tesela::ledgers {

namespace {

using common::MenuCommand;

class AnalysisWindows {
public:
    // A copy: the program hands over a context that lives only while the entries are installed.
    explicit AnalysisWindows(const forms::MenuContext& context) : context_(context) {}

    void showDetail(QWidget* mainWindow) {
        if (!detail_) {
            detail_ = new Tformdetalleanalisis(context_.bd, context_.listing.toolkit(),
                                               context_.user, mainWindow);
            detail_->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*detail_, true);
    }

    void showSummary(QWidget* mainWindow) {
        if (!summary_) {
            summary_ =
                new Tformresumenanalisis(context_.bd, context_.listing.toolkit(), mainWindow);
            summary_->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*summary_, true);
    }

    void showTotals(QWidget* mainWindow) {
        if (!totals_) {
            totals_ = new Tformtotalanalisis(context_.bd, context_.listing.toolkit(), mainWindow);
            totals_->setAttribute(Qt::WA_DeleteOnClose);
        }
        forms::bringUp(*totals_, true);
    }

private:
    const forms::MenuContext context_;
    QPointer<Tformdetalleanalisis> detail_;
    QPointer<Tformresumenanalisis> summary_;
    QPointer<Tformtotalanalisis> totals_;
};

} // namespace

void installAnalysisSummaryMenuActions(forms::MenuActions& actions,
                                       const forms::MenuContext& context) {
    auto windows = std::make_shared<AnalysisWindows>(context);
    actions.set(MenuCommand::AnalysisDetail,
                [windows](QWidget* main) { windows->showDetail(main); });
    actions.set(MenuCommand::SupplierPayments,
                [windows](QWidget* main) { windows->showDetail(main); });
    actions.set(MenuCommand::AnalysisSummary,
                [windows](QWidget* main) { windows->showSummary(main); });
    actions.set(MenuCommand::AnalysisTotals,
                [windows](QWidget* main) { windows->showTotals(main); });
}

} // namespace tesela::ledgers

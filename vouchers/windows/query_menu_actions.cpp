/*
 * Opens the documents window from either of two query commands, each at its own page. Both actions
 * share one QueryWindows object, so the second command turns the page of a window that is already
 * open instead of making another.
 */
#include "common/core/user_error.h"
#include "common/widgets/listing_services.h"
#include "forms/menu_actions.h"
#include "vouchers/auxiliary_analysis.h"
#include "vouchers/windows/menu_actions.h"
#include "vouchers/windows/tformdocumentos.h"

#include <QPointer>
#include <memory>

namespace tesela::vouchers {

namespace {

// One documents window at a time, kept until it is closed; the report mode outlives it.
class QueryWindows {
public:
    explicit QueryWindows(const forms::MenuContext& context) : context_(context) {}

    void show(QWidget* mainWindow, Tformdocumentos::Page page) {
        // Tested on every use, even when the window is already open.
        if (!hasAnalysisLines(context_.bd))
            common::raiseUserError(" Sin Movimientos de Análisis");
        // The window deletes itself on closing and QPointer then turns null, so the next use
        // builds a new one. The report modes belong to this object and carry over to it.
        if (!documents_) {
            documents_ = new Tformdocumentos(context_.bd, context_.parameters,
                                             context_.listing.toolkit(), modes_, mainWindow);
            documents_->setAttribute(Qt::WA_DeleteOnClose);
        }
        documents_->openPage(page);
        forms::bringUp(*documents_, true);
    }

    Tformdocumentos* window() const { return documents_; }

private:
    const forms::MenuContext context_;
    ReportModeMemory modes_;
    QPointer<Tformdocumentos> documents_;
};

} // namespace

void installQueryMenuActions(forms::MenuActions& actions, const forms::MenuContext& context) {
    // The two actions hold the only lasting references, so the object lives as long as either of
    // them.
    auto windows = std::make_shared<QueryWindows>(context);
    actions.set(common::MenuCommand::AccountThenAuxiliary,
                [windows](QWidget* main) { windows->show(main, Tformdocumentos::kAccountPage); });
    actions.set(common::MenuCommand::AuxiliaryThenAccount,
                [windows](QWidget* main) { windows->show(main, Tformdocumentos::kAuxiliaryPage); });
}

} // namespace tesela::vouchers

/*
 * Carries out the paper question, the return to blank paper and the loading of the previous year's
 * columns for the ledger windows.
 */
#include "ledgers/windows/ledger_window_support.h"

#include "common/printing/line_printer.h"
#include "common/widgets/paper_question.h"
#include "ledgers/two_year_figures.h"
#include "ledgers/year_tables.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"

#include <QTimer>

namespace tesela::ledgers {

void askPaperMode(common::LinePrinter& printer, QWidget* window) {
    common::askPaperMode(printer, window);
}

PaperModeRestorer::~PaperModeRestorer() {
    printer_.setPaperMode(common::PaperMode::Blank);
}

bool readPreviousChartOrClose(QWidget* window, store::TBD& bd, int year,
                              PreviousYearColumns& previous, bool& refused) {
    if (refused)
        return false;
    if (!chartExists(bd.session(), year - 1)) {
        // Set before the box opens, because its event loop can bring the caller back here and
        // would otherwise raise a second box.
        refused = true;
        ui::showError(window, qs(previousChartMissingMessage(year)));
        // The close waits for the event loop, so the window is not closed while its own code is
        // still running; if the window is destroyed first, the timer does nothing.
        QTimer::singleShot(0, window, &QWidget::close);
        return false;
    }
    previous = previousYearColumns(readChartTotals(bd.session(), year - 1));
    return true;
}

} // namespace tesela::ledgers

/*
 * Asks the paper question and stores the answer on the printer at once, so a No replaces an
 * earlier Blank.
 */
#include "common/widgets/paper_question.h"

#include "common/printing/line_printer.h"
#include "platform/ui/message_boxes.h"

namespace tesela::common {

void askPaperMode(LinePrinter& printer, QWidget* parent) {
    const bool blank = ui::askYesNo(parent, QString::fromUtf8(kPaperQuestion));
    printer.setPaperMode(blank ? PaperMode::Blank : PaperMode::Foliated);
}

} // namespace tesela::common

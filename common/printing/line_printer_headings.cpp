// Page headings: the company block of the paper modes, the short heading after a page break,
// the title lines and the column headings.
#include "common/core/date_text.h"
#include "common/printing/line_printer.h"

namespace tesela::common {

namespace {

// Lines of the company block printed on foliated sheets; books printed on those sheets start
// below it.
constexpr int kFoliatedSheetBlockLines = 7;

} // namespace

// Labels start four column units inside the right margin and values two. With width 816, margin 40
// and unit 35 they sit at x 636 and 706.
int LinePrinter::rightLabelX() const {
    return geometry_.width - rightMargin_ - 4 * geometry_.columnUnit;
}

int LinePrinter::rightValueX() const {
    return geometry_.width - rightMargin_ - 2 * geometry_.columnUnit;
}

void LinePrinter::companyRow(std::string_view label, std::string_view value, int valueX) {
    textAt(leftMargin_, y_, label);
    textAt(valueX, y_, value);
}

// Reads the clock once, so the date and time on the page come from one stamp. Both halves of a row
// are drawn at y_, so nextLine must come after the right half.
void LinePrinter::pageHeading() {
    const PrintStamp stamp = clock_();
    if (paperMode_ == PaperMode::Foliated) {
        // The pre-numbered sheet already carries the company block.
        nextLine(kFoliatedSheetBlockLines * settings_.lineHeight);
    } else {
        const bool withPage = paperMode_ == PaperMode::Blank;
        // Measured in the current font, so the values share one left edge whatever font is set.
        const int valueX = leftMargin_ + static_cast<int>(textWidth("Dirección "));
        companyRow("Nombre ", ":" + company_.name, valueX);
        if (withPage) {
            textAt(rightLabelX(), y_, "Página  :");
            textAt(rightValueX(), y_, std::to_string(pages_));
        }
        nextLine();
        companyRow("R.U.T. ", ": " + company_.rut, valueX);
        if (withPage) {
            textAt(rightLabelX(), y_, "Fecha   :");
            textAt(rightValueX(), y_, dateToText(stamp.date));
        }
        nextLine();
        companyRow("Giro ", ": " + company_.activity, valueX);
        if (withPage && settings_.printTime) {
            textAt(rightLabelX(), y_, "Hora    :");
            textAt(rightValueX(), y_, stamp.time.toText());
        }
        nextLine();
        companyRow("Dirección ", ": " + company_.address, valueX);
        nextLine();
        companyRow("Comuna ", ": " + company_.district, valueX);
        nextLine();
        // Five rows are printed above and these two make seven, the number of lines Foliated mode
        // skips. Change kFoliatedSheetBlockLines together with the rows, or books no longer start
        // just below the block.
        if (paperMode_ == PaperMode::FoliatedSheets) {
            companyRow("R.Legal", ": " + company_.legalRepresentative, valueX);
            nextLine();
            companyRow("Rut", ": " + company_.legalRepresentativeRut, valueX);
            nextLine();
        }
    }
    if (paperMode_ != PaperMode::FoliatedSheets) {
        titleLines();
    }
}

// Prints the date and time whatever settings_.printTime says, unlike pageHeading.
void LinePrinter::shortHeading() {
    const PrintStamp stamp = clock_();
    boldOn();
    textAt(leftMargin_, y_, company_.name);
    boldOff();
    textAt(rightLabelX(), y_, "Página :" + std::to_string(pages_));
    nextLine();
    textAt(rightLabelX(), y_, "Fecha  :" + dateToText(stamp.date) + " " + stamp.time.toText());
    nextLine();
    titleLines();
}

void LinePrinter::titleLines() {
    const int size = fontSize();
    boldOn();
    // The size must change before centred measures the title, or its left edge would be computed
    // for smaller letters. A 10-point listing gets an 11-point title; subtitles go back to 10
    // points but stay bold.
    setFontSize(size + 1);
    centred(title_);
    setFontSize(size);
    nextLine();
    if (!subtitle1_.empty() || !subtitle2_.empty()) {
        halfLine();
        for (const std::string* subtitle : {&subtitle1_, &subtitle2_}) {
            if (!subtitle->empty()) {
                centred(*subtitle);
                nextLine();
            }
        }
    }
    boldOff();
}

// Bold goes on before the titles are placed because rightInColumn measures with the current font.
// Right-aligned titles get the same inset as the amounts under them.
void LinePrinter::columnHeadings() {
    thickRule();
    boldOn();
    halfLine();
    for (int i = 1; i <= columnCount_; ++i) {
        const ListingColumn& c = column(i);
        if (c.alignment == ColumnAlignment::Right) {
            rightInColumn(i, c.title);
        } else {
            textAt(c.x, y_, c.title);
        }
    }
    nextLine();
    thickRule();
    boldOff();
}

} // namespace tesela::common

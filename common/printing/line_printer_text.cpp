// Placing text and rules: every coordinate goes through the digit-wise rounding to whole
// units, as printing positions always have.
#include "common/printing/line_printer.h"
#include "common/printing/listing_numbers.h"
#include "common/printing/text_fit.h"

namespace tesela::common {

namespace {

// Callers do their arithmetic in double and the result is rounded just once, here at the draw
// call, so the half unit from a centring division is not lost early.
double whole(double value) {
    return wholeUnits(value);
}

} // namespace

// Measures with font_ as it stands now, bold included, so the font must be set before text is
// centred, right-aligned or cut.
double LinePrinter::textWidth(std::string_view text) const {
    return engine_.metrics().textWidth(font_, text);
}

void LinePrinter::textAt(double x, double y, std::string_view text) {
    canvas().textOut(whole(x), whole(y), text);
}

// Centres on the full page width, not between the working margins: W 2000 and text 300 wide give x
// = 850.
void LinePrinter::centred(std::string_view text) {
    textAt((geometry_.width - textWidth(text)) / 2, y_, text);
}

int LinePrinter::spanStart(int first) const {
    return column(first).x;
}

// Runs from the start of the first column to the end of the last: starts 100 and 150 with widths
// 50 and 80 give 150 + 80 - 100 = 130.
int LinePrinter::spanWidth(int first, int last) const {
    const ListingColumn& end = column(last);
    return end.x + end.width - column(first).x;
}

// Text wider than the span is not cut; the difference turns negative and it overhangs both sides
// equally.
void LinePrinter::centredInColumns(int first, int last, std::string_view text) {
    textAt(spanStart(first) + (spanWidth(first, last) - textWidth(text)) / 2, y_, text);
}

void LinePrinter::leftInColumn(int i, std::string_view text) {
    textAt(column(i).x, y_, text);
}

// Start 100, width 80 and text 30 wide give x = 145, so the text ends 5 units short of the
// column's edge. Longer text runs out to the left.
void LinePrinter::rightInColumn(int i, std::string_view text) {
    const ListingColumn& c = column(i);
    textAt(c.x + c.width - textWidth(text) - 5, y_, text);
}

void LinePrinter::amountInColumn(int i, double amount) {
    rightInColumn(i, listingAmountText(amount));
}

void LinePrinter::rightEndingAt(double x, std::string_view text) {
    textAt(x - textWidth(text), y_, text);
}

std::string LinePrinter::fitToColumn(int i, std::string_view text) const {
    return fitToColumns(i, i, text);
}

std::string LinePrinter::fitToColumns(int first, int last, std::string_view text) const {
    return fitToWidth(text, spanWidth(first, last),
                      [this](std::string_view piece) { return textWidth(piece); });
}

void LinePrinter::fittedInColumn(int i, std::string_view text) {
    fittedInColumns(i, i, text);
}

// The length is in bytes but falls at the end of a UTF-8 character, so the cut never splits one.
// Column alignment is ignored: the text starts at the left.
void LinePrinter::fittedInColumns(int first, int last, std::string_view text) {
    const std::size_t length = fittedLength(
        text, spanWidth(first, last), [this](std::string_view piece) { return textWidth(piece); });
    textAt(column(first).x, y_, text.substr(0, length));
}

std::size_t LinePrinter::breakPosition(std::string_view text, double x1, double x2) const {
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function.
    return common::breakPosition(text, x2 - x1,
                                 [this](std::string_view piece) { return textWidth(piece); });
}

void LinePrinter::line(double x1, double y1, double x2, double y2) {
    canvas().line({whole(x1), whole(y1)}, {whole(x2), whole(y2)});
}

void LinePrinter::verticalLine(double x, double y1, double y2) {
    setPenWidth(1);
    line(x, y1, x, y2);
}

void LinePrinter::thickRule() {
    const int previous = penWidth_;
    setPenWidth(2);
    line(leftMargin_, y_, geometry_.width - rightMargin_, y_);
    // Put back because horizontalSegment draws with whatever width is current.
    setPenWidth(previous);
}

void LinePrinter::thinGrayRule() {
    setPenWidth(1);
    canvas().setPenColor(report::PenColor::Gray);
    line(leftMargin_, y_, geometry_.width - rightMargin_, y_);
    // The colour is not remembered in a member, so later rules would stay gray without this.
    canvas().setPenColor(report::PenColor::Black);
}

void LinePrinter::horizontalSegment(double x1, double x2, double y) {
    line(x1, y, x2, y);
}

void LinePrinter::setPenWidth(int width) {
    penWidth_ = width;
    canvas().setPenWidth(width);
}

// font_ is updated even with no document open, which keeps textWidth in step; the canvas is told
// only while one is.
void LinePrinter::setFont(std::string name, int size) {
    font_.family = std::move(name);
    font_.pointSize = size;
    if (documentOpen_) {
        canvas().setFont(font_.family, font_.pointSize);
    }
}

void LinePrinter::setFontSize(int size) {
    setFont(font_.family, size);
}

void LinePrinter::boldOn() {
    font_.bold = true;
    if (documentOpen_) {
        canvas().setBold(true);
    }
}

void LinePrinter::boldOff() {
    font_.bold = false;
    if (documentOpen_) {
        canvas().setBold(false);
    }
}

} // namespace tesela::common

/*
 * Places the texts of a cheque on a printer page, adding the sheet offset, the cheque's corner and
 * the item's own position. The single cheque and the test sheet both open a document and a page,
 * go through drawCheque, and then close the document. Text widths decide where the amount in words
 * breaks and how long the strike lines are, so the font has to be set before either is worked out.
 */
#include "payments/cheque_print.h"

#include "common/core/amount_words.h"
#include "common/core/month.h"
#include "common/core/protected_amount.h"
#include "common/printing/line_printer.h"

#include <fmt/format.h>

namespace tesela::payments {

namespace {

using common::LinePrinter;
using store::ChequeLayout;
using store::ChequePosition;

// Joined to the words before they are split, so the stars take up room and may move to the second
// line.
constexpr const char* kStars = " ******************* ";

// Keeps references to the printer and both layouts, so it must not outlive them.
class ChequeDrawing {
public:
    // The first cheque has offset 0; with a distance of 70, the third starts at 140.
    ChequeDrawing(LinePrinter& printer, const ChequeLayout& held, const ChequeLayout& shown, int k)
        : printer_(printer), held_(held), shown_(shown),
          row_(static_cast<double>(k - 1) * held.distance) {}

    void at(const ChequePosition& item, std::string_view text) {
        printer_.textAt(shown_.corner.column + item.column, row_ + shown_.corner.row + item.row,
                        text);
    }
    // Moving the corner or the amount in `shown` leaves the figure where it was until `held`
    // changes as well.
    void figure(std::string_view text) {
        printer_.textAt(held_.corner.column + held_.amount.column,
                        row_ + held_.corner.row + held_.amount.row, text);
    }
    // The words are only measured, not printed: they give the length of a line over text expected
    // on the form.
    void strike(const ChequePosition& item, std::string_view words) {
        const double x = shown_.corner.column + item.column;
        const double y = row_ + shown_.corner.row + item.row;
        printer_.setPenWidth(1);
        printer_.horizontalSegment(x, x + printer_.textWidth(words), y);
    }

private:
    LinePrinter& printer_;
    const ChequeLayout& held_;
    const ChequeLayout& shown_;
    double row_;
};

} // namespace

// With 10 units per character and a room of 75, "CIEN MIL PESOS" fits up to "CIEN MI" (70), and
// cutting at the last blank gives "CIEN " and "MIL PESOS". The blank must fit too: in a room of 85
// "MIL" fits whole, yet still moves down.
ChequeWords splitChequeWords(const LinePrinter& printer, const std::string& words,
                             double maxWidth) {
    // The longest prefix narrower than the room, cut back to its last blank.
    std::size_t fits = 0;
    while (fits < words.size()) {
        std::size_t next = fits + 1;
        while (next < words.size() && (static_cast<unsigned char>(words[next]) & 0xC0) == 0x80)
            ++next; // whole UTF-8 characters only
        // A prefix exactly as wide as the room does not fit.
        if (printer.textWidth(std::string_view(words).substr(0, next)) >= maxWidth)
            break;
        fits = next;
    }
    if (fits == words.size())
        return {words, {}};
    // Searches back from the last byte that fits; the test for 0 keeps the unsigned subtraction
    // from wrapping round.
    const std::size_t blank = words.rfind(' ', fits == 0 ? 0 : fits - 1);
    if (blank == std::string::npos || fits == 0)
        return {{}, words};
    return {words.substr(0, blank + 1), words.substr(blank + 1)};
}

void drawCheque(LinePrinter& printer, const ChequeLayout& held, const ChequeLayout& shown, int k,
                const Cheque& cheque) {
    printer.setFont(held.fontName, held.fontSize);
    ChequeDrawing drawing(printer, held, shown, k);
    drawing.figure(common::protectedAmount(cheque.amount));
    drawing.at(shown.city, cheque.city);
    drawing.at(shown.day, fmt::format("{:02}", cheque.date.day));
    drawing.at(shown.month, common::monthName(cheque.date.month));
    drawing.at(shown.year, fmt::format("{:04}", cheque.date.year));
    drawing.at(shown.payee, cheque.payee);
    const std::string words = common::amountInWords(cheque.amount) + kStars;
    // The room runs from the start of the words to the year's column, 500 for columns 100 and 600.
    // The corner shifts both alike, so it is left out.
    const ChequeWords split =
        splitChequeWords(printer, words, shown.year.column - shown.amountInWords.column);
    if (!split.first.empty())
        drawing.at(shown.amountInWords, split.first);
    if (!split.second.empty())
        drawing.at(shown.amountInWords2, split.second);
    if (cheque.strikeOrder)
        drawing.strike(shown.toTheOrderOf, "la orden de");
    if (cheque.strikeBearer)
        drawing.strike(shown.toBearer, "O al portador");
}

void printOneCheque(LinePrinter& printer, const ChequeLayout& layout, const Cheque& cheque) {
    common::ListingGuard guard(printer);
    printer.beginListing("Cheque");
    printer.openDocument();
    printer.newPage();
    drawCheque(printer, layout, layout, 1, cheque);
    printer.closeDocument();
}

// Both strikes are on so that the test sheet shows where each line falls.
Cheque sampleCheque() {
    Cheque cheque;
    cheque.city = "Santiago";
    cheque.amount = 11520;
    cheque.payee = "Juan Pérez González";
    cheque.date = db::Date{1999, 8, 10};
    cheque.strikeOrder = true;
    cheque.strikeBearer = true;
    return cheque;
}

void printChequeTestSheet(LinePrinter& printer, const ChequeLayout& held,
                          const ChequeLayout& shown) {
    common::ListingGuard guard(printer);
    printer.beginListing("Hoja de Prueba Cheques");
    printer.openDocument();
    printer.newPage();
    printer.setY(0);
    std::vector<int> marks = {10, 50};
    for (int x = 100; x <= 1000; x += 50)
        marks.push_back(x);
    marks.push_back(1010);
    for (int x = 1050; x <= 1500; x += 50)
        marks.push_back(x);
    for (int x : marks)
        printer.textAt(x, "T " + std::to_string(x));
    // Back to the top, as the marks down the page start from there.
    printer.setY(0);
    for (int line = 0; line < 100; ++line) {
        // The label is the height read before moving on, so each mark names its own position.
        printer.textAt(10, "T " + std::to_string(printer.y()));
        printer.nextLine();
    }
    // The cheques are drawn over the marks, and a count of 0 leaves the marks alone on the page.
    for (int k = 1; k <= held.count; ++k)
        drawCheque(printer, held, shown, k, sampleCheque());
    printer.closeDocument();
}

} // namespace tesela::payments

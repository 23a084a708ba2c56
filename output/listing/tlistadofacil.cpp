/*
 * Lays out a tabular listing line by line on the shared line printer, taking the vertical position
 * from one counter, position_. A caller resets, sets titles and columns, then alternates
 * nextLine() with text() and number() for the cells, and closes with end(). nextLine() opens the
 * job on its first call and starts a page, with header and column titles, once position_ has
 * reached usableLines_. kNoPage lies far above that limit, so the first row goes through the same
 * page break as a full page.
 */
#include "output/listing/tlistadofacil.h"

#include "common/core/date_text.h"
#include "common/core/number_format.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tesela::output {

namespace {

// Lines of the column titles: the rule half a line down, the titles, the closing rule.
constexpr int kColumnTitleLines = 2;

} // namespace

// usableLines_ is 0 until reset() has measured the page, so reset() must come before the first
// row.
Tlistadofacil::Tlistadofacil(common::LinePrinter& printer)
    : printer_(printer), clock_(common::printStampNow) {}

void Tlistadofacil::reset() {
    // Goes first because it throws while another listing is being drawn, before anything here has
    // changed. The orientation follows, since the page height read below depends on it.
    printer_.beginListing({});
    printer_.setLandscape(landscape_);
    titles_.fill({});
    formats_.fill({});
    firstBodyLine_ = kDefaultFirstBodyLine;
    dateLine_ = true;
    position_ = kNoPage;
    lines_ = 0;
    stopped_ = false;
    // At least 1, so the divisions below are never by zero.
    const double lineHeight = std::max(1, printer_.lineHeight());
    // Page and reserve are rounded to lines separately: with a line height of 10, a page of 604
    // and a reserve of 46 give 60 - 5 = 55 usable lines.
    usableLines_ = static_cast<int>(std::lround(printer_.pageHeight() / lineHeight) -
                                    std::lround(printer_.bottomReserve() / lineHeight));
}

void Tlistadofacil::checkTitle(int line) const {
    if (line < 1 || line > kMaxTitles) {
        throw std::out_of_range("Línea de título fuera de rango: " + std::to_string(line) +
                                " (se admiten de 1 a 3)");
    }
}

void Tlistadofacil::setTitle(int line, std::string text) {
    checkTitle(line);
    if (line == 1) {
        printer_.setTitle(text); // the job and the wait window carry it
    }
    titles_[static_cast<std::size_t>(line - 1)] = std::move(text);
}

const std::string& Tlistadofacil::title(int line) const {
    checkTitle(line);
    return titles_[static_cast<std::size_t>(line - 1)];
}

// This is a minimum: a header that needs more lines pushes the rows further down.
void Tlistadofacil::setFirstBodyLine(int line) {
    firstBodyLine_ = std::max(0, line);
}

void Tlistadofacil::defineColumn(int column, std::string title, double units) {
    printer_.defineColumn(column, units, std::move(title));
    // Redefining a column drops its old format. The printer's range check has to run first,
    // because this index is not checked.
    formats_[static_cast<std::size_t>(column)].clear();
}

void Tlistadofacil::setColumnAlignment(int column, common::ColumnAlignment alignment) {
    printer_.setColumnAlignment(column, alignment);
}

void Tlistadofacil::setColumnFormat(int column, std::string pattern) {
    printer_.column(column); // range check
    formats_[static_cast<std::size_t>(column)] = std::move(pattern);
}

const std::string& Tlistadofacil::columnFormat(int column) const {
    printer_.column(column); // range check
    return formats_[static_cast<std::size_t>(column)];
}

void Tlistadofacil::advance(int lines) {
    position_ += lines;
    // Computed from the top margin each time, so moves made directly on the printer do not add up.
    printer_.setY(printer_.settings().topMargin + position_ * printer_.lineHeight());
}

bool Tlistadofacil::nextLine() {
    if (stopped_) {
        return false;
    }
    if (position_ == kNoPage && !printer_.documentOpen()) {
        printer_.openDocument();
    }
    // With 55 usable lines, position 54 still moves on to 55 and the following call breaks the
    // page. It is a single test, so even a header taller than the page lets one row through per
    // page.
    if (position_ >= usableLines_) {
        startPage();
    }
    ++lines_;
    advance(1);
    common::ListingProgress& progress = printer_.progress();
    progress.step();
    if (!progress.shouldContinue()) {
        // The new line is already counted and positioned, so the notice takes the place of the
        // row.
        printer_.textAt(printer_.column(1).x, common::LinePrinter::kInterrupted);
        printer_.closeDocument();
        position_ = kNoPage;
        stopped_ = true;
        return false;
    }
    return true;
}

void Tlistadofacil::startPage() {
    // Closes the table on the page being left; the first page has none before it. These moves
    // bypass position_, which is set to 0 just below.
    if (position_ != kNoPage && printer_.pageNumber() > 0) {
        printer_.nextLine();
        printer_.thickRule();
    }
    printer_.newPage();
    position_ = 0;
    const bool titled = std::any_of(titles_.begin(), titles_.end(),
                                    [](const std::string& title) { return !title.empty(); });
    if (titled) {
        header();
    }
    const int titlesLine = firstBodyLine_ - 1 - kColumnTitleLines;
    if (position_ < titlesLine) {
        advance(titlesLine - position_);
    }
    columnTitles();
}

// Advances only for what it prints, so an empty title or a date line switched off leaves no gap.
void Tlistadofacil::header() {
    const common::PrintStamp stamp = clock_();
    const int rightX = printer_.pageWidth() - printer_.rightMargin() - 4 * printer_.columnUnit();
    printer_.boldOn();
    printer_.textAt(printer_.leftMargin(), printer_.company().name);
    printer_.boldOff();
    printer_.textAt(rightX, "Página :" + std::to_string(printer_.pageNumber()));
    advance(1);
    if (dateLine_) {
        printer_.textAt(rightX,
                        "Fecha  :" + common::dateToText(stamp.date) + " " + stamp.time.toText());
        advance(1);
    }
    printer_.boldOn();
    for (const std::string& title : titles_) {
        if (!title.empty()) {
            printer_.centred(title);
            advance(1);
        }
    }
    printer_.boldOff();
}

void Tlistadofacil::columnTitles() {
    const int top = printer_.y();
    // Only the rule is shifted by half a line; the next advance() returns to whole lines.
    printer_.setY(top + printer_.lineHeight() / 2);
    printer_.thickRule();
    advance(1);
    printer_.boldOn();
    for (int i = 1; i <= printer_.columnCount(); ++i) {
        const common::ListingColumn& column = printer_.column(i);
        if (column.alignment == common::ColumnAlignment::Right) {
            printer_.rightInColumn(i, column.title);
        } else {
            printer_.leftInColumn(i, column.title);
        }
    }
    printer_.boldOff();
    advance(kColumnTitleLines - 1);
    printer_.thickRule();
}

void Tlistadofacil::text(int column, std::string_view value) {
    const std::string fitted = printer_.fitToColumn(column, value);
    if (fitted.empty()) {
        return;
    }
    if (printer_.column(column).alignment == common::ColumnAlignment::Right) {
        printer_.rightInColumn(column, fitted);
    } else {
        printer_.leftInColumn(column, fitted);
    }
}

// Goes to the right whatever the column's alignment, and without the fitToColumn() step that
// text() applies.
void Tlistadofacil::number(int column, double value) {
    const std::string& pattern = columnFormat(column);
    const std::string shown =
        common::formatNumber(value, pattern.empty() ? common::kListingFormat : pattern);
    if (!shown.empty()) {
        printer_.rightInColumn(column, shown);
    }
}

// After a stop the document is already closed, so no closing lines are added. lines_ and stopped_
// keep their values until the next reset().
void Tlistadofacil::end() {
    if (printer_.documentOpen()) {
        printer_.nextLine();
        if (printer_.recordCountLine()) {
            printer_.nextLine();
            printer_.textAt(printer_.column(1).x, "Número de Registros " + std::to_string(lines_));
        }
        printer_.closeDocument();
    }
    printer_.endListing(); // counters back; the document is closed, so it prints nothing
    position_ = kNoPage;
}

} // namespace tesela::output

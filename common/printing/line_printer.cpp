// The listing's state: settings, columns, document, pages, lines and records.
#include "common/printing/line_printer.h"

#include "platform/report/report_error.h"

#include <stdexcept>
#include <utility>

namespace tesela::common {

LinePrinter::LinePrinter(report::ReportPrinter& engine, ListingProgress& progress,
                         PrinterSettings settings)
    : engine_(engine), progress_(progress), settings_(std::move(settings)), clock_(printStampNow) {
    takeSettings();
}

void LinePrinter::setSettings(const PrinterSettings& settings) {
    settings_ = settings;
    // A document being drawn keeps its measures; the next listing takes the new ones.
    if (!documentOpen_) {
        takeSettings();
    }
}

// Replaces any working margins and listing font set before. The left margin has to be in place
// before the column starts are recomputed; widths already defined stay as they are and the columns
// only shift.
void LinePrinter::takeSettings() {
    leftMargin_ = settings_.leftMargin;
    rightMargin_ = settings_.rightMargin;
    listingFontName_ = settings_.fontName;
    listingFontSize_ = settings_.fontSize;
    font_ = report::FontStyle{listingFontName_, static_cast<double>(listingFontSize_), false};
    applyGeometry();
    recomputeColumnStarts();
}

void LinePrinter::applyGeometry() {
    geometry_ = pageGeometry(settings_, landscape_ ? report::Orientation::Landscape
                                                   : report::Orientation::Portrait);
}

void LinePrinter::beginListing(std::string title) {
    if (documentOpen_) {
        throw report::ReportError("Se está generando el listado \"" + title_ +
                                  "\". Espere a que termine o deténgalo antes de iniciar otro.");
    }
    // Orientation and columns are cleared before takeSettings, which derives the page measures
    // from the one and the column starts from the other.
    landscape_ = false;
    columns_.fill(ListingColumn{});
    columnCount_ = 0;
    takeSettings();
    pages_ = 0;
    records_ = 0;
    title_ = std::move(title);
    subtitle1_.clear();
    subtitle2_.clear();
    // 99999 lies past the page limit that nextRecord tests, so the first record starts a page.
    y_ = kNoDocument;
    pageNumbering_ = false;
    recordCountLine_ = false;
}

void LinePrinter::setSubtitles(std::string first, std::string second) {
    subtitle1_ = std::move(first);
    subtitle2_ = std::move(second);
}

void LinePrinter::setLandscape(bool landscape) {
    landscape_ = landscape;
    applyGeometry();
}

// Only stored here: openDocument and newPage apply it, so a page already begun keeps its font.
// Call it after beginListing, which puts the settings' font back.
void LinePrinter::setListingFont(std::string name, int size) {
    listingFontName_ = std::move(name);
    listingFontSize_ = size;
}

void LinePrinter::setWorkingMargins(int left, int right) {
    leftMargin_ = left;
    rightMargin_ = right;
    recomputeColumnStarts();
}

void LinePrinter::checkColumn(int i) const {
    if (i < 1 || i > kMaxColumns) {
        throw std::out_of_range("Columna de listado fuera de rango: " + std::to_string(i) +
                                " (se admiten de 1 a " + std::to_string(kMaxColumns) + ")");
    }
}

void LinePrinter::defineColumn(int i, double units, std::string title) {
    checkColumn(i);
    ListingColumn& column = columns_[static_cast<std::size_t>(i)];
    // Cut to whole units: a unit of 90 times 1.25 is 112.5 and gives 112. The width stays fixed
    // afterwards, so set the orientation before defining columns.
    column.width = static_cast<int>(geometry_.columnUnit * units);
    column.title = std::move(title);
    column.alignment = ColumnAlignment::Left;
    column.sum = 0;
    // The highest index defined, not a tally: columns 1 and 5 alone give 5.
    if (i > columnCount_) {
        columnCount_ = i;
    }
    recomputeColumnStarts();
}

void LinePrinter::setColumnAlignment(int i, ColumnAlignment alignment) {
    checkColumn(i);
    columns_[static_cast<std::size_t>(i)].alignment = alignment;
}

const ListingColumn& LinePrinter::column(int i) const {
    checkColumn(i);
    return columns_[static_cast<std::size_t>(i)];
}

ListingColumn& LinePrinter::column(int i) {
    checkColumn(i);
    return columns_[static_cast<std::size_t>(i)];
}

// Each column starts where the previous one ends: margin 100 and widths 200 and 300 give starts
// 100, 300 and 600. Redoing all of them lets columns be defined in any order.
void LinePrinter::recomputeColumnStarts() {
    int x = leftMargin_;
    for (int i = 1; i <= kMaxColumns; ++i) {
        columns_[static_cast<std::size_t>(i)].x = x;
        x += columns_[static_cast<std::size_t>(i)].width;
    }
}

report::Canvas& LinePrinter::canvas() const {
    if (!documentOpen_) {
        throw report::ReportError("No hay un documento abierto para imprimir \"" + title_ + "\".");
    }
    return engine_.canvas();
}

void LinePrinter::openDocument() {
    if (documentOpen_) {
        return;
    }
    const report::FontStyle pageFont{listingFontName_, static_cast<double>(listingFontSize_),
                                     false};
    engine_.beginDocument(
        report::JobSetup{title_, settings_.printerIndex,
                         report::PageSize{static_cast<double>(settings_.pageWidth),
                                          static_cast<double>(settings_.pageHeight)},
                         pageFont});
    // Set only once the engine has accepted the job; if beginDocument throws, no document counts
    // as open and another listing can begin.
    documentOpen_ = true;
    font_ = pageFont;
    penWidth_ = 1;
    progress_.begin(title_);
}

void LinePrinter::closeDocument() {
    if (!documentOpen_) {
        return;
    }
    // Cleared before the engine is called, so if endDocument throws, ListingGuard finds nothing
    // left to abandon and the next listing is not blocked.
    documentOpen_ = false;
    y_ = kNoDocument;
    try {
        engine_.endDocument();
    } catch (...) {
        progress_.end();
        throw;
    }
    progress_.end();
}

void LinePrinter::abandonDocument() {
    if (!documentOpen_) {
        return;
    }
    documentOpen_ = false;
    y_ = kNoDocument;
    engine_.abandonDocument();
    progress_.end();
}

void LinePrinter::newPage() {
    // Fetched first because it throws without a document, before the page counter or y has
    // changed.
    report::Canvas& page = canvas();
    ++pages_;
    y_ = settings_.topMargin;
    applyGeometry();
    page.newPage(landscape_ ? report::Orientation::Landscape : report::Orientation::Portrait);
    // Font, bold and pen changes made on the previous page do not carry over.
    font_ = report::FontStyle{listingFontName_, static_cast<double>(listingFontSize_), false};
    page.setFont(font_.family, font_.pointSize);
    page.setBold(false);
    penWidth_ = 1;
}

int LinePrinter::nextLine(int dy) {
    y_ += dy != 0 ? dy : settings_.lineHeight;
    return y_;
}

int LinePrinter::halfLine(int dy) {
    y_ += dy != 0 ? dy : settings_.lineHeight / 2;
    return y_;
}

bool LinePrinter::nextRecord() {
    if (!documentOpen_) {
        openDocument();
    }
    // Tested before the line feed: with height 2800 and reserve 200, y 2600 stays on the page and
    // the record may then print one feed into the reserve.
    if (y_ > geometry_.height - geometry_.bottomReserve) {
        newPage();
        shortHeading();
        columnHeadings();
    }
    ++records_;
    nextLine();
    progress_.step();
    // The record is already counted when the stop is seen. On false the caller must leave its
    // loop, since another call would open a new document.
    if (!progress_.shouldContinue()) {
        textAt(column(1).x, y_, kInterrupted);
        closeDocument();
        return false;
    }
    return true;
}

void LinePrinter::endListing() {
    if (documentOpen_) {
        nextLine();
        if (recordCountLine_) {
            nextLine();
            textAt(column(1).x, y_, "Número de Registros " + std::to_string(records_));
        }
        closeDocument();
    }
    // Also runs when a stop has closed the document already. Read recordCount() before endListing,
    // as it returns to 0 here.
    y_ = kNoDocument;
    pages_ = 0;
    records_ = 0;
}

} // namespace tesela::common

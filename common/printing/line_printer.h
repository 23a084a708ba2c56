#pragma once
// The line-printer toolkit every plain listing draws with: page measures from the printer
// settings, up to 100 columns in column units, a current line that moves down the page, page
// headings for the three paper modes, automatic page breaks with a record counter and the
// user's stop, and text placed left, right, centred or cut to a column. Everything is drawn
// on the report engine's canvas in page units, each coordinate rounded to whole units.
//
// One instance serves the program: a listing must end before another begins.

#include "common/config/printer_settings.h"
#include "common/core/paper_mode.h"
#include "common/printing/company_heading.h"
#include "common/printing/listing_column.h"
#include "common/printing/listing_progress.h"
#include "common/printing/page_geometry.h"
#include "common/printing/print_stamp.h"
#include "platform/report/report_printer.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tesela::common {

class LinePrinter {
public:
    static constexpr int kMaxColumns = 100;
    // The value of y while no document is open.
    static constexpr int kNoDocument = 99999;
    static constexpr std::string_view kInterrupted = "** LISTADO INTERRUMPIDO POR EL USUARIO **";

    LinePrinter(report::ReportPrinter& engine, ListingProgress& progress, PrinterSettings settings);

    // --- Settings and program-wide state
    // New printer settings take effect at once for the page measures (U, R, reserve).
    void setSettings(const PrinterSettings& settings);
    const PrinterSettings& settings() const { return settings_; }
    void setCompany(CompanyHeading company) { company_ = std::move(company); }
    const CompanyHeading& company() const { return company_; }
    void setPaperMode(PaperMode mode) { paperMode_ = mode; }
    PaperMode paperMode() const { return paperMode_; }
    void setClock(PrintClock clock) { clock_ = std::move(clock); }
    report::ReportPrinter& engine() const { return engine_; }
    ListingProgress& progress() const { return progress_; }

    // --- Listing
    // Starts a listing: working margins from the settings, portrait measures, the settings'
    // font, counters 0, the title, no subtitles, no columns, no document (y = 99999), and
    // the listing builder's options off. Throws ReportError while a document is open.
    void beginListing(std::string title);
    void setTitle(std::string title) { title_ = std::move(title); }
    void setSubtitles(std::string first, std::string second = {});
    const std::string& title() const { return title_; }
    const std::string& subtitle(int which) const { return which == 2 ? subtitle2_ : subtitle1_; }

    // Landscape pages: W and H swapped, U and R from 27.9 and 20.5; takes effect at once (so
    // columns defined afterwards use the landscape unit) and at every new page.
    void setLandscape(bool landscape);
    bool landscape() const { return landscape_; }
    // Listing builder options, off at the start of every listing.
    void setPageNumbering(bool on) { pageNumbering_ = on; }
    bool pageNumbering() const { return pageNumbering_; }
    void setRecordCountLine(bool on) { recordCountLine_ = on; }
    bool recordCountLine() const { return recordCountLine_; }
    // A font other than the settings' for the pages of this listing only.
    void setListingFont(std::string name, int size);

    // Column i (1..100), width in column units; its sum and alignment are cleared and the
    // column starts recomputed. Throws std::out_of_range for any other i.
    void defineColumn(int i, double units, std::string title = {});
    void setColumnAlignment(int i, ColumnAlignment alignment);
    const ListingColumn& column(int i) const;
    ListingColumn& column(int i);
    int columnCount() const { return columnCount_; }

    // --- Document and pages
    // Begins the job on the configured printer and shows the wait window with the title.
    void openDocument();
    bool documentOpen() const { return documentOpen_; }
    // Ends the job (the preview shows it) and hides the wait window; y = 99999.
    void closeDocument();
    // Drops the job after a failure: nothing is shown and the wait window is hidden.
    void abandonDocument();
    // Page counter + 1, y at the top margin, the listing font, portrait or landscape.
    void newPage();
    // y += dy, or the line feed L when dy is 0; returns the new y.
    int nextLine(int dy = 0);
    // y += dy, or half the line feed when dy is 0; returns the new y.
    int halfLine(int dy = 0);
    void pageHeading();
    void shortHeading();
    void columnHeadings();
    // Before each record: opens the document and breaks pages as needed, counts the record,
    // moves one line and advances the wait window. False when the user stopped the listing:
    // the interruption line is printed and the document closed.
    bool nextRecord();
    // Closes a listing: when a document is open, one more line, the record count line when
    // asked for, and the document closed. A listing without records prints nothing.
    void endListing();

    // --- Measures and position
    int y() const { return y_; }
    void setY(int y) { y_ = y; }
    int pageNumber() const { return pages_; }
    int recordCount() const { return records_; }
    const PageGeometry& geometry() const { return geometry_; }
    int pageWidth() const { return geometry_.width; }       // W
    int pageHeight() const { return geometry_.height; }     // H
    int columnUnit() const { return geometry_.columnUnit; } // U
    int rowUnit() const { return geometry_.rowUnit; }       // R
    int bottomReserve() const { return geometry_.bottomReserve; }
    int lineHeight() const { return settings_.lineHeight; } // L
    int leftMargin() const { return leftMargin_; }          // working margins
    int rightMargin() const { return rightMargin_; }
    void setWorkingMargins(int left, int right);

    // --- Text
    double textWidth(std::string_view text) const;
    void textAt(double x, double y, std::string_view text);
    void textAt(double x, std::string_view text) { textAt(x, y_, text); }
    void centred(std::string_view text); // on the page, x = (W - width) / 2
    void centredInColumn(int i, std::string_view text) { centredInColumns(i, i, text); }
    void centredInColumns(int first, int last, std::string_view text);
    void leftInColumn(int i, std::string_view text);
    // x = start + width - text width - 5
    void rightInColumn(int i, std::string_view text);
    // An amount in the books' format "#,###,###,###,###" (zero blank), right in the column.
    void amountInColumn(int i, double amount);
    void rightEndingAt(double x, std::string_view text);
    std::string fitToColumn(int i, std::string_view text) const;
    std::string fitToColumns(int first, int last, std::string_view text) const;
    void fittedInColumn(int i, std::string_view text);
    void fittedInColumns(int first, int last, std::string_view text);
    // Where `text` must break to fit between x1 and x2 (see text_fit.h).
    std::size_t breakPosition(std::string_view text, double x1, double x2) const;

    // --- Rules, pen and font
    void verticalLine(double x, double y1, double y2); // pen 1
    void thickRule();                                  // pen 2, across the printable width
    void thinGrayRule();                               // pen 1 gray, then black again
    void horizontalSegment(double x1, double x2, double y);
    void setPenWidth(int width);
    void setFont(std::string name, int size);
    void setFontSize(int size);
    int fontSize() const { return static_cast<int>(font_.pointSize); }
    void boldOn();
    void boldOff();

private:
    void takeSettings();
    void applyGeometry();
    void recomputeColumnStarts();
    void checkColumn(int i) const;
    int spanStart(int first) const;
    int spanWidth(int first, int last) const;
    report::Canvas& canvas() const;
    void titleLines();
    void companyRow(std::string_view label, std::string_view value, int valueX);
    int rightLabelX() const;
    int rightValueX() const;
    void line(double x1, double y1, double x2, double y2);

    report::ReportPrinter& engine_;
    ListingProgress& progress_;
    PrinterSettings settings_;
    CompanyHeading company_;
    PaperMode paperMode_ = PaperMode::Blank;
    PrintClock clock_;

    PageGeometry geometry_;
    bool landscape_ = false;
    bool pageNumbering_ = false;
    bool recordCountLine_ = false;
    int leftMargin_ = 0;
    int rightMargin_ = 0;
    std::string listingFontName_;
    int listingFontSize_ = 9;
    report::FontStyle font_;
    int penWidth_ = 1;

    std::string title_;
    std::string subtitle1_;
    std::string subtitle2_;
    std::array<ListingColumn, kMaxColumns + 1> columns_{}; // index 0 unused
    int columnCount_ = 0;

    bool documentOpen_ = false;
    int y_ = kNoDocument;
    int pages_ = 0;
    int records_ = 0;
};

// Abandons the listing's document if it is still open when the scope ends, so a failure half
// way leaves no wait window and no job that blocks the next listing. Call endListing() (or let
// nextRecord() close on a stop) on the normal path.
class ListingGuard {
public:
    explicit ListingGuard(LinePrinter& printer) : printer_(printer) {}
    ~ListingGuard() { printer_.abandonDocument(); }
    ListingGuard(const ListingGuard&) = delete;
    ListingGuard& operator=(const ListingGuard&) = delete;

private:
    LinePrinter& printer_;
};

} // namespace tesela::common

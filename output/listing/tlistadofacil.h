#pragma once
// Tlistadofacil, the listing builder: tabular listings with up to three title lines, columns
// with their own alignment and number format, automatic page breaks with a short page header
// and the column titles on every page, and the user's stop. It draws through the line-printer
// toolkit, whose column routines place the cells on the current line.
//
// A page is counted in lines from the top margin (line 0). The header takes the first lines
// (company and page, date, titles), the column titles the two lines before the first body line,
// and rows go on until the usable lines of the page are used.
//
// One builder serves the program, as the toolkit does: a listing must end before another begins.

#include "common/printing/line_printer.h"
#include "common/printing/print_stamp.h"

#include <array>
#include <string>
#include <string_view>

namespace tesela::output {

class Tlistadofacil {
public:
    static constexpr int kNoPage = 99999; // position while no page has been started
    static constexpr int kDefaultFirstBodyLine = 6;
    static constexpr int kMaxTitles = 3;
    static constexpr int kMaxColumns = common::LinePrinter::kMaxColumns;

    explicit Tlistadofacil(common::LinePrinter& printer);

    common::LinePrinter& printer() const { return printer_; }
    // Date and time of the header; today and now unless a test fixes them.
    void setClock(common::PrintClock clock) { clock_ = std::move(clock); }

    // Landscape pages for the listings that follow, until switched off again.
    void setLandscape(bool landscape) { landscape_ = landscape; }
    bool landscape() const { return landscape_; }

    // --- 1. Reset: page metrics from the printer settings (in the chosen orientation); no
    // titles, no columns, counters at 0, first body line 6, the date line on, no page started.
    // Throws report::ReportError while another listing is being drawn.
    void reset();

    // --- 2. Titles and first body line
    // Title line 1..3 (std::out_of_range otherwise); the first one is the listing's title.
    void setTitle(int line, std::string text);
    const std::string& title(int line) const;
    void setFirstBodyLine(int line);
    int firstBodyLine() const { return firstBodyLine_; }
    // "Fecha  :" with date and time under the page number; on after every reset.
    void setDateLine(bool on) { dateLine_ = on; }
    bool dateLine() const { return dateLine_; }
    // "Número de Registros " + lines at the end of the listing.
    void setRecordCountLine(bool on) { printer_.setRecordCountLine(on); }

    // --- 3. Columns 1..100 (std::out_of_range otherwise): title and width in column units,
    // left-aligned and without number format until set.
    void defineColumn(int column, std::string title, double units);
    void setColumnAlignment(int column, common::ColumnAlignment alignment);
    // A number pattern such as "#,###,###,###,###"; empty: the column holds text.
    void setColumnFormat(int column, std::string pattern);
    const std::string& columnFormat(int column) const;
    int columnCount() const { return printer_.columnCount(); }

    // --- 4. Rows
    // Moves to the next body line, starting the job on the first call and a new page when
    // this one is full. False once the user has stopped the listing: the interruption line is
    // printed and the job ended, and every later call is false too.
    bool nextLine();
    // Cells of the current line: text by the column's alignment, cut to the column on the
    // left; a number in the column's format (the books' format when it has none), on the right.
    void text(int column, std::string_view value);
    void number(int column, double value);

    // --- 5. End: one more line, the record count line when asked for, and the job handed to
    // the preview. A listing without lines prints nothing.
    void end();

    // --- State
    int position() const { return position_; } // line on the page, or kNoPage
    int lineCount() const { return lines_; }
    int pageCount() const { return printer_.pageNumber(); }
    int usableLines() const { return usableLines_; }
    bool stopped() const { return stopped_; }

private:
    void checkTitle(int line) const;
    void startPage();
    void header();
    void columnTitles();
    void advance(int lines);

    common::LinePrinter& printer_;
    common::PrintClock clock_;
    bool landscape_ = false;
    std::array<std::string, kMaxTitles> titles_{};
    std::array<std::string, kMaxColumns + 1> formats_{}; // index 0 unused
    int firstBodyLine_ = kDefaultFirstBodyLine;
    bool dateLine_ = true;
    int usableLines_ = 0;
    int position_ = kNoPage;
    int lines_ = 0;
    bool stopped_ = false;
};

} // namespace tesela::output

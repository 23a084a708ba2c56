#pragma once
// Where a book made on the command line goes: its printed job to a PDF file, its grid to a
// .csv file. Both are written under a temporary name and renamed, so a failure never leaves
// half a file where the user asked for one.

#include "common/export/string_grid_export.h"
#include "common/printing/line_printer.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace tesela::common {
struct ProgramState;
}

namespace tesela::cli {

// Text: the recorded pages as plain text, one line per drawn item (for comparing prints).
enum class BookFormat { Pdf, Csv, Text, Xlsx };

struct BookTarget {
    BookFormat format = BookFormat::Pdf;
    std::filesystem::path file;
};

// A line printer that records its jobs instead of showing them: the data root's printer
// settings and the open company's heading, as the program's listings have them.
class RecordingPrinter {
public:
    explicit RecordingPrinter(const common::ProgramState& state);
    common::LinePrinter& printer() { return printer_; }
    // The one job printed; data failure when nothing was printed.
    const report::Job& job() const;

private:
    report::JobCollector sink_;
    report::ReportPrinter engine_;
    common::SilentProgress progress_;
    common::LinePrinter printer_;
};

// A book to its target: `print` records it for a PDF or text, `grid` gives its rows for .csv.
struct BookMaker {
    std::function<void(common::LinePrinter& printer)> print;
    std::function<common::StringGrid()> grid;
};
void deliverBook(const common::ProgramState& state, const BookTarget& target,
                 const BookMaker& book);

void writePdf(const report::Job& job, const std::filesystem::path& file);
void writeJobText(const report::Job& job, const std::filesystem::path& file);
// Comma-separated, every cell quoted where it holds a comma, quote or line break; UTF-8.
std::string csvText(const common::StringGrid& grid);
void writeCsv(const common::StringGrid& grid, const std::filesystem::path& file);
// The kind of each column of a book's grid in a workbook: "ftDate" where every cell that is not
// blank reads as a date ("dd/mm/yyyy"), "ftFloat" where every one reads as a Chilean number,
// "ftString" for the rest.
std::vector<std::string> xlsxColumnKinds(const common::StringGrid& grid);
// A workbook of one sheet: dates as dates, figures as numbers, by `xlsxColumnKinds`.
void writeXlsx(const common::StringGrid& grid, const std::filesystem::path& file);

} // namespace tesela::cli

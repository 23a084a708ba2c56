/*
 * Writes a finished book to one file in the chosen format. CSV and workbook output take the rows
 * from the book's `grid` callback, while PDF and text run its `print` callback against a recording
 * printer and then convert the job it collected. The target is touched after the book has been
 * made, so a book that fails on the way leaves an earlier file as it was. Write errors caught here
 * are rethrown as data failures.
 */
#include "cli/book_output.h"

#include "cli/cli_failure.h"
#include "common/config/atomic_file.h"
#include "common/config/parametros_ini.h"
#include "common/config/program_state.h"
#include "common/core/number_parse.h"
#include "common/export/column_kind.h"
#include "common/export/export_error.h"
#include "common/export/gen_export.h"
#include "platform/report/job_text.h"
#include "platform/report/pdf_export.h"
#include "platform/report/qt_font_metrics.h"

#include <system_error>

namespace tesela::cli {

namespace {

// The values are passed by position, so their order has to follow that of CompanyHeading.
common::CompanyHeading headingOf(const common::SelectedCompany& company) {
    return {company.Nombre,
            company.Rut,
            company.Giro,
            company.Direccion,
            company.Comuna,
            company.RepresentanteLegal,
            company.RutRepresentanteLegal};
}

std::string csvCell(const std::string& text) {
    // A cell with none of these characters goes out unchanged. Otherwise it is wrapped in quotes
    // and its inner quotes are doubled: a"b,c becomes "a""b,c".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Every cell of the column below the heading reads as `reads` (blank cells aside), and one at
// least is not blank.
template <typename Reads>
bool columnReadsAs(const common::StringGrid& grid, std::size_t column, Reads reads) {
    bool any = false;
    // Row 0 is the heading, so its text has no say in the column's kind.
    for (std::size_t r = 1; r < grid.size(); ++r) {
        // A row shorter than the heading counts as blank here. The conditional yields a temporary
        // string, which the reference keeps alive for the rest of the pass.
        const std::string& cell = column < grid[r].size() ? grid[r][column] : std::string();
        if (cell.find_first_not_of(' ') == std::string::npos)
            continue;
        if (!reads(cell))
            return false;
        any = true;
    }
    // Still false for a column with nothing but blanks, which therefore ends as "ftString".
    return any;
}

} // namespace

std::vector<std::string> xlsxColumnKinds(const common::StringGrid& grid) {
    std::vector<std::string> kinds;
    const std::size_t columns = grid.empty() ? 0 : grid.front().size();
    for (std::size_t c = 0; c < columns; ++c) {
        // One cell that does not fit rules a kind out for the whole column, so a column mixing
        // dates and figures falls through to "ftString".
        if (columnReadsAs(grid, c, [](const std::string& cell) {
                return common::gridDateValue(cell).has_value();
            }))
            kinds.emplace_back("ftDate");
        else if (columnReadsAs(grid, c, [](const std::string& cell) {
                     return common::parseChileanNumber(cell).has_value();
                 }))
            kinds.emplace_back("ftFloat");
        else
            kinds.emplace_back("ftString");
    }
    return kinds;
}

// Members are built in the order the class declares them: sink_ has to precede engine_, and
// engine_ and progress_ have to precede printer_, which is handed both.
RecordingPrinter::RecordingPrinter(const common::ProgramState& state)
    : engine_(std::make_shared<report::QtFontMetrics>(), sink_),
      printer_(engine_, progress_, common::ParametrosIni(state.dataRoot).readPrinterSettings()) {
    printer_.setCompany(headingOf(state.company));
}

const report::Job& RecordingPrinter::job() const {
    // The emptiness test comes first because back() on an empty list is undefined. The reference
    // returned lives no longer than this RecordingPrinter.
    if (sink_.jobs.empty() || sink_.jobs.back().pages.empty())
        failData("El libro no tiene páginas");
    return sink_.jobs.back();
}

void deliverBook(const common::ProgramState& state, const BookTarget& target,
                 const BookMaker& book) {
    if (target.format == BookFormat::Csv) {
        writeCsv(book.grid(), target.file);
        return;
    }
    if (target.format == BookFormat::Xlsx) {
        writeXlsx(book.grid(), target.file);
        return;
    }
    RecordingPrinter recording(state);
    // Printing has to come before job(), which throws if no page was recorded, and so before any
    // file is opened.
    book.print(recording.printer());
    if (target.format == BookFormat::Text)
        writeJobText(recording.job(), target.file);
    else
        writePdf(recording.job(), target.file);
}

void writePdf(const report::Job& job, const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    // Appends to the whole name, so libro.pdf gives libro.pdf.tmp in the same folder, where a
    // rename need not cross file systems.
    temporary += ".tmp";
    try {
        report::renderJobToPdf(job, temporary);
        std::filesystem::rename(temporary, file);
    } catch (const std::exception& error) {
        std::error_code ignored;
        // The error_code form does not throw if the removal fails, so the first error is the one
        // reported.
        std::filesystem::remove(temporary, ignored);
        failData("No se pudo escribir " + file.string() + ": " + error.what());
    }
}

void writeJobText(const report::Job& job, const std::filesystem::path& file) {
    try {
        common::writeFileAtomically(file, report::jobToText(job));
    } catch (const std::exception& error) {
        failData("No se pudo escribir " + file.string() + ": " + error.what());
    }
}

std::string csvText(const common::StringGrid& grid) {
    std::string text;
    for (const std::vector<std::string>& row : grid) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column > 0)
                text += ',';
            text += csvCell(row[column]);
        }
        text += "\r\n";
    }
    return text;
}

void writeCsv(const common::StringGrid& grid, const std::filesystem::path& file) {
    try {
        common::writeFileAtomically(file, csvText(grid));
    } catch (const std::exception& error) {
        failData("No se pudo escribir " + file.string() + ": " + error.what());
    }
}

void writeXlsx(const common::StringGrid& grid, const std::filesystem::path& file) {
    const std::vector<std::string> kinds = xlsxColumnKinds(grid);
    common::TGenExport exporter;
    exporter.Destino = file.string();
    // The stem drops only the last extension: ventas.2.xlsx gives ventas.2.
    exporter.Solapa = file.stem().string();
    exporter.Tipo = common::TGenExportType::ExExcel;
    exporter.columnKinds = kinds;
    try {
        (void)exporter.exportStringGrid(grid);
    } catch (const common::ExportError& error) {
        failData(error.what());
    }
}

} // namespace tesela::cli

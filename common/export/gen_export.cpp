/*
 * Checks an export request, picks the file format from the destination's extension and turns file
 * failures into ExportError. Both exports run their checks in the same order: destination given,
 * Excel type, row limit, folder usable; only then are cells produced. For .xlsx the cells stream
 * through XlsxWriter, while for the other format the whole worksheet is built in memory and then
 * written in one go. Both paths end in the same result, made by written().
 */
#include "common/export/gen_export.h"

#include "common/config/atomic_file.h"
#include "common/config/file_access_error.h"
#include "common/export/export_error.h"
#include "common/export/export_messages.h"
#include "common/export/xlsx_writer.h"
#include "platform/db/dataset.h"
#include "platform/text/ascii_case.h"

namespace tesela::common {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void tooManyRows() {
    throw ExportError(ExportError::Kind::TooManyRows, std::string(kTooManyRowsMessage));
}

ExportError cannotCreate(const fs::path& file) {
    return ExportError(ExportError::Kind::CannotCreate,
                       std::string(kCannotCreatePrefix) + file.string());
}

} // namespace

// "Ventas.XLSX" counts, but a file named just ".xlsx" does not: a name whose only dot is the
// leading one has no extension for std::filesystem.
bool isXlsxFile(const fs::path& file) {
    return text::equalsIgnoringAsciiCase(file.extension().string(), ".xlsx");
}

bool TGenExport::writesXlsx() const {
    return isXlsxFile(Destino);
}

int TGenExport::maxDataRows() const {
    return writesXlsx() ? kMaxXlsxDataRows : kMaxExportRows;
}

ExportResult TGenExport::written(int rows) const {
    return ExportResult{true, Destino, rows, std::string(kSheetNamePrefix) + Destino.string()};
}

// Runs `fill` on a fresh writer and returns the rows it reports. The destination is replaced only
// in finish(), so an exception from `fill` leaves it untouched and the writer's destructor removes
// the temporary files. An ExportError passes through as it is; a FileAccessError loses its
// detailed reason here.
template <typename Fill> int TGenExport::writeXlsx(const Fill& fill) const {
    try {
        XlsxWriter writer(Destino, Solapa);
        const int rows = fill(writer);
        writer.finish();
        return rows;
    } catch (const common::FileAccessError&) {
        throw cannotCreate(Destino);
    }
}

void TGenExport::requireDestination() const {
    if (Destino.empty())
        throw ExportError(ExportError::Kind::NoDestination, std::string(kNoDestinationMessage));
}

void TGenExport::requireCreatable() const {
    // Told before the rows are walked, not after: a folder that is not there, or a folder
    // where the file should be.
    std::error_code ec;
    // A bare file name has no parent path and means the current folder. Errors from these queries
    // count as "not a folder".
    const fs::path folder = Destino.has_parent_path() ? Destino.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec) || fs::is_directory(Destino, ec))
        throw cannotCreate(Destino);
}

ExportResult TGenExport::write(const std::string& worksheet, int rows) const {
    try {
        common::writeFileAtomically(Destino, worksheet);
    } catch (const common::FileAccessError&) {
        throw cannotCreate(Destino);
    }
    return written(rows);
}

ExportResult TGenExport::exportStringGrid(const StringGrid& grid) const {
    requireDestination();
    if (Tipo != TGenExportType::ExExcel)
        return {};
    // The title row is counted with the data rows, as it always has been for .xls.
    if (grid.size() > static_cast<std::size_t>(maxDataRows()))
        tooManyRows();
    requireCreatable();
    if (writesXlsx()) {
        writeXlsx([&](WorksheetSink& sink) {
            writeStringGrid(sink, grid, columnKinds, onProgress);
            // writeStringGrid returns no count, so this 0 is ignored and the rows are taken from
            // the grid's size.
            return 0;
        });
        return written(grid.empty() ? 0 : static_cast<int>(grid.size()) - 1);
    }
    const std::string worksheet = stringGridWorksheet(grid, columnKinds, onProgress);
    return write(worksheet, grid.empty() ? 0 : static_cast<int>(grid.size()) - 1);
}

ExportResult TGenExport::exportDataGrid(db::DataSet& data,
                                        const std::vector<ExportColumn>& columns) const {
    requireDestination();
    if (Tipo != TGenExportType::ExExcel)
        return {};
    const std::int64_t counted = data.recordCount();
    // The count leaves out a per-record filter callback, so only then can it overstate the
    // rows; the walk itself stops at the limit.
    const int maxRows = maxDataRows();
    if (counted > maxRows && !data.onFilterRecord)
        tooManyRows();
    requireCreatable();
    // With a filter callback the count may exceed the limit; a count of 80000 for .xls gives a
    // progress total of 65000. The clamp also keeps the cast within int.
    const int total = static_cast<int>(std::min<std::int64_t>(counted, maxRows));
    if (writesXlsx()) {
        const int rows = writeXlsx([&](WorksheetSink& sink) {
            return writeDataSet(sink, data, columns, maxRows, total, onProgress);
        });
        return written(rows);
    }
    int rows = 0;
    // Only the bytes come back, so the row count is picked up from the progress calls. The wrapper
    // is passed even without onProgress for that reason; an empty dataset reports just row 0.
    const std::string worksheet =
        dataSetWorksheet(data, columns, kMaxExportRows, total, [&](int row, int all) {
            rows = row;
            if (onProgress)
                onProgress(row, all);
        });
    return write(worksheet, rows);
}

} // namespace tesela::common

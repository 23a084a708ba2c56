#pragma once
// The export component: writes a string grid or the records behind a data grid to a
// spreadsheet file of one worksheet, an Office Open XML workbook when the destination ends in
// ".xlsx" (any case), else the Excel 2.1 format. The file appears whole or not at all: it is
// written under a temporary name and renamed over the destination at the end.

#include "common/export/data_grid_export.h"
#include "common/export/export_progress.h"
#include "common/export/string_grid_export.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tesela::db {
class DataSet;
}

namespace tesela::common {

enum class TGenExportType { ExExcel, ExDbase, ExParadox, ExText };

struct ExportResult {
    bool written = false; // only the Excel type writes a file
    std::filesystem::path file;
    int rows = 0;        // data rows, titles not counted
    std::string message; // "Nombre de la planilla : " + file, to show once written
};

// Whether the file is written as an .xlsx workbook (its extension, in any case).
bool isXlsxFile(const std::filesystem::path& file);

class TGenExport {
public:
    // The component's properties under their own names.
    std::filesystem::path Destino;
    std::string Solapa; // the sheet name of an .xlsx; Excel 2.1 has none, so it is not written
    TGenExportType Tipo = TGenExportType::ExExcel;
    std::vector<std::string> columnKinds; // for string grids: one kind per column, or none
    ExportProgress onProgress;

    // A grid of at most 65000 rows for .xls (1048575 for .xlsx), its first row included. Throws
    // ExportError.
    ExportResult exportStringGrid(const StringGrid& grid) const;
    // At most 65000 records for .xls (1048575 for .xlsx). Throws ExportError, and EngineError
    // for an unknown field.
    ExportResult exportDataGrid(db::DataSet& data, const std::vector<ExportColumn>& columns) const;

private:
    bool writesXlsx() const;
    int maxDataRows() const;
    ExportResult written(int rows) const;
    template <typename Fill> int writeXlsx(const Fill& fill) const;
    void requireDestination() const;
    void requireCreatable() const;
    ExportResult write(const std::string& worksheet, int rows) const;
};

} // namespace tesela::common

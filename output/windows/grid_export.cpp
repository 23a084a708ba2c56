/*
 * Exports the records behind a data grid to a spreadsheet file chosen by the user. The file is
 * asked for first, then the dataset is checked, a pending edit is settled, and the exporter walks
 * the records while its callback drives the progress window. Failures end in a message box here,
 * so callers get nullopt and have nothing more to tell.
 */
#include "output/windows/grid_export.h"

#include "common/export/export_error.h"
#include "output/windows/export_progress_window.h"
#include "output/windows/file_dialogs.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dataset_walk.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_boxes.h"

#include <memory>

namespace tesela::output {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

std::vector<common::ExportColumn> exportColumnsOf(ui::DataGrid& grid) {
    ui::DataSetTableModel& model = grid.dataModel();
    std::vector<common::ExportColumn> columns;
    for (int c = 0; c < model.columnCount(); ++c) {
        // A grid column with no field behind it is left out, so the file can have fewer columns
        // than the grid.
        if (const auto field = model.fieldAt(c)) {
            columns.push_back(
                {field->name(), model.headerData(c, Qt::Horizontal).toString().toStdString()});
        }
    }
    return columns;
}

std::optional<common::ExportResult> exportGridToSpreadsheet(QWidget* window, ui::DataGrid& grid,
                                                            const std::string& sheetName) {
    // Without a window the caption is empty and the dialog opens with no proposed name.
    const std::optional<QString> file = chooseFile(
        window, exportSaveRequest(window != nullptr ? window->windowTitle() : QString()));
    if (!file) {
        return std::nullopt;
    }
    db::DataSet* data = grid.dataModel().dataSet();
    if (data == nullptr || !data->active()) {
        ui::showInformation(window, QStringLiteral("No hay datos en pantalla para exportar"));
        return std::nullopt;
    }
    try {
        // A row being edited in the grid is posted first, as leaving it would.
        data->checkBrowseMode();
        common::TGenExport exporter;
        exporter.Destino = file->toStdString();
        exporter.Solapa = sheetName;
        exporter.Tipo = common::TGenExportType::ExExcel;
        std::unique_ptr<ExportProgressWindow> progress;
        exporter.onProgress = [&](int row, int total) {
            // The window is made at the first progress call, since the row total is first known
            // there. An export that fails before that call shows none.
            if (!progress) {
                progress = std::make_unique<ExportProgressWindow>(total, window);
                progress->show();
            }
            progress->advance(row);
        };
        const std::vector<common::ExportColumn> columns = exportColumnsOf(grid);
        common::ExportResult result;
        {
            // The grid does not follow the walk; it finds its row again afterwards.
            ui::DataSetWalk walk(*data);
            result = exporter.exportDataGrid(*data, columns);
        }
        // The progress window goes before the message appears. When an exception is thrown,
        // leaving the try block destroys it before the handler shows its box.
        progress.reset();
        if (result.written) {
            ui::showInformation(window, qs(result.message));
        }
        return result;
    } catch (const common::ExportError& error) {
        if (error.isInformation()) {
            ui::showInformation(window, qs(error.what()));
        } else {
            ui::showError(window, qs(error.what()));
        }
    } catch (...) {
        ui::reportCurrentException(window);
    }
    return std::nullopt;
}

} // namespace tesela::output

/*
 * Converts texts and dates between the engine and Qt, shows a string grid in a table and sends one
 * to a spreadsheet. The column kinds travel beside the grid, matched by position, and serve both
 * the alignment on screen and the export. An action that fails with a standard exception, or an
 * export refused with an ExportError, ends in a message box over the window given.
 */
#include "output/windows/string_grid_window.h"

#include "common/core/error_display.h"
#include "common/core/user_error.h"
#include "common/export/export_error.h"
#include "common/export/gen_export.h"
#include "output/windows/file_dialogs.h"
#include "platform/ui/message_boxes.h"

#include <QTableWidget>
#include <exception>

namespace tesela::output {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

db::Date engineDate(const QDate& date) {
    return db::Date{date.year(), date.month(), date.day()};
}

QDate pickerDate(const db::Date& date) {
    return QDate(date.year, date.month, date.day);
}

bool runShowingErrors(QWidget* window, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const common::UserError& error) {
        ui::showError(window, qs(error.what()));
    } catch (const std::exception& error) {
        // An engine failure goes through errorDisplayText first, while a user error is shown as it
        // stands.
        ui::showError(window, qs(common::errorDisplayText(error.what())));
    }
    return false;
}

void fillTable(QTableWidget& table, const common::StringGrid& grid,
               const std::vector<std::string>& kinds) {
    table.clear();
    // Row 0 holds the headings, so a grid of 5 rows gives 4 table rows. The empty test also keeps
    // the unsigned size() - 1 from wrapping around.
    table.setRowCount(grid.empty() ? 0 : static_cast<int>(grid.size() - 1));
    table.setColumnCount(grid.empty() ? 0 : static_cast<int>(grid.front().size()));
    if (grid.empty())
        return;
    QStringList headings;
    for (const std::string& heading : grid.front())
        headings << qs(heading);
    table.setHorizontalHeaderLabels(headings);
    for (std::size_t r = 1; r < grid.size(); ++r)
        for (std::size_t c = 0; c < grid[r].size(); ++c) {
            auto* item = new QTableWidgetItem(qs(grid[r][c])); // owned by the table
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            // `kinds` may be shorter than the row: a column without a kind keeps the default
            // alignment.
            const bool figure =
                c < kinds.size() && (kinds[c] == "ftFloat" || kinds[c] == "ftInteger");
            if (figure)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table.setItem(static_cast<int>(r - 1), static_cast<int>(c), item);
        }
    // Comes last, because the widths are measured on the cells already placed.
    table.resizeColumnsToContents();
}

void exportStringGrid(QWidget* window, const common::StringGrid& grid,
                      const std::vector<std::string>& kinds, const std::string& sheetName) {
    const std::optional<QString> file = chooseFile(
        window, exportSaveRequest(window != nullptr ? window->windowTitle() : QString()));
    if (!file)
        return;
    try {
        common::TGenExport exporter;
        exporter.Destino = file->toStdString();
        exporter.Solapa = sheetName;
        exporter.Tipo = common::TGenExportType::ExExcel;
        exporter.columnKinds = kinds;
        const common::ExportResult result = exporter.exportStringGrid(grid);
        if (result.written)
            ui::showInformation(window, qs(result.message));
    } catch (const common::ExportError& error) {
        // An ExportError can carry a plain notice, which must not look like a failure.
        if (error.isInformation())
            ui::showInformation(window, qs(error.what()));
        else
            ui::showError(window, qs(error.what()));
    }
}

} // namespace tesela::output

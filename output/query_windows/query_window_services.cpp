/*
 * Fills the query windows' services from the program state and asks the user for a sheet, a folder
 * or a table. Each of the three questions goes to its callback when one is set, and otherwise
 * opens a dialog. In both cases nullopt means that there is no choice and the caller should do
 * nothing.
 */
#include "output/query_windows/query_window_services.h"

// tformexcel.h reads its result window inline: the full class must come first.
#include "output/windows/tformhoja.h"
// The reader itself.
#include "common/config/program_state.h"
#include "output/windows/tformexcel.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QStringList>

namespace tesela::output {

// Sets three fields only; session, user, printer and callbacks keep what the caller gave them.
void takeProgramState(QueryWindowServices& services, const common::ProgramState& state) {
    services.companiesRoot = state.companiesRoot;
    services.monthFirstDay = state.process.firstDay();
    services.monthLastDay = state.process.lastDay();
}

std::optional<query::ImportedSheet> readSpreadsheet(const QueryWindowServices& services,
                                                    QWidget* parent) {
    if (services.readSpreadsheet)
        return services.readSpreadsheet(parent);
    Tformexcel reader(services.printer, parent);
    if (reader.exec() != QDialog::Accepted)
        return std::nullopt;
    // The grid and the overwrite option are read after exec() returned, while the reader still
    // exists.
    return query::ImportedSheet{reader.grid(), reader.overwrite()};
}

std::optional<std::filesystem::path> chooseFolder(const QueryWindowServices& services,
                                                  QWidget* parent, const QString& title,
                                                  const std::filesystem::path& start) {
    if (services.chooseFolder)
        return services.chooseFolder(parent, title, start);
    QString folder = QFileDialog::getExistingDirectory(
        parent, title, QString::fromStdString(start.string()), QFileDialog::ShowDirsOnly);
    // Cancelling the folder dialog gives an empty string.
    if (folder.isEmpty())
        return std::nullopt;
    return std::filesystem::path(folder.toStdString());
}

std::optional<std::string> chooseTable(const QueryWindowServices& services, QWidget* parent,
                                       const QString& title, const std::vector<std::string>& names,
                                       const std::string& proposed) {
    if (services.chooseTable)
        return services.chooseTable(parent, title, names, proposed);
    QStringList items;
    int current = 0;
    for (const auto& name : names) {
        // The size before adding is the index of this name: for A, B, C with B proposed, current
        // becomes 1. A proposed name not in the list leaves 0, the first entry.
        if (name == proposed)
            current = static_cast<int>(items.size());
        items << QString::fromStdString(name);
    }
    bool ok = false;
    // The false makes the list not editable, so only one of the offered names can come back.
    QString chosen =
        QInputDialog::getItem(parent, title, QStringLiteral("Tabla"), items, current, false, &ok);
    if (!ok || chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}

} // namespace tesela::output

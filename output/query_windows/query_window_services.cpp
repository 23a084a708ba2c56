#include "output/query_windows/query_window_services.h"

#include "shell/config/program_state.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QStringList>

namespace tesela::output {

void takeProgramState(QueryWindowServices& services, const shell::ProgramState& state) {
    services.companiesRoot = state.companiesRoot;
    services.monthFirstDay = state.process.firstDay();
    services.monthLastDay = state.process.lastDay();
}

std::optional<std::filesystem::path> askSaveFile(const QueryWindowServices& services,
                                                 QWidget* parent, const QString& proposed) {
    if (services.askSaveFile)
        return services.askSaveFile(parent, proposed);
    QString file = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Exportar Datos"), proposed + QStringLiteral(".xls"),
        QStringLiteral("Fichero Excel (*.xls);;Todos (*.*)"));
    if (file.isEmpty())
        return std::nullopt;
    return std::filesystem::path(file.toStdString());
}

std::optional<std::filesystem::path> chooseFolder(const QueryWindowServices& services,
                                                  QWidget* parent, const QString& title,
                                                  const std::filesystem::path& start) {
    if (services.chooseFolder)
        return services.chooseFolder(parent, title, start);
    QString folder = QFileDialog::getExistingDirectory(
        parent, title, QString::fromStdString(start.string()), QFileDialog::ShowDirsOnly);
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
        if (name == proposed)
            current = static_cast<int>(items.size());
        items << QString::fromStdString(name);
    }
    bool ok = false;
    QString chosen =
        QInputDialog::getItem(parent, title, QStringLiteral("Tabla"), items, current, false, &ok);
    if (!ok || chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}

} // namespace tesela::output

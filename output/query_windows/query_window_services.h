#pragma once
// What the query windows need from the program: the session and the company's database, the
// logged-in user, the process month, the listing toolkit, and the dialogs a caller or a test may
// answer instead (the spreadsheet reader, folder and table choices). A missing callback shows
// the program's own dialog: "Planilla Excel" for the reader, Qt's folder chooser and a list of
// the tables.

#include "common/access/current_user.h"
#include "output/query/imported_sheet.h"
#include "platform/db/value.h"

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tesela::db {
class Session;
}
namespace tesela::common {
class LinePrinter;
}
namespace tesela::common {
struct ProgramState;
}

namespace tesela::output {

struct QueryWindowServices {
    db::Session* session = nullptr;
    std::string companyDatabase = "VENTAS"; // the company folder
    std::filesystem::path companiesRoot;
    common::CurrentUser user;
    db::Date monthFirstDay; // the process month's first and last day
    db::Date monthLastDay;
    common::LinePrinter* printer = nullptr;

    // "Desde Excel": the sheet and the option "Sobre escribe Información"; nullopt unless the
    // user accepted.
    std::function<std::optional<query::ImportedSheet>(QWidget* parent)> readSpreadsheet;
    // "Directorio temporal": a folder, starting at the given one.
    std::function<std::optional<std::filesystem::path>(QWidget* parent, const QString& title,
                                                       const std::filesystem::path& start)>
        chooseFolder;
    // "Tablas Disponibles": one of the names, proposing one of them.
    std::function<std::optional<std::string>(QWidget* parent, const QString& title,
                                             const std::vector<std::string>& names,
                                             const std::string& proposed)>
        chooseTable;
};

// The folders and the process month of the program's state.
void takeProgramState(QueryWindowServices& services, const common::ProgramState& state);

// The dialogs of the services, or the plain Qt ones where a callback is missing.
std::optional<query::ImportedSheet> readSpreadsheet(const QueryWindowServices& services,
                                                    QWidget* parent);
std::optional<std::filesystem::path> chooseFolder(const QueryWindowServices& services,
                                                  QWidget* parent, const QString& title,
                                                  const std::filesystem::path& start);
std::optional<std::string> chooseTable(const QueryWindowServices& services, QWidget* parent,
                                       const QString& title, const std::vector<std::string>& names,
                                       const std::string& proposed);

} // namespace tesela::output

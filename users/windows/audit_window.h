#pragma once
// "Bitácora" (Tformbitacora): the company's audit log, read-only, oldest first, with the
// deletion of old entries up to the selected entry's date.

// Only forward declarations of the project's types here: moc reads this header as C++17 and
// cannot parse the C++20 library headers they bring in.
#include <QString>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace tesela::db {
class Table;
}
namespace tesela::common {
struct ProgramState;
}
namespace tesela::ui {
class ElidingLabel;
class DataGrid;
class DataSource;
} // namespace tesela::ui

namespace tesela::common {
class CurrentUser;
}
namespace tesela::users {

class Tformbitacora : public QWidget {
    Q_OBJECT

public:
    // Opens a topic of the program's help.
    using HelpRequest = std::function<void(const QString& topic)>;

    static constexpr const char* kHelpTopic = "Bitacora";
    static constexpr const char* kOnlySupervisorDeletes =
        "Sólo un usuario SUPERVISOR puede eliminar registros de la bitácora.";
    static constexpr const char* kEmptyLog = "No hay registros en la bitácora.";
    static constexpr const char* kEntryWithoutDate = "El registro seleccionado no tiene fecha.";

    // `bitacora` is the data module's dataset of the log; `state` gives the company and the
    // process month of the header; `user` is the login in force, read at each deletion.
    Tformbitacora(db::Table& bitacora, const common::ProgramState& state,
                  const common::CurrentUser& user, QWidget* parent = nullptr);
    ~Tformbitacora() override;

    void setHelp(HelpRequest help);

    // The menu entry "Bitácora": the newest entry in view, the window maximized.
    void showFromMenu();

    // "&Elimina": every entry dated up to and including the selected entry's date, after
    // asking.
    void elimina();

    ui::DataGrid* grid() const { return gridbitacora; }
    ui::ElidingLabel* companyLabel() const { return lbelempresa; }
    QLabel* monthLabel() const { return lbelmes; }
    QPushButton* eliminaButton() const { return btonelimina; }
    QPushButton* ayudaButton() const { return btonayuda; }
    QPushButton* saleButton() const { return btonsale; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape leaves the window as "&Sale" does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showHeader();
    bool isSupervisor() const;

    db::Table& bitacora_;
    const common::ProgramState& state_;
    const common::CurrentUser& user_;
    HelpRequest help_;

    ui::DataSource* source_ = nullptr;
    ui::DataGrid* gridbitacora = nullptr;
    ui::ElidingLabel* lbelempresa = nullptr;
    QLabel* lbelmes = nullptr;
    QPushButton* btonelimina = nullptr;
    QPushButton* btonayuda = nullptr;
    QPushButton* btonsale = nullptr;
};

} // namespace tesela::users

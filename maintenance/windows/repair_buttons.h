#pragma once
// The four repair buttons of the table-maintenance window: "Repara" (each ticked table in
// "Repara Tablas"), "REPARA TODO", "Reconstruye" (rebuild by copy) and "RECUPERA " (backup,
// then every table rebuilt by copy). Each is for a supervisor alone on the shared data.

#include <QObject>
#include <functional>

class QDialog;
class QPushButton;

namespace tesela::store {
class Tformcreabase;
}

namespace tesela::maintenance {

class RepairButtons : public QObject {
    Q_OBJECT

public:
    using ModalRunner = std::function<int(QDialog& window)>;
    static constexpr const char* kOnlySupervisorRepairs =
        "Sólo un usuario SUPERVISOR puede reparar las tablas.";

    // Adds the buttons to the window's repair column; owned by the window.
    RepairButtons(store::Tformcreabase& window, ModalRunner runModal);

    void repara();
    void reparaTodo();
    void reconstruye();
    void recupera();

    QPushButton* reparaButton() const { return repara_; }
    QPushButton* reparaTodoButton() const { return reparaTodo_; }
    QPushButton* reconstruyeButton() const { return reconstruye_; }
    QPushButton* recuperaButton() const { return recupera_; }

private:
    bool mayRepair();
    void startMemo(int steps);
    void writeMemo(const std::string& line);
    void stepProgress();

    store::Tformcreabase& window_;
    ModalRunner runModal_;
    QPushButton* repara_ = nullptr;
    QPushButton* reparaTodo_ = nullptr;
    QPushButton* reconstruye_ = nullptr;
    QPushButton* recupera_ = nullptr;
};

} // namespace tesela::maintenance

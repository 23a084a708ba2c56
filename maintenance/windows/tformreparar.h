#pragma once
// "Repara Tablas" (Tformreparar): one table at a time, its properties, "Verifica" and
// "Reconstruye" with the progress of each phase. Interactive for "Repara"; "REPARA TODO" runs
// the same steps without showing it.

// Only forward declarations of the project's types here: moc reads this header as C++17.
#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tesela::db {
class Session;
}
namespace tesela::store {
class TableMaintenance;
}

namespace tesela::maintenance {

struct RepairTarget;

class Tformreparar : public QDialog {
    Q_OBJECT

public:
    Tformreparar(db::Session& session, const store::TableMaintenance& maintenance,
                 QWidget* parent = nullptr);
    ~Tformreparar() override;

    // The table worked on: its path shown, its properties read, both buttons enabled.
    void setTable(const RepairTarget& target);
    void clearTable();
    void clearStatus();
    void clearProperties();

    void verifica();
    void reconstruye();

    QLineEdit* tableLocation() const { return TableLocEdit; }
    QLabel* message() const { return MessageLB; }
    QPushButton* verificaButton() const { return btonverifica; }
    QPushButton* reconstruyeButton() const { return btonreconstruye; }
    QLabel* propertyLabel(int index) const {
        return properties_.at(static_cast<std::size_t>(index));
    }

private:
    void showProperties();
    void showPhase(int phase, int percent);

    db::Session& session_;
    const store::TableMaintenance& maintenance_;
    std::unique_ptr<RepairTarget> target_;
    QLineEdit* TableLocEdit = nullptr;
    std::array<QLabel*, 10> properties_{};
    QLabel* MessageLB = nullptr;
    QProgressBar* PBHeader = nullptr;
    QProgressBar* PBIndexes = nullptr;
    QProgressBar* PBData = nullptr;
    QProgressBar* PBRebuild = nullptr;
    QPushButton* btonverifica = nullptr;
    QPushButton* btonreconstruye = nullptr;
};

} // namespace tesela::maintenance

#pragma once
// "Exporta Información" (Tformemail): the older backup to one ZIP archive in the company's
// backup folder, its copy to another folder, and its restore; the result grid with the tables,
// years and rows, and its print.

// Only forward declarations of the project's types here: moc reads this header as C++17.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QTabWidget;

namespace tesela::common {
class LinePrinter;
}
namespace tesela::store {
class TBD;
class TableMaintenance;
} // namespace tesela::store

namespace tesela::maintenance {

struct ArchiveLine;

class Tformemail : public QDialog {
    Q_OBJECT

public:
    struct Services {
        std::function<void()> reloadParameters; // empresa.ini read again after a restore
        // The folder "Copia a &floppy disk 1.4" copies to; empty when the choice is cancelled.
        std::function<std::filesystem::path(QWidget* parent)> chooseFolder;
    };

    Tformemail(store::TBD& bd, store::TableMaintenance& maintenance, common::LinePrinter& printer,
               Services services, QWidget* parent = nullptr);
    ~Tformemail() override;

    void respalda();
    void copiaFloppy();
    void descomprime();
    void recupera();
    void imprime();
    void update();

    QLineEdit* backupName() const { return editrespaldo; }
    QListWidget* backupArchives() const { return listarespaldo; }
    QListWidget* restoreArchives() const { return listarecupera; }
    QTableWidget* resultGrid() const { return gridresultado; }
    QLabel* status() const { return lbelstatus; }
    QTabWidget* pages() const { return pages_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::filesystem::path archiveFolder() const;
    std::filesystem::path chosenArchive(QListWidget* list) const;
    bool stockMode() const;
    void showResult(const QString& heading, const std::vector<ArchiveLine>& lines);

    store::TBD& bd_;
    store::TableMaintenance& maintenance_;
    common::LinePrinter& printer_;
    Services services_;
    std::vector<ArchiveLine>* lines_ = nullptr;
    std::unique_ptr<std::vector<ArchiveLine>> result_;
    QString listingTitle_;

    QTabWidget* pages_ = nullptr;
    QLineEdit* editrespaldo = nullptr;
    QListWidget* listarespaldo = nullptr;
    QListWidget* listarecupera = nullptr;
    QTableWidget* gridresultado = nullptr;
    QLabel* lbelstatus = nullptr;
    QLabel* lbelcarpeta = nullptr;
};

} // namespace tesela::maintenance

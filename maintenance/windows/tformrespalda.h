#pragma once
// "Respalda Informacion " (Tformrespalda): the company backed up to today's dated folder under
// its backup root, or restored from a folder chosen in the list. Both for a user alone on the
// shared data; the log names each table saved or restored.

// Only forward declarations of the project's types here: moc reads this header as C++17.
#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tesela::store {
class TBD;
class TableMaintenance;
} // namespace tesela::store

namespace tesela::maintenance {

class Tformrespalda : public QDialog {
    Q_OBJECT

public:
    struct Services {
        std::function<void()> reloadParameters; // empresa.ini read again after a restore
        std::function<void()> printControl;     // "Imprime Control" of the table maintenance
    };

    Tformrespalda(store::TBD& bd, store::TableMaintenance& maintenance, Services services,
                  QWidget* parent = nullptr);

    void respalda();
    void recupera();
    // The backup folders, newest first, each "[name]".
    void refreshList();

    QLabel* backupRootLabel() const { return lbelrespaldo; }
    QPlainTextEdit* log() const { return Memo; }
    QListWidget* fileList() const { return filelista; }
    QPushButton* respaldaButton() const { return btonrespalda; }
    QPushButton* recuperaButton() const { return btonrecupera; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void write(const QString& line);

    store::TBD& bd_;
    store::TableMaintenance& maintenance_;
    Services services_;
    QLabel* lbelrespaldo = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QListWidget* filelista = nullptr;
    QPushButton* btonrespalda = nullptr;
    QPushButton* btonrecupera = nullptr;
};

} // namespace tesela::maintenance

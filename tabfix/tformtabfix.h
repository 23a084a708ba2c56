#pragma once
// "Tarvex Computación. Repara Bancos de datos": the repair tool's one dialog. A folder of the
// data root (or any database file, "Por directorio") and one of its tables; the table's
// properties; "Verificar" and "Rebobinar" with the progress of each phase.

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tesela::db {
class Session;
}

namespace tesela::tabfix {

struct ToolError;

class Tformacerca : public QDialog {
    Q_OBJECT
public:
    explicit Tformacerca(QWidget* parent = nullptr);
};

class Tformtabfix : public QDialog {
    Q_OBJECT

public:
    // Picks a database file for "Por directorio"; an empty path when cancelled.
    using FilePicker = std::function<std::filesystem::path(QWidget* parent)>;
    // Shows an error box; the program's is a warning box with a beep.
    using ErrorBox = std::function<void(QWidget* parent, const ToolError& error)>;

    Tformtabfix(std::filesystem::path dataRoot, QWidget* parent = nullptr);
    ~Tformtabfix() override;

    // The message of "Verificar" for a result level; empty for a level outside 0-4.
    static QString verificationText(int level);

    void setFilePicker(FilePicker picker) { pickFile_ = std::move(picker); }
    void setErrorBox(ErrorBox box) { showError_ = std::move(box); }
    void setAboutBox(std::function<void()> about) { about_ = std::move(about); }

    void chooseAlias(int index);
    void chooseTable(int index);
    void porDirectorio();
    void verificar();
    void rebobinar();

    QComboBox* aliasList() const { return cboxalias; }
    QComboBox* tableList() const { return cboxtabla; }
    QLineEdit* location() const { return editlocalizacion; }
    QLabel* message() const { return lbelmensaje; }
    QLabel* propertyLabel(int index) const {
        return properties_.at(static_cast<std::size_t>(index));
    }
    QProgressBar* phaseBar(int index) const { return bars_.at(static_cast<std::size_t>(index)); }
    QPushButton* verificarButton() const { return btonverificar; }
    QPushButton* rebobinarButton() const { return btonrebobinar; }
    QPushButton* porDirectorioButton() const { return btondirectorio; }

private:
    void fillTables(const std::filesystem::path& folder);
    void clearStatus();
    void clearProperties();
    void clearPath();
    void setTablePath();
    void showProperties();
    void showPhase(int phase, int percent);
    void report(const ToolError& error);

    std::filesystem::path dataRoot_;
    std::unique_ptr<db::Session> session_;
    std::vector<std::filesystem::path> folders_;
    std::filesystem::path folder_; // of the table chosen
    std::string table_;
    FilePicker pickFile_;
    ErrorBox showError_;
    std::function<void()> about_;

    QComboBox* cboxalias = nullptr;
    QComboBox* cboxtabla = nullptr;
    QLineEdit* editlocalizacion = nullptr;
    std::array<QLabel*, 10> properties_{};
    std::array<QProgressBar*, 4> bars_{};
    QLabel* lbelmensaje = nullptr;
    QPushButton* btonverificar = nullptr;
    QPushButton* btonrebobinar = nullptr;
    QPushButton* btondirectorio = nullptr;
};

} // namespace tesela::tabfix

#pragma once
// "Recontruye Tablas" (Tformcreabase): the tables of the company, its years and the company
// register, one check box each, with the buttons that re-create, check, re-index, browse and
// count them and create a year. The window is thin: every step lives in store/maintenance_ops.
// The repair buttons of the same window are added by the repair tools into repairButtons().

// Only forward declarations of the project's types here: moc reads this header as C++17 and
// cannot parse the C++20 library headers they bring in.
#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <set>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QVBoxLayout;

namespace tesela::db {
class DataSet;
}
namespace tesela::common {
class LinePrinter;
}

namespace tesela::store {

class TBD;
class TableMaintenance;
enum class TableId;

class Tformcreabase : public QDialog {
    Q_OBJECT

public:
    // Opens the table browser ("Planilla de Información") on a dataset, titled with `caption`.
    using BrowseTable = std::function<void(db::DataSet& dataSet, const QString& caption)>;

    static constexpr const char* kDeleteQuestion =
        " VA CREAR LOS ARCHIVOS CON TILDE. Se perderá la información. \r\r Está seguro que desea "
        "continuar ? ";
    static constexpr const char* kNothingTicked = "No hay tablas con tilde.";
    static constexpr const char* kOnlySupervisorDeletes =
        "Sólo un usuario SUPERVISOR puede borrar el contenido de las tablas.";
    static constexpr const char* kOnlySupervisorReindexes =
        "Sólo un usuario SUPERVISOR puede regenerar los índices de las tablas.";

    // `supervisor`: the login in force is a supervisor, the one type that may empty or re-index
    // tables; whoever shows the window sets it for the login of that moment. `printer` is the
    // program's listing printer.
    Tformcreabase(TBD& bd, TableMaintenance& maintenance, common::LinePrinter& printer,
                  bool supervisor, QWidget* parent = nullptr);
    ~Tformcreabase() override;

    void setSupervisor(bool supervisor) { supervisor_ = supervisor; }
    // For the repair buttons: the login in force is a supervisor; the tables worked on.
    bool supervisor() const { return supervisor_; }
    TBD& dataModule() const { return bd_; }
    TableMaintenance& maintenance() const { return maintenance_; }

    void setBrowser(BrowseTable browse) { browse_ = std::move(browse); }

    // "Open company tables": the company tables and working tables opened again, with a tick
    // on every table that fails to open and on no other. Nothing is reported.
    void openCompanyTables();
    // True while any table is ticked as missing.
    bool hasMissingTables() const;

    // Ticks, by table.
    std::set<TableId> tickedTables() const;
    void setTicked(const std::set<TableId>& tables);
    QCheckBox* checkBox(TableId table) const;

    // The buttons' actions.
    void borra();
    void verifica();
    void reindexa();
    void navega();
    void imprimeControl();
    void creaAno();

    QPushButton* borraButton() const { return btonborra; }
    QPushButton* verificaButton() const { return btonverifica; }
    QPushButton* reindexaButton() const { return btonreindexa; }
    QPushButton* navegaButton() const { return btonnavega; }
    QPushButton* imprimeButton() const { return btonimprime; }
    QPushButton* creaAnoButton() const { return btoncreaano; }
    QPushButton* saleButton() const { return btonsale; }
    QSpinBox* yearSpinner() const { return editano; }
    QStatusBar* statusBar() const { return statusBar_; }
    QProgressBar* progressBar() const { return progress_; }
    QPlainTextEdit* memo() const { return memo_; }
    // Where the repair tools place their buttons, under this window's own.
    QVBoxLayout* repairButtons() const { return repairButtons_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildCheckBoxes();
    QWidget* buildButtons();
    QPushButton* addButton(QVBoxLayout* column, const char* name, const QString& caption);
    std::set<TableId> tickedOrSay();
    void showStatus(const QString& text);
    void tickMissingTables();

    TBD& bd_;
    TableMaintenance& maintenance_;
    common::LinePrinter& printer_;
    bool supervisor_ = false;
    BrowseTable browse_;

    std::map<TableId, QCheckBox*> boxes_;
    QPushButton* btonborra = nullptr;
    QPushButton* btonverifica = nullptr;
    QPushButton* btonreindexa = nullptr;
    QPushButton* btonnavega = nullptr;
    QPushButton* btonimprime = nullptr;
    QPushButton* btoncreaano = nullptr;
    QPushButton* btonsale = nullptr;
    QSpinBox* editano = nullptr;
    QVBoxLayout* repairButtons_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
};

} // namespace tesela::store

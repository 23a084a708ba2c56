#pragma once
// "Verificación de la Información" (Tformverif): nine tabs, each running one check of the open
// year on demand into its memo, with "Imprime" for the memo and the two help labels.

// Only forward declarations of the project's types here: moc reads this header as C++17.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store
namespace tesela::common {
class LinePrinter;
}

namespace tesela::maintenance {

struct CheckResult;
class Verification;

class Tformverif : public QDialog {
    Q_OBJECT

public:
    struct Services {
        // A Yes/No question; true is Yes.
        std::function<bool(const QString& text)> ask;
        // A plain message.
        std::function<void(const QString& text)> inform;
        // Opens a help topic ("CreaBase", "Errores").
        std::function<void(const QString& topic)> openHelp;
        // The workbook of "Lee Comprobante"; empty when the user cancels.
        std::function<QString()> chooseWorkbook;
    };

    Tformverif(store::TBD& bd, const store::CompanyParameters& parameters,
               common::LinePrinter& printer, Services services, QWidget* parent = nullptr);
    ~Tformverif() override;

    QTabWidget* tabs() const { return tabs_; }
    QPlainTextEdit* memo(int tab) const { return memos_.at(static_cast<std::size_t>(tab)); }
    QPushButton* button(const QString& caption) const;
    QCheckBox* deleteOrphansBox() const { return deleteOrphans_; }
    QCheckBox* rebuildBox() const { return rebuild_; }

    void printTab(int tab);
    void readVoucherWorkbook(); // "Lee Comprobante"

private:
    void buildTabs();
    QPlainTextEdit* addTab(const QString& caption, const QString& printTitle,
                           const std::vector<std::pair<QString, std::function<void()>>>& buttons,
                           QWidget* extra = nullptr);
    void run(int tab, const std::function<CheckResult(Verification&)>& check);

    store::TBD& bd_;
    const store::CompanyParameters& parameters_;
    common::LinePrinter& printer_;
    Services services_;
    QTabWidget* tabs_ = nullptr;
    QCheckBox* deleteOrphans_ = nullptr;
    QCheckBox* rebuild_ = nullptr;
    std::vector<QPlainTextEdit*> memos_;
    std::vector<QString> printTitles_;
};

} // namespace tesela::maintenance

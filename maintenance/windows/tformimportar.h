#pragma once
// "Importar Información" (Tformimportar): the chart, the cost centres or the auxiliaries of one
// type of another company of the installation, shown in a grid where the rows to import are
// marked (by key, here: the other company is never written), then appended or updated.

// Only forward declarations of the project's types here: moc reads this header as C++17.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tesela::store {
class TBD;
}

namespace tesela::maintenance {

class ImportSource;
enum class ImportKind;

class Tformimportar : public QDialog {
    Q_OBJECT

public:
    // `accountMask` gives the open company's account mask ("0.00.000") when asked.
    Tformimportar(store::TBD& bd, std::function<std::string()> accountMask,
                  QWidget* parent = nullptr);
    ~Tformimportar() override;

    void chooseKind(int kind); // 0 "Plan de Cuentas" ... 5 "Otros"
    void chooseCompany(int index);
    void conecta();
    void rangeStart();
    void rangeEnd();
    void wholeFile();
    void markAll(bool mark);
    void toggleRow(int row);
    void importa();

    QComboBox* companyList() const { return cboxempresa; }
    QSpinBox* yearSpinner() const { return editano; }
    QTableWidget* grid() const { return gridorigen; }
    QGroupBox* rangeGroup() const { return range_; }
    QGroupBox* marksGroup() const { return marks_; }
    QLabel* rangeStartLabel() const { return lbelinicio; }
    QLabel* rangeEndLabel() const { return lbelfin; }
    const std::set<std::string>& marked() const { return marked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void closeSource();
    void fillCompanies();
    void showRows();
    bool inRange(const std::string& key, const std::string& name) const;
    std::string rangeKeyOfCurrentRow() const;

    store::TBD& bd_;
    std::function<std::string()> accountMask_;
    std::unique_ptr<ImportSource> source_;
    std::vector<int> shown_; // source rows shown, by grid row
    std::set<std::string> marked_;
    std::vector<std::string> aliases_;
    int kind_ = 0;
    std::string start_, end_;

    QButtonGroup* tablas_ = nullptr;
    QComboBox* cboxempresa = nullptr;
    QSpinBox* editano = nullptr;
    QTableWidget* gridorigen = nullptr;
    QGroupBox* range_ = nullptr;
    QGroupBox* marks_ = nullptr;
    QLabel* lbelinicio = nullptr;
    QLabel* lbelfin = nullptr;
};

} // namespace tesela::maintenance

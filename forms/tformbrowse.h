#pragma once
// Tformbrowse, "Planilla de Información": any table in a grid, to look at it, filter it and
// export it to a spreadsheet. Password fields are never shown nor exported.

#include "forms/tformform.h"

#include <QStringList>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;

namespace tesela::db {
class DataSet;
}
namespace tesela::ui {
class DataGrid;
class DataSource;
} // namespace tesela::ui

namespace tesela::forms {

inline constexpr const char* kBrowseCaption = "Planilla de Información";
inline constexpr const char* kBrowseSheetName = "Tabla";

class Tformbrowse : public Tformform {
    Q_OBJECT
public:
    // The filter window over the grid's data source; returns the filter lines in force after it.
    using FilterWindow = std::function<QStringList(ui::DataSource& source, QWidget* parent)>;

    explicit Tformbrowse(QWidget* parent = nullptr);
    ~Tformbrowse() override;

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const;
    // Until a filter window is given, "Filtro" waits for it, disabled.
    void setFilterWindow(FilterWindow window);

    ui::DataSource* dataSource() const { return dsbrowse; }
    ui::DataGrid* grid() const { return gridbrowse; }
    QLabel* tableLabel() const { return lbeltabla; }
    QWidget* filterPanel() const { return pnelfiltro; }
    QPlainTextEdit* filterMemo() const { return memofiltro; }
    QPushButton* exportButton() const { return btonplanilla; }
    QPushButton* filterButton() const { return btonfiltro; }
    QPushButton* exitButton() const { return btonsale; }

public slots:
    void exportToSheet(); // "A planilla"
    void openFilter();    // "Filtro"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepareDataSet();
    void showColumns();
    void showFilterLines(const QStringList& lines);
    QString shownName() const;
    bool hiddenField(const std::string& fieldName) const;

    FilterWindow filterWindow_;
    ui::DataSource* dsbrowse = nullptr;
    QLabel* lbeltabla = nullptr;
    ui::DataGrid* gridbrowse = nullptr;
    QWidget* pnelfiltro = nullptr;
    QPlainTextEdit* memofiltro = nullptr;
    QPushButton* btonplanilla = nullptr;
    QPushButton* btonfiltro = nullptr;
    QPushButton* btonsale = nullptr;
};

} // namespace tesela::forms

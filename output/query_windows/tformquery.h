#pragma once
// Tformquery, the base of the grid windows that show a table or a query: "&Sale", the title box,
// "&A planilla" (spreadsheet export of the grid), "Imprime" (the grid as a listing, 40 grid
// pixels a column unit, "Landscape" for that listing only), the date range of the process month,
// "Desde Excel" (a spreadsheet into the import table `Tabla`), and "Ingresa", "Modifica" and
// "Elimina" for subclasses. It is never shown by itself.

#include "forms/tformform.h"
#include "output/query/grid_print.h"
#include "output/query/sheet_import.h"
#include "output/query_windows/query_window_services.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tesela::db {
class DataSet;
class Query;
class Table;
} // namespace tesela::db

namespace tesela::ui {
class DataGrid;
class DataSource;
} // namespace tesela::ui

namespace tesela::output {

class ImportResultWindow;

class Tformquery : public forms::Tformform {
    Q_OBJECT
public:
    explicit Tformquery(QueryWindowServices services, QWidget* parent = nullptr);
    ~Tformquery() override;

    const QueryWindowServices& services() const { return services_; }

    // The query on the company folder and the import table, each with its data source; the grid
    // starts on the import table's source.
    db::Query& QQuery() { return *query_; }
    db::Table& Tabla() { return *tabla_; }
    ui::DataSource* dsQuery() const { return dsQuery_; }
    ui::DataSource* dsTabla() const { return dsTabla_; }

    // Subtitles printed under the title by the next "Imprime".
    void setListingSubtitles(std::string first, std::string second = {});
    // The result window of the last spreadsheet import, while it is open.
    ImportResultWindow* importResultWindow() const;

    // Header
    QPushButton* btonsale = nullptr;
    // Side panel
    QLineEdit* Edit1 = nullptr; // "Título"
    QPushButton* btonplanilla = nullptr;
    QPushButton* btonimprime = nullptr;
    QGroupBox* grupoRango = nullptr;
    QDateEdit* editdesde = nullptr;
    QDateEdit* edithasta = nullptr;
    QCheckBox* cboxlandscape = nullptr;
    QPushButton* btonexcel = nullptr;
    QPushButton* btoningresa = nullptr;
    QPushButton* btonmodifica = nullptr;
    QPushButton* btonelimina = nullptr;
    ui::DataGrid* grid = nullptr;

public slots:
    // "Imprime": "Sin registros a imprimir" for an empty grid.
    virtual void printGrid();
    // "&A planilla": the shared save dialog "Exportar Datos" proposes the caption; sheet
    // "Planilla".
    void exportGrid();
    // "Desde Excel": the reader's sheet into `Tabla`, then the result window.
    virtual void importFromSpreadsheet();
    virtual void ingresa() {}
    virtual void modifica() {}
    virtual void elimina() {}

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // The panels where subclasses add their controls.
    QVBoxLayout* sideLayout() const { return sideLayout_; }
    QVBoxLayout* headerArea() const { return headerArea_; }

    db::DataSet* gridDataSet() const;
    // The grid's shown columns, in the order on screen, with their widths in pixels.
    std::vector<query::GridPrintColumn> gridColumns() const;
    // Runs a read-only walk of the grid's dataset (a listing) without the grid following it.
    void walkGridDataSet(const std::function<void(db::DataSet&)>& walk);
    void showNoRows();
    void showImportResult(const query::SheetImportResult& result);
    // Runs an action, showing a failure in the error display.
    void guarded(const std::function<void()>& action);

private:
    void buildControls();

    QueryWindowServices services_;
    std::unique_ptr<db::Query> query_;
    std::unique_ptr<db::Table> tabla_;
    ui::DataSource* dsQuery_ = nullptr;
    ui::DataSource* dsTabla_ = nullptr;
    QVBoxLayout* sideLayout_ = nullptr;
    QVBoxLayout* headerArea_ = nullptr;
    std::string subtitle1_;
    std::string subtitle2_;
    QPointer<ImportResultWindow> importResult_;
};

} // namespace tesela::output

#pragma once
// Tformmuestratabla, "Consultas tablas": a table of the company chosen from its list ("Tabla"),
// or the purchase or sales documents with their supplier or customer ("Compras", "Ventas"), in
// a read-only grid; a click on a column title orders the rows by that column; "Imprime" lists
// the grid. The SQL text lives in a selection the program keeps, so the next viewer's "Buscar"
// runs it again.

#include "forms/tformform.h"
#include "output/query/viewer_sql.h"
#include "output/query_windows/query_window_services.h"

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tesela::db {
class Query;
}
namespace tesela::ui {
class DataGrid;
class DataSource;
} // namespace tesela::ui

namespace tesela::output {

class Tformmuestratabla : public forms::Tformform {
    Q_OBJECT
public:
    // `selection`: the viewer's SQL text, kept by the program for the whole run.
    Tformmuestratabla(QueryWindowServices services, query::ViewerSelection& selection,
                      QWidget* parent = nullptr);
    ~Tformmuestratabla() override;

    db::Query& Query() { return *query_; }
    const query::ViewerSelection& selection() const { return selection_; }

    QLabel* lbeltabla = nullptr;
    QPushButton* btonsale = nullptr;
    QGroupBox* editgrupo = nullptr;
    QRadioButton* radiocompras = nullptr;
    QRadioButton* radioventas = nullptr;
    QPushButton* btonbuscar = nullptr;
    QPushButton* btontabla = nullptr;
    QPushButton* btonimprime = nullptr;
    ui::DataGrid* grid = nullptr;

public slots:
    void buscar();
    void tabla();
    void imprime();
    // A click on a column title: the rows ordered by that column of the result.
    void orderByColumn(int column);

private:
    void buildControls();
    void run(const std::string& sql);
    void guarded(const std::function<void()>& action);

    QueryWindowServices services_;
    query::ViewerSelection& selection_;
    std::unique_ptr<db::Query> query_;
    ui::DataSource* source_ = nullptr;
};

} // namespace tesela::output

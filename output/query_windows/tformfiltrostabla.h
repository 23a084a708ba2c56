#pragma once
// Tformfiltrostabla, "FILTROS": any table of the company in the grid under a filter ("Tabla",
// "FILTRO", "Refresca filtro"), with the actions over the rows on screen ("Cambia", "Corr.",
// "Busca", "Elimina" on the field named under "PINCHE AQUI"), the structure listing, the
// supervisor's typed SQL, and the table's copies to and from other folders ("Copia",
// "Copia 2", "Importa") and from a spreadsheet ("Desde Excel"). The actions that change a
// table or run SQL are the supervisor's: other users find them disabled, and refused if run.

#include "output/query/table_tool.h"
#include "output/query_windows/tformquery.h"

#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;

namespace tesela::output {

class ClickableLabel;
class Tformfiltros;

class Tformfiltrostabla : public Tformquery {
    Q_OBJECT
public:
    explicit Tformfiltrostabla(QueryWindowServices services, QWidget* parent = nullptr);
    ~Tformfiltrostabla() override;

    query::TableTool& tool() { return *tool_; }
    ui::DataSource* dsTable1() const { return dsTable1_; }

    // How "FILTRO" shows the filter builder; tests answer it instead of a modal loop.
    std::function<void(Tformfiltros& dialog)> runFilterDialog;

    QPlainTextEdit* memofiltro = nullptr;
    QPushButton* btonfiltro = nullptr;
    QPushButton* btontabla = nullptr;
    QPushButton* btonestructura = nullptr;
    QPushButton* btonsql = nullptr;
    QPushButton* btonrefresca = nullptr;
    QPushButton* btoncopia = nullptr;
    QPushButton* btoncopia2 = nullptr;
    QPushButton* btonimporta = nullptr;
    QPushButton* btoncambia = nullptr;
    ClickableLabel* lbelvariable = nullptr;
    QLineEdit* editcambio = nullptr;
    QPushButton* btoncorr = nullptr;
    QPushButton* btonbusca = nullptr;

public slots:
    void tabla();
    void filtro();
    void refrescaFiltro();
    void pincheAqui();
    void cambia();
    void corr();
    void busca();
    void estructura();
    void sql();
    void copia();
    void copia2();
    void importa();
    void printGrid() override;
    void importFromSpreadsheet() override;
    void modifica() override;
    void elimina() override;

private:
    void buildToolControls();
    void enableForUser();
    void showTable();
    void showQuery();
    std::string chosenFieldName() const;
    bool askYes(const std::string& question);
    bool askOk(const std::string& question);
    void done();
    // Runs a change of many rows with the grid switched off meanwhile.
    void changingRows(const std::function<void()>& change);

    std::unique_ptr<query::TableTool> tool_;
    ui::DataSource* dsTable1_ = nullptr;
};

} // namespace tesela::output

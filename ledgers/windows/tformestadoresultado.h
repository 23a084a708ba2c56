#pragma once
// Tformestadoresultado, "Estado Resultado Parametrizados": the grouped income statement of the
// process year on the string-grid window, built afresh by "Estado Resultado General"; group
// headings (level 0) and level-2 rows in the company's colours, the other rows in the grid's
// alternating colours.

#include "ledgers/grouped_income_statement.h"
#include "ledgers/windows/tformsqlgrilla.h"

namespace tesela::store {
class TBD;
struct CompanyParameters;
} // namespace tesela::store

namespace tesela::ledgers {

class Tformestadoresultado : public Tformsqlgrilla {
    Q_OBJECT
public:
    Tformestadoresultado(store::TBD& bd, const store::CompanyParameters& parameters,
                         common::LinePrinter& printer, QWidget* parent = nullptr);

    const GroupedStatement& statement() const { return statement_; }
    QColor levelZeroColour() const { return levelZero_; }
    QColor levelTwoColour() const { return levelTwo_; }

    QAction* actgeneral = nullptr; // "Estado Resultado General"

public slots:
    void buildStatement();

protected:
    QColor rowColour(int row) const override;

private:
    store::TBD& bd_;
    GroupedStatement statement_;
    QColor levelZero_;
    QColor levelTwo_;
};

} // namespace tesela::ledgers

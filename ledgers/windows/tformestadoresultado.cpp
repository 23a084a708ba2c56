/*
 * Builds the grouped income statement when its action is triggered and hands it to the base grid
 * as columns and text rows. The statement itself stays in statement_, where rowColour looks up the
 * level of a row, so row n of the grid must be row n of the statement.
 */
#include "ledgers/windows/tformestadoresultado.h"

#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "ledgers/ledger_messages.h"
#include "ledgers/windows/ledger_window_support.h"
#include "ledgers/year_tables.h"
#include "platform/ui/message_boxes.h"
#include "store/datamodule/data_module.h"
#include "store/parameters/company_parameters.h"

#include <QAction>
#include <QToolBar>

namespace tesela::ledgers {

// A colour the company has not set falls back to the constant for its level. Both are fixed here,
// so a later change of the parameters does not reach an open window.
Tformestadoresultado::Tformestadoresultado(store::TBD& bd,
                                           const store::CompanyParameters& parameters,
                                           common::LinePrinter& printer, QWidget* parent)
    : Tformsqlgrilla(printer, parent), bd_(bd),
      levelZero_(colourFromInteger(parameters.colours.level0.value_or(kLevelZeroColour))),
      levelTwo_(colourFromInteger(parameters.colours.level2.value_or(kLevelTwoColour))) {
    setObjectName(QStringLiteral("formestadoresultado"));
    setWindowTitle(QStringLiteral("Estado Resultado Parametrizados"));
    actgeneral = new QAction(QStringLiteral("Estado Resultado"), this);
    actgeneral->setToolTip(QStringLiteral("Estado Resultado General"));
    toolbar->insertAction(actimprime, actgeneral);
    connect(actgeneral, &QAction::triggered, this, &Tformestadoresultado::buildStatement);
}

void Tformestadoresultado::buildStatement() {
    runShowingErrors(this, [&] {
        const int year = bd_.state().process.year();
        if (!chartExists(bd_.session(), year))
            common::raiseUserError(msg::kYearNotDefined);
        // Replaced before setGrid, so that the rows are coloured by the levels of the new
        // statement and not of the one before.
        statement_ = groupedIncomeStatement(readGroupedAccounts(bd_.session()),
                                            readChartTotals(bd_.session(), year));
        // One message for each missing code; the statement is still built.
        for (const std::string& code : statement_.missingAccounts)
            ui::showInformation(this, qs(kGroupedNotInChart + code));
        const common::StringGrid cells = groupedStatementGrid(statement_);
        const std::vector<std::string> kinds = groupedStatementKinds();
        std::vector<Column> columns;
        // The first row of cells holds the headings, and kinds needs an entry for each of them.
        // Widths are 40 for the first column, 260 for the second and 90 from the third on.
        for (std::size_t c = 0; c < cells.front().size(); ++c)
            columns.push_back({qs(cells.front()[c]), c >= 2,
                               c == 0   ? 40
                               : c == 1 ? 260
                                        : 90,
                               kinds[c]});
        // The body starts at row 1, as row 0 has become the column headings.
        setGrid(columns, {cells.begin() + 1, cells.end()});
    });
}

QColor Tformestadoresultado::rowColour(int row) const {
    if (row >= 0 && row < static_cast<int>(statement_.rows.size())) {
        // A row without a level equals neither 0 nor 2, so it takes the base grid's colour like
        // the other levels.
        const std::optional<int>& level = statement_.rows[static_cast<std::size_t>(row)].level;
        if (level == 0)
            return levelZero_;
        if (level == 2)
            return levelTwo_;
    }
    return Tformsqlgrilla::rowColour(row);
}

} // namespace tesela::ledgers

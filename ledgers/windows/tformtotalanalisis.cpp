/*
 * Sums the analysis of the accounts over a date range into rows_, which the grid, the print, the
 * export and the comparison with the balance share. The constructor sets the range and an empty
 * grid before it calls muestra. imprimir reads again before printing, while aExcel and compara use
 * the rows last read.
 */
#include "ledgers/windows/tformtotalanalisis.h"

#include "common/config/program_state.h"
#include "ledgers/analysis_summary_print.h"
#include "ledgers/windows/ledger_window_support.h"
#include "store/datamodule/data_module.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace tesela::ledgers {

Tformtotalanalisis::Tformtotalanalisis(store::TBD& bd, common::LinePrinter& printer,
                                       QWidget* parent)
    : AnalysisWindow(bd, printer, QStringLiteral("Resumen de Analisis"), QStringLiteral("Imprime"),
                     false, parent) {
    setObjectName(QStringLiteral("formtotalanalisis"));
    btoncompara = new QPushButton(QStringLiteral("Compara con Balance"), this);
    btoncompara->setObjectName(QStringLiteral("btoncompara"));
    buttonRow()->insertWidget(3, btoncompara);
    connect(btoncompara, &QPushButton::clicked, this, &Tformtotalanalisis::compara);
    const auto& period = bd_.state().process;
    // With March 2024 as process month the range is 1 January to 31 March 2024. The first date can
    // be dereferenced unchecked because 1 January exists in every year.
    setRange(*db::Date::make(period.year(), 1, 1), period.lastDay());
    showGrid(accountAnalysisGrid({}), accountAnalysisKinds());
    muestra();
}

void Tformtotalanalisis::readRows() {
    rows_ = readAccountAnalysisTotals(bd_.session(), year(), range());
    shown_ = true;
    showGrid(accountAnalysisGrid(rows_), accountAnalysisKinds());
}

void Tformtotalanalisis::imprimir() {
    printWith([this] {
        readRows(); // what is printed is what the dates now choose
        printAccountAnalysisTotals(printer_, range(), rows_);
    });
}

void Tformtotalanalisis::aExcel() {
    exportStringGrid(this, accountAnalysisGrid(rows_), accountAnalysisKinds(), kAnalysisSheet);
}

void Tformtotalanalisis::compara() {
    // shown_ is set only once a read has returned, so after a failed first read there is nothing
    // to compare; a read that found no rows still counts.
    if (!shown_)
        return;
    printWith([this] {
        printBalanceComparison(printer_, range(),
                               compareWithBalance(bd_.session(), year(), rows_, range()));
    });
}

} // namespace tesela::ledgers

/*
 * Sums one account's analysis by auxiliary and keeps the result in rows_, which the grid, the
 * print and the export share. readRows refills rows_ from the account and range now chosen;
 * imprimir calls it first, while aExcel sends the rows last read.
 */
#include "ledgers/windows/tformresumenanalisis.h"

#include "ledgers/analysis_summary_print.h"
#include "ledgers/windows/ledger_window_support.h"
#include "store/datamodule/data_module.h"

#include <QComboBox>
#include <QDateEdit>

namespace tesela::ledgers {

Tformresumenanalisis::Tformresumenanalisis(store::TBD& bd, common::LinePrinter& printer,
                                           QWidget* parent)
    : AnalysisWindow(bd, printer, QStringLiteral("Resumen de Analisis"), QStringLiteral("Imprimir"),
                     true, parent) {
    setObjectName(QStringLiteral("formresumenanalisis"));
    runShowingErrors(this, [this] { fillLookup(); });
    showGrid(auxiliarySummaryGrid({}), auxiliarySummaryKinds());
}

void Tformresumenanalisis::readRows() {
    // Without an account the read is skipped and the rows are emptied, so figures of the previous
    // account do not stay in the grid.
    rows_ = account().empty() ? std::vector<AuxiliarySummaryRow>{}
                              : readAuxiliarySummary(bd_.session(), account(), range());
    showGrid(auxiliarySummaryGrid(rows_), auxiliarySummaryKinds());
}

void Tformresumenanalisis::imprimir() {
    printWith([this] {
        readRows(); // what is printed is what the dates and the account now choose
        printAuxiliarySummary(printer_, accountHeading(), range(), rows_);
    });
}

void Tformresumenanalisis::aExcel() {
    exportStringGrid(this, auxiliarySummaryGrid(rows_), auxiliarySummaryKinds(), kAnalysisSheet);
}

} // namespace tesela::ledgers

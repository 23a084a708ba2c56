#pragma once
// Tformresumenanalisis, "Resumen de Analisis": the analysis lines of one account with
// auxiliaries (bank accounts left out) summed by auxiliary over the voucher dates of the range,
// with the debtor or creditor balance of each; its print "R E S U M E N   D E   C U E N T A"
// and "A Excel".

#include "ledgers/windows/analysis_window.h"

namespace tesela::ledgers {

class Tformresumenanalisis : public AnalysisWindow {
    Q_OBJECT
public:
    Tformresumenanalisis(store::TBD& bd, common::LinePrinter& printer, QWidget* parent = nullptr);

    const std::vector<AuxiliarySummaryRow>& rows() const { return rows_; }

public slots:
    void imprimir() override;
    void aExcel() override;

protected:
    void readRows() override;

private:
    std::vector<AuxiliarySummaryRow> rows_;
};

} // namespace tesela::ledgers

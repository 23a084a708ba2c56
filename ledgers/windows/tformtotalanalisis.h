#pragma once
// Tformtotalanalisis, "Resumen de Analisis" of every account: the analysis lines of the
// process year's chart summed by account, from 1 January to the end of the process month when
// it opens; "Imprime" ("T O T A L   D E   C U E N T A  C O N   A N A L I S I S"), "A Excel"
// and "Compara con Balance", which prints the sums beside the accounts' month columns with
// their "Diferencia".

#include "ledgers/windows/analysis_window.h"

namespace tesela::ledgers {

class Tformtotalanalisis : public AnalysisWindow {
    Q_OBJECT
public:
    Tformtotalanalisis(store::TBD& bd, common::LinePrinter& printer, QWidget* parent = nullptr);

    const std::vector<AccountAnalysisRow>& rows() const { return rows_; }

    QPushButton* btoncompara = nullptr; // "Compara con Balance"

public slots:
    void imprimir() override;
    void aExcel() override;
    void compara();

protected:
    void readRows() override;

private:
    std::vector<AccountAnalysisRow> rows_;
    bool shown_ = false; // "Compara con Balance" works on rows read
};

} // namespace tesela::ledgers

/*
 * Decides from the account of the current working line whether an analysis row is needed, and if
 * so finds that row, tests it and copies the line's values into it.
 */
#include "vouchers/analysis_completeness.h"

#include "store/datamodule/data_module.h"
#include "store/datamodule/rules.h"

namespace tesela::vouchers {

using store::TBD;

namespace {

bool keepsCostCentre(const std::string& auxiliaryType) {
    return auxiliaryType == "CONTROL" || auxiliaryType == "ACTIVOFIJO";
}

} // namespace

bool analysisRequired(const store::AccountFacts& account) {
    return account.auxiliar && account.auxiliaryType != kPaymentInstrument;
}

bool completeWorkingAnalysis(TBD& bd) {
    db::Table& line = bd.TRContables();
    const auto account = store::findAccount(bd.Cuentas(), line.field("Cuenta").asString());
    // An account that is not found counts as needing no analysis.
    if (!account || !analysisRequired(*account))
        return true;
    db::Table& analysis = bd.TRAnalisis();
    // Locating also makes the row current, which the tests and the edit below depend on.
    if (!analysis.locate("Fecha;Folio;Tipo;Linea",
                         {line.field("Fecha").value(), line.field("Folio").value(),
                          line.field("Tipo").value(), line.field("Linea").value()}))
        return false;
    if (store::rules::trimmedText(analysis, "Auxiliar").empty() ||
        store::rules::trimmedText(analysis, "TipoReferencia").empty() ||
        analysis.field("Referencia").asFloat() == 0)
        return false;
    // Reached on every successful call, so amounts changed on the line since the last one get into
    // the analysis row.
    analysis.edit();
    analysis.field("Cuenta").setValue(line.field("Cuenta").value());
    analysis.field("Debe").setValue(line.field("Debe").value());
    analysis.field("Haber").setValue(line.field("Haber").value());
    // For these types Descripcion is left alone, because acceptAnalysisEntry() keeps the second
    // RUT there.
    if (keepsCostCentre(account->auxiliaryType))
        analysis.field("TipoMoneda").setValue(line.field("CentroCosto").value());
    else
        analysis.field("Descripcion").setValue(line.field("Descripcion").value());
    analysis.post();
    return true;
}

} // namespace tesela::vouchers

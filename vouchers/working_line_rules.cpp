// The lines of the voucher being edited (working table ItConttr): what a new line takes from
// the current voucher, the exclusive debit and credit, and the checks before a line is posted
// while the voucher window shows it. In bulk mode only the new-line defaults, the rounding of
// amounts and the removal of a deleted line's analysis line apply.
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/operation_abandoned.h"
#include "store/datamodule/reference_lookup.h"
#include "store/datamodule/rules.h"
#include "vouchers/analysis_completeness.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_window_hooks.h"

namespace tesela::vouchers::rules {

using store::TBD;
using store::rules::chain;

namespace {

// The working analysis line of a working line goes with it. Done on the table itself so that
// an analysis line the window is not showing goes too.
void removeWorkingAnalysis(TBD& bd, db::DataSet& line) {
    db::Table& analysis = bd.TRAnalisis();
    if (analysis.state() == db::DataSetState::Edit || analysis.state() == db::DataSetState::Insert)
        analysis.checkBrowseMode();
    analysis.connection().execute("DELETE FROM " + db::quoteIdentifier(analysis.tableName()) +
                                      " WHERE Fecha = ? AND Folio = ? AND Tipo = ? AND Linea = ?",
                                  {line.field("Fecha").value(), line.field("Folio").value(),
                                   line.field("Tipo").value(), line.field("Linea").value()});
    if (analysis.active())
        analysis.refresh();
}

void newLine(TBD& bd, db::DataSet& line) {
    CurrentVoucher& voucher = voucherBook(bd).currentVoucher();
    ++voucher.lineCounter;
    line.field("Tipo").setAsString(voucher.tipo);
    line.field("Folio").setAsFloat(static_cast<double>(voucher.folio));
    if (voucher.fecha)
        line.field("Fecha").setAsDate(*voucher.fecha);
    line.field("Linea").setAsFloat(voucher.lineCounter);
    line.field("Descripcion").setAsString(voucher.defaultDescription);
    if (!store::inBulkMode(line))
        if (VoucherWindowHooks* window = voucherBook(bd).shownVoucherWindow())
            window->gridToFirstColumn();
}

// A debit clears the credit and the reverse: a line is either one or the other.
void keepAmountsExclusive(TBD& bd, db::Field changed, std::string_view other) {
    db::DataSet& line = changed.dataSet();
    if (store::inBulkMode(line))
        return;
    if (changed.asFloat() > 0) {
        db::Field counterpart = line.field(other);
        if (counterpart.isNull() || counterpart.asFloat() != 0)
            counterpart.setAsFloat(0);
    }
    if (VoucherWindowHooks* window = voucherBook(bd).shownVoucherWindow())
        window->refreshDisplay();
}

void checkAccountExists(TBD& bd, db::Field account) {
    if (store::inBulkMode(account.dataSet()))
        return;
    const std::string code = account.asString();
    if (!code.empty() && !store::findAccount(bd.Cuentas(), code))
        common::raiseUserError("Cuenta " + code + " No existe");
}

// The checks the voucher window relies on before a line leaves the grid.
void checkShownLine(TBD& bd, db::DataSet& line, VoucherWindowHooks& window) {
    const auto account = store::findAccount(bd.Cuentas(), line.field("Cuenta").asString());
    if (!account)
        common::raiseUserError("Cuenta Contable No Definida ");
    if (account->costCentre &&
        !store::rowExists(bd.CCostos(), {"CentroCosto"}, {line.field("CentroCosto").value()}))
        common::raiseUserError("Centro Costo No Definido");
    if (account->expenseItem &&
        !store::rowExists(bd.ItemGastos(), {"Item"}, {line.field("Glosa").value()}))
        common::raiseUserError("Item Gasto No Definido");
    if (line.field("Debe").asFloat() != 0 && line.field("Haber").asFloat() != 0) {
        line.field("Haber").setAsFloat(0);
        window.focusAmountColumn();
        common::raiseUserError("Debe y Haber no pueden ser ambos distintos de cero");
    }
    if (!account->auxiliar)
        removeWorkingAnalysis(bd, line);
    if (window.asksForAnalysis() && window.analysisIncomplete()) {
        window.openAnalysisEntry();
        throw store::OperationAbandoned();
    }
}

void beforePostingLine(TBD& bd, db::DataSet& line) {
    store::rules::roundToWholeNumber(line, "Debe");
    store::rules::roundToWholeNumber(line, "Haber");
    if (store::inBulkMode(line))
        return;
    if (VoucherWindowHooks* window = voucherBook(bd).shownVoucherWindow())
        checkShownLine(bd, line, *window);
    voucherBook(bd).currentVoucher().defaultDescription =
        db::cutToCharacters(line.field("Descripcion").asString(), kDefaultDescriptionSize);
}

} // namespace

void installWorkingLineRules(TBD& bd) {
    db::Table& lines = bd.TRContables();
    chain(lines.onNewRecord, [&bd](db::DataSet& line) { newLine(bd, line); });
    chain(lines.fieldProps("Debe").onChange,
          [&bd](db::Field debe) { keepAmountsExclusive(bd, debe, "Haber"); });
    chain(lines.fieldProps("Haber").onChange,
          [&bd](db::Field haber) { keepAmountsExclusive(bd, haber, "Debe"); });
    chain(lines.fieldProps("Cuenta").onValidate,
          [&bd](db::Field account) { checkAccountExists(bd, account); });
    chain(lines.beforePost, [&bd](db::DataSet& line) { beforePostingLine(bd, line); });
    chain(lines.beforeDelete, [&bd](db::DataSet& line) { removeWorkingAnalysis(bd, line); });
}

} // namespace tesela::vouchers::rules

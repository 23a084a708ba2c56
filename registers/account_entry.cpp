/*
 * Carries out the insert, change and delete of accounts on the shared chart table, whose state
 * says which operation is open. insert() appends a row with defaults, setLevel() may change its
 * level, and accept() checks the code, posts and remembers the defaults for the next account.
 * Posting and deleting each share a transaction with their audit entry. The defaults live in the
 * ChartBook, so installChartRules() must have run before insert() or accept() needs them.
 */
#include "registers/account_entry.h"

#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/text/trim.h"
#include "registers/account_code.h"
#include "registers/accounts_window_hooks.h"
#include "registers/chart_book.h"
#include "registers/chart_rules.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"

#include <algorithm>
#include <cmath>

namespace tesela::registers {

// Named, not anonymous: unity batches compile several files as one.
namespace entry_rows {

bool isOpenRow(db::DataSetState state) {
    return state == db::DataSetState::Insert || state == db::DataSetState::Edit;
}

// The chart shows the stored rows again after a transaction that did not commit.
void showStoredRows(db::Table& chart) {
    // Only a browsing chart is refreshed: a refused post can leave the row open, and its typed
    // values must survive. Errors are swallowed so that the caller can rethrow the original one.
    try {
        if (chart.active() && chart.state() == db::DataSetState::Browse)
            chart.refresh();
    } catch (const std::exception&) {
        // The next move reads the chart again.
    }
}

} // namespace entry_rows

AccountEntry::AccountEntry(store::TBD& bd, common::CurrentUser user)
    : bd_(bd), user_(std::move(user)) {}

db::Table& AccountEntry::chart() const {
    return bd_.Cuentas();
}

int AccountEntry::levelCount() const {
    return bd_.settings().accountLevels;
}

void AccountEntry::activate() {
    db::Table& accounts = chart();
    if (!accounts.active())
        return;
    // The text is cleared even when the filter is off, so that switching a filter on later does
    // not bring back another window's condition.
    if (accounts.filtered() || !accounts.filterText().empty()) {
        accounts.setFiltered(false);
        accounts.setFilterText({});
    }
}

void AccountEntry::insert() {
    user_.requireRight(common::Right::Insert);
    if (!levelsDefined())
        common::raiseUserError(kLevelsUndefinedMessage);
    // The codes of the last level are the longest: if they fit, every level fits.
    if (auto problem = levelProblem(levelCount(), bd_.settings()))
        common::raiseUserError(*problem);
    db::Table& accounts = chart();
    requireNoPendingRow();
    const NewAccountDefaults& defaults = chartBook(bd_).newAccountDefaults();
    accounts.append();
    // The remembered level can exceed the present count: a default of 3 with two levels gives 2.
    // levelsDefined() was checked above, so the bounds of clamp are in order.
    accounts.field("Nivel").setAsFloat(std::clamp(defaults.level, 1, levelCount()));
    accounts.field("CentroCosto").setAsBoolean(false);
    accounts.field("Var1").setAsBoolean(false);
    accounts.field("Auxiliar").setAsBoolean(false);
    accounts.field("Imputable").setAsBoolean(false);
    accounts.field("Habilitada").setAsBoolean(true);
    accounts.field("Equivalencia").setAsString(defaults.classification);
}

bool AccountEntry::inserting() const {
    return chart().state() == db::DataSetState::Insert;
}

bool AccountEntry::pending() const {
    return entry_rows::isOpenRow(chart().state());
}

int AccountEntry::level() const {
    db::Table& accounts = chart();
    // A row being inserted into an empty chart already has its level, hence the test of pending()
    // beside isEmpty().
    if (!accounts.active() || (accounts.isEmpty() && !pending()))
        return 1;
    return std::max(1, static_cast<int>(std::lround(accounts.field("Nivel").asFloat())));
}

std::string AccountEntry::setLevel(int wanted) {
    // Outside an insert nothing is written and the mask returned is that of the stored level. The
    // inner max() keeps the bounds of clamp valid when no levels are defined.
    if (inserting())
        chart().field("Nivel").setAsFloat(std::clamp(wanted, 1, std::max(1, levelCount())));
    return levelMask();
}

std::string AccountEntry::levelMask() const {
    // With no levels defined min() gives 0, for which the mask is empty.
    return registers::levelMask(std::min(level(), levelCount()), bd_.settings());
}

void AccountEntry::checkNewCode(std::string_view code) const {
    const std::string typed(text::trimmed(code));
    // An empty code passes here, so the code edit can be left blank; accept() is what refuses it.
    if (!typed.empty() && store::findAccount(chart(), typed))
        common::raiseUserError("Cuenta " + typed + " ya existe");
}

void AccountEntry::accept(std::string_view typedCode) {
    db::Table& accounts = chart();
    const db::DataSetState state = accounts.state();
    if (!entry_rows::isOpenRow(state))
        return;
    // Taken before the post, because the audit text below still needs to know which operation it
    // was.
    const bool insertingRow = state == db::DataSetState::Insert;
    user_.requireRight(insertingRow ? common::Right::Insert : common::Right::Modify);
    const int rowLevel = level();
    if (insertingRow) {
        const std::string code(text::trimmed(typedCode));
        if (code.empty()) {
            // The window is optional: without one shown, the error alone is raised.
            if (AccountsWindowHooks* window = chartBook(bd_).shownAccountsWindow())
                window->maximiseAndFocusCode();
            common::raiseUserError(" Debe ingresar Cuenta Contable ");
        }
        // The shape is checked before the lookup, and both before the field is written, so a
        // refused code does not reach the row.
        if (auto problem = codeProblem(code, rowLevel, bd_.settings()))
            common::raiseUserError(*problem);
        checkNewCode(code);
        accounts.field("Cuenta").setAsString(code);
    }
    // The flag is only ever raised here; at other levels it stays as the row has it.
    if (imputableAtLevel(rowLevel, bd_.settings()))
        accounts.field("Imputable").setAsBoolean(true);
    // Read from the row and not from typedCode, since a change ignores what was typed.
    const std::string code = accounts.field("Cuenta").asString();
    const std::string classification = accounts.field("Equivalencia").asString();
    postWithAudit(std::string(insertingRow ? "Ingresa" : "Modifica") + " Cuenta " + code);
    // Reached only after the commit: a refused post throws past this line and the earlier defaults
    // stay.
    chartBook(bd_).newAccountDefaults() = NewAccountDefaults{rowLevel, classification};
}

void AccountEntry::postWithAudit(const std::string& auditText) {
    db::Table& accounts = chart();
    try {
        // The guard is declared inside the try, so it is already destroyed when the handler
        // rereads the chart.
        db::TransactionGuard transaction(accounts.connection());
        accounts.post();
        bd_.audit().grababitacora(auditText);
        transaction.commit();
    } catch (...) {
        entry_rows::showStoredRows(accounts);
        throw;
    }
}

void AccountEntry::cancel() {
    db::Table& accounts = chart();
    if (accounts.active())
        accounts.cancel();
}

void AccountEntry::remove() {
    user_.requireRight(common::Right::Delete);
    db::Table& accounts = chart();
    if (!accounts.active())
        return;
    requireNoPendingRow();
    if (accounts.isEmpty())
        return;
    // Copied first, because the audit entry is written after the row is gone.
    const std::string code = accounts.field("Cuenta").asString();
    try {
        db::TransactionGuard transaction(accounts.connection());
        accounts.remove();
        bd_.audit().grababitacora("Elimina  Cuenta " + code);
        transaction.commit();
    } catch (...) {
        entry_rows::showStoredRows(accounts);
        throw;
    }
}

void AccountEntry::requireNoPendingRow() const {
    // A second append or a delete would act on a table that still has an open row, so the user has
    // to settle that one first.
    if (pending())
        common::raiseUserError(
            "Acepte o cancele primero la cuenta " +
            std::string(inserting() ? "que está ingresando" : "que está modificando"));
}

void AccountEntry::completePending(std::string_view typedCode) {
    if (pending())
        accept(typedCode);
}

} // namespace tesela::registers

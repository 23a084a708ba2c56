/*
 * Moves the voucher lines and analysis rows of one account to another with two UPDATE statements
 * under one transaction. checkReassignableAccount serves a single account field, while
 * checkReassignment compares the pair and is run again by reassignAccount just before the change.
 * The checks read the chart through accountState, a query apart from the dataset, so the chart's
 * current row stays where it is. The updates go past the open datasets as well, which is why their
 * views are read again at the end.
 */
#include "registers/reassign_account.h"

#include "common/config/program_state.h"
#include "common/core/user_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"

#include <optional>
#include <string>

namespace tesela::registers {

// Named, not anonymous: unity batches compile several files as one.
namespace reassign_steps {

struct AccountState {
    bool imputable = false;
    bool enabled = false;
    bool auxiliar = false;
    std::string auxiliaryType;
};

std::string text(const db::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    return {};
}

// Null and text count as false, so an account whose flag was never filled in is treated as not
// imputable, not enabled or without auxiliary.
bool flag(const db::Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return *i != 0;
    if (const auto* d = std::get_if<double>(&value))
        return *d != 0;
    return false;
}

// An empty result stands for both an empty code and a code the chart does not hold; the callers
// give the same refusal for the two.
std::optional<AccountState> accountState(store::TBD& bd, std::string_view code) {
    if (code.empty())
        return std::nullopt;
    db::Table& chart = bd.Cuentas();
    db::Statement st = chart.connection().prepare(
        "SELECT Imputable, Habilitada, Auxiliar, TipoAuxiliar FROM " +
        db::quoteIdentifier(chart.tableName()) + " WHERE Cuenta = :cuenta LIMIT 1");
    st.bind(0, db::Value{std::string(code)});
    if (!st.step())
        return std::nullopt;
    AccountState state;
    state.imputable = flag(st.column(0));
    state.enabled = flag(st.column(1));
    state.auxiliar = flag(st.column(2));
    state.auxiliaryType = text(st.column(3));
    // A type left behind on an account without auxiliaries must not count. Two accounts with
    // Auxiliar 0, one still holding "CLIENTES" and the other blank, thus compare as equal in
    // checkReassignment.
    if (!state.auxiliar)
        state.auxiliaryType.clear();
    return state;
}

std::string auxiliariesText(const AccountState& account) {
    return account.auxiliar ? "Auxiliar " + account.auxiliaryType : std::string("sin Auxiliar");
}

// The module's views of the changed tables read them again, whatever the transaction's end.
class RefreshViews {
public:
    // Holds references only, so both tables must outlive the object.
    RefreshViews(db::Table& lines, db::Table& analysis) : lines_(lines), analysis_(analysis) {}
    ~RefreshViews() {
        // Each table has its own try: a failure on the lines does not keep the analysis from being
        // refreshed, and no exception may leave a destructor. A table with a row being edited is
        // skipped so that the typed values are not lost.
        for (db::Table* table : {&lines_, &analysis_}) {
            try {
                if (table->active() && table->state() == db::DataSetState::Browse)
                    table->refresh();
            } catch (const std::exception&) {
                // The next move reads the table again.
            }
        }
    }
    RefreshViews(const RefreshViews&) = delete;
    RefreshViews& operator=(const RefreshViews&) = delete;

private:
    db::Table& lines_;
    db::Table& analysis_;
};

} // namespace reassign_steps

void checkReassignableAccount(store::TBD& bd, std::string_view code) {
    const auto account = reassign_steps::accountState(bd, code);
    if (!account || !account->imputable)
        common::raiseUserError("Debe ser cuenta Imputable ");
}

void checkReassignment(store::TBD& bd, std::string_view oldCode, std::string_view newCode) {
    // The checks below dereference both accounts, so the two presence tests have to stay in front
    // of them.
    const auto from = reassign_steps::accountState(bd, oldCode);
    if (!from)
        common::raiseUserError("Debe ingresar Cuenta Origen ");
    const auto to = reassign_steps::accountState(bd, newCode);
    if (!to)
        common::raiseUserError("Debe ingresar Cuenta nueva ");
    if (!from->imputable || !to->imputable)
        common::raiseUserError("Debe ser cuenta Imputable ");
    if (oldCode == newCode)
        common::raiseUserError("La cuenta nueva debe ser distinta de la cuenta a cambiar");
    if (!to->enabled)
        common::raiseUserError("Cuenta " + std::string(newCode) + " no está habilitada");
    // The message names both accounts with their auxiliaries, so the user sees which side differs.
    if (from->auxiliar != to->auxiliar || from->auxiliaryType != to->auxiliaryType)
        common::raiseUserError(
            "Las cuentas deben tener el mismo Auxiliar y Tipo Auxiliar: " + std::string(oldCode) +
            " " + reassign_steps::auxiliariesText(*from) + ", " + std::string(newCode) + " " +
            reassign_steps::auxiliariesText(*to));
}

ReassignOutcome reassignAccount(store::TBD& bd, const common::CurrentUser& user,
                                std::string_view oldCode, std::string_view newCode) {
    user.requireRight(common::Right::Modify);
    checkReassignment(bd, oldCode, newCode);
    db::Table& lines = bd.ItContables();
    db::Table& analysis = bd.Analisis();
    db::Connection& company = lines.connection();
    // The transaction covers a single connection. With the two tables on different ones, a failure
    // could leave the lines changed and the analysis not, so the change is refused before it
    // starts.
    if (&analysis.connection() != &company)
        throw db::EngineError(db::EngineError::Kind::State,
                              "Las líneas de comprobantes y los análisis deben estar en la misma "
                              "carpeta para cambiar una cuenta");
    const int year = bd.state().process.year();
    const db::Value from{std::string(oldCode)};
    const db::Value to{std::string(newCode)};
    ReassignOutcome outcome;
    // Declared before the transaction so that it is destroyed after it: the views then read the
    // committed or rolled back rows, not the state in between.
    reassign_steps::RefreshViews refresh(lines, analysis);
    db::TransactionGuard transaction(company);
    // The lines are chosen by account alone, within the table the dataset is bound to. The
    // analysis rows are also limited by date: for process year 2023, from 2023-01-01 to
    // 2023-12-31, both days included.
    company.execute("UPDATE " + db::quoteIdentifier(lines.tableName()) +
                        " SET Cuenta = :nueva WHERE Cuenta = :anterior",
                    {to, from});
    // Has to be read before the next statement runs, since the count belongs to the last one.
    outcome.lines = company.changesOfLastStatement();
    company.execute("UPDATE " + db::quoteIdentifier(analysis.tableName()) +
                        " SET Cuenta = :nueva WHERE Cuenta = :anterior AND Fecha >= :desde AND "
                        "Fecha <= :hasta",
                    {to, from, db::Value{std::to_string(year) + "-01-01"},
                     db::Value{std::to_string(year) + "-12-31"}});
    outcome.analysisRows = company.changesOfLastStatement();
    // Comes before the commit, so an exception here leaves the function with neither update
    // committed.
    bd.audit().grababitacora("Cambia Cuenta " + std::string(oldCode) + " por " +
                             std::string(newCode));
    transaction.commit();
    return outcome;
}

} // namespace tesela::registers

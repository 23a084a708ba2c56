// The chart of accounts: defaults of a new account, the checks before it is stored (the parent
// test among them, so an account without its parent level is never stored), and the checks
// before an account is deleted. A stored account keeps its code, and keeps its auxiliaries while
// analysis rows name it: voucher lines, analysis rows and the documents matched through them
// find their account by that code and that type.
#include "registers/chart_rules.h"

#include "common/core/user_error.h"
#include "registers/accounts_window_hooks.h"
#include "registers/chart_book.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/operation_abandoned.h"
#include "store/datamodule/reference_lookup.h"
#include "store/datamodule/rules.h"

#include <cmath>
#include <memory>

namespace tesela::registers {

// The parent is looked for only in `preceding`, the account just before in code order. That is
// enough because accounts sharing a prefix sort together: before 1.01.002 may come its sibling
// 1.01.001, which shares "1.01" as well as the parent would.
bool precededByParent(std::string_view code, int level, const std::optional<std::string>& preceding,
                      const store::DataModuleSettings& settings) {
    if (level <= 1)
        return true;
    if (!preceding)
        return false;
    // With levels of 1, 2 and 3 digits a level 3 code shares 4 characters: 1.02.001 after 1.01.005
    // compares "1.02" with "1.01" and fails. The size tests matter because substr shortens
    // quietly, so two codes "1" would otherwise match at length 4.
    const auto shared = static_cast<std::size_t>(settings.codeLength(level - 1));
    return code.size() >= shared && preceding->size() >= shared &&
           code.substr(0, shared) == std::string_view(*preceding).substr(0, shared);
}

bool imputableAtLevel(int level, const store::DataModuleSettings& settings) {
    return level == settings.accountLevels;
}

namespace rules {

using store::TBD;
using store::rules::chain;

namespace {

// The account as stored, while it is being edited.
struct StoredAccount {
    // Kept from before the edit, since the dataset's own `Cuenta` may already hold what the user
    // typed.
    std::string code;
    bool auxiliar = false;
    // Trimmed like the value it is compared with, so added blanks alone do not count as a change.
    std::string auxiliaryType;
};

int levelOf(db::DataSet& account) {
    return static_cast<int>(std::lround(account.field("Nivel").asFloat()));
}

void checkKeptCode(db::DataSet& account, const StoredAccount& stored) {
    if (account.field("Cuenta").asString() != stored.code)
        common::raiseUserError("La cuenta " + stored.code +
                               " conserva su código: no se puede cambiar por " +
                               account.field("Cuenta").asString());
}

// Matching finds an account's documents by its auxiliary type: a change would hide them.
void checkAuxiliariesKept(TBD& bd, db::DataSet& account, const StoredAccount& stored) {
    const bool auxiliar = account.field("Auxiliar").asBoolean();
    const std::string type = store::rules::trimmedText(account, "TipoAuxiliar");
    // The type counts only while the account is auxiliary: going from one type to another is a
    // change, while a leftover type on an account that was not auxiliary and still is not is none.
    // The analysis rows are searched only after a change, under the stored code.
    const bool changed = auxiliar != stored.auxiliar || (auxiliar && type != stored.auxiliaryType);
    if (changed && store::rowExists(bd.Analisis(), {"Cuenta"}, {db::Value{stored.code}}))
        common::raiseUserError("Cuenta " + stored.code +
                               " tiene análisis: no se puede cambiar Auxiliar ni Tipo Auxiliar");
}

// Runs before every post. The two checks against the stored account hold for any edit; the
// required fields, the derived `Imputable` and the parent test apply only while the accounts
// window is shown.
void checkBeforeStoring(TBD& bd, db::DataSet& account, const StoredAccount& stored) {
    const bool editing = account.state() == db::DataSetState::Edit;
    if (editing)
        checkKeptCode(account, stored);
    AccountsWindowHooks* window = chartBook(bd).shownAccountsWindow();
    // Code that posts without the window has to fill `Imputable` and check the parent itself,
    // because nothing below runs for it.
    if (window == nullptr) {
        if (editing)
            checkAuxiliariesKept(bd, account, stored);
        return;
    }
    // An account that is not auxiliary keeps no auxiliary type or account type, whatever was typed
    // before the box was unticked.
    if (!account.field("Auxiliar").asBoolean()) {
        account.field("TipoAuxiliar").clear();
        account.field("TipoCuenta").clear();
    }
    if (editing)
        checkAuxiliariesKept(bd, account, stored);
    // The window is moved to the code field first, because raising the error leaves this function.
    if (store::rules::trimmedText(account, "Cuenta").empty()) {
        window->maximiseAndFocusCode();
        common::raiseUserError(" Debe ingresar Cuenta Contable ");
    }
    if (store::rules::trimmedText(account, "Descripcion").empty())
        common::raiseUserError("Debe ingresar Descripción");
    if (store::rules::trimmedText(account, "Equivalencia").empty())
        common::raiseUserError("Debe ingresar Clasificación");
    if (account.field("Auxiliar").asBoolean() &&
        store::rules::trimmedText(account, "TipoAuxiliar").empty())
        common::raiseUserError("Debe ingresar Tipo Auxiliar");
    // `Imputable` is overwritten from the level on each post made with the window, so a value set
    // by hand does not last.
    const int level = levelOf(account);
    account.field("Imputable").setAsBoolean(imputableAtLevel(level, bd.settings()));

    const std::string code = account.field("Cuenta").asString();
    // While editing, the stored code is left out of the search for the preceding account, so the
    // account cannot be taken for its own predecessor.
    const std::string excluded = editing ? stored.code : "";
    if (!precededByParent(code, level, store::precedingAccount(bd.Cuentas(), code, excluded),
                          bd.settings()))
        common::raiseUserError("Cuenta sin nivel anterior");
}

// Movements and analysis rows block the deletion with or without the window. The question comes
// last, so the user is not asked about an account that would be refused anyway.
void checkBeforeDeleting(TBD& bd, db::DataSet& account) {
    const std::string code = account.field("Cuenta").asString();
    if (store::rowExists(bd.ItContables(), {"Cuenta"}, {db::Value{code}}))
        common::raiseUserError("Existen movimientos para Cuenta " + code);
    if (store::rowExists(bd.Analisis(), {"Cuenta"}, {db::Value{code}}))
        common::raiseUserError("Existe análisis para Cuenta " + code);
    AccountsWindowHooks* window = chartBook(bd).shownAccountsWindow();
    if (window == nullptr)
        return;
    // Subaccounts follow their parent in code order, so the next account's level is enough: 1.01
    // (level 2) followed by 1.01.001 (level 3) is refused, followed by 1.02 (level 2) it is not.
    if (const auto next = store::followingAccountLevel(bd.Cuentas(), code);
        next && *next > levelOf(account))
        common::raiseUserError("Cuenta " + code + " tiene subcuentas");
    // Answering no stops the deletion by exception, with a type of its own that tells it apart
    // from a refusal.
    if (!window->confirmYesNo("¿Seguro que desea eliminar cuenta : " + code + " ?"))
        throw store::OperationAbandoned();
}

} // namespace

// The handlers share one StoredAccount through the shared pointer, which lives as long as they do.
// `bd` is captured by reference and must outlive them.
void hangChartRules(TBD& bd) {
    db::Table& chart = bd.Cuentas();
    // The account as stored, while it is being edited: it is not its own parent.
    auto stored = std::make_shared<StoredAccount>();

    chain(chart.onNewRecord, [&bd, stored](db::DataSet& account) {
        *stored = StoredAccount{};
        account.field("Imputable").setAsBoolean(imputableAtLevel(levelOf(account), bd.settings()));
        if (AccountsWindowHooks* window = chartBook(bd).shownAccountsWindow())
            window->enterAcceptState();
    });
    // The copy has to be taken before the edit begins, as the checks at post time compare against
    // it. Existing movements only bring a warning here; the edit goes on.
    chain(chart.beforeEdit, [&bd, stored](db::DataSet& account) {
        *stored =
            StoredAccount{account.field("Cuenta").asString(), account.field("Auxiliar").asBoolean(),
                          store::rules::trimmedText(account, "TipoAuxiliar")};
        AccountsWindowHooks* window = chartBook(bd).shownAccountsWindow();
        if (window != nullptr &&
            store::rowExists(bd.ItContables(), {"Cuenta"}, {db::Value{stored->code}}))
            window->warn("Cuenta Contable con movimientos ");
    });
    chain(chart.beforePost,
          [&bd, stored](db::DataSet& account) { checkBeforeStoring(bd, account, *stored); });
    chain(chart.beforeDelete, [&bd](db::DataSet& account) { checkBeforeDeleting(bd, account); });
}

} // namespace rules
} // namespace tesela::registers

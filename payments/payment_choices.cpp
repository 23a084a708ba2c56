/*
 * Answers the lookups behind the payment windows with plain queries, keeping no state between
 * calls. An account's auxiliary type, returned with the account, is the key to the rest: it
 * selects the caption, whether a RUT is checked, and the register in which a name is searched.
 * Types are compared as exact, upper-case text.
 */
#include "payments/payment_choices.h"

#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"

namespace tesela::payments {

using store::TBD;

namespace {

// The condition goes into the SQL unquoted and must not add parameters, as only the two flags are
// bound.
std::vector<AccountChoice> accountsWhere(TBD& bd, const std::string& condition) {
    db::Table& chart = bd.Cuentas();
    db::Statement st = chart.connection().prepare(
        "SELECT Cuenta, Descripcion, TipoAuxiliar FROM " + db::quoteIdentifier(chart.tableName()) +
        " WHERE Imputable = :imputable AND Habilitada = :habilitada AND " + condition +
        " ORDER BY Cuenta");
    st.bindAll({db::Value{std::int64_t{1}}, db::Value{std::int64_t{1}}});
    std::vector<AccountChoice> accounts;
    while (st.step())
        accounts.push_back(
            {db::textOf(st.column(0)), db::textOf(st.column(1)), db::textOf(st.column(2))});
    return accounts;
}

} // namespace

std::vector<AccountChoice> payableAccounts(TBD& bd) {
    return accountsWhere(bd, "TipoAuxiliar IN ('CLIENTES', 'PROVEEDORES', 'PERSONAL', "
                             "'HONORARIOS', 'OTROS')");
}

std::string pickListCaptionOf(std::string_view tipoAuxiliar) {
    if (tipoAuxiliar == "PROVEEDORES")
        return "PROVEDORES";
    return std::string(tipoAuxiliar);
}

// Any other type, even an unknown one, is checked.
bool rutCheckedFor(std::string_view tipoAuxiliar) {
    return tipoAuxiliar != "CONTROL" && tipoAuxiliar != "ACTIVOFIJO";
}

std::optional<std::string> auxiliaryName(TBD& bd, std::string_view tipoAuxiliar,
                                         std::string_view rut) {
    db::Table* table = &bd.Auxiliares();
    std::string sql;
    std::vector<db::Value> params = {db::Value{std::string(rut)}};
    if (tipoAuxiliar == "CLIENTES" || tipoAuxiliar == "PROVEEDORES") {
        table = tipoAuxiliar == "CLIENTES" ? &bd.Clientes() : &bd.Proveedores();
        // The company name wins when filled; COALESCE makes a NULL one count as blank, so `Nombre`
        // is used.
        sql = "SELECT CASE WHEN COALESCE(Empresa, '') = '' THEN Nombre ELSE Empresa END FROM " +
              db::quoteIdentifier(table->tableName()) + " WHERE Rut = :rut";
    } else if (tipoAuxiliar == "HONORARIOS") {
        table = &bd.Honorarios();
        sql = "SELECT Nombre FROM " + db::quoteIdentifier(table->tableName()) + " WHERE Rut = :rut";
    } else {
        // This register is searched by type as well as RUT, hence the second parameter, pushed
        // after the RUT to match the placeholders' order.
        sql = "SELECT Nombre FROM " + db::quoteIdentifier(table->tableName()) +
              " WHERE Rut = :rut AND Tipo = :tipo";
        params.push_back(db::Value{std::string(tipoAuxiliar)});
    }
    db::Statement st = table->connection().prepare(sql);
    st.bindAll(params);
    // nullopt means no row; a registered auxiliary with a blank name still gives a string.
    if (!st.step())
        return std::nullopt;
    return db::textOf(st.column(0));
}

} // namespace tesela::payments

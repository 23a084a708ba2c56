/*
 * Answers each question with its own prepared statement on the connection of the table passed in,
 * so the dataset's cursor plays no part. The caller's table supplies only the connection and the
 * stored name; codes and values go in as bound parameters. Finding no row is an ordinary result,
 * nullopt or false.
 */
#include "store/datamodule/reference_lookup.h"

#include "platform/db/connection.h"
#include "platform/db/sql_text.h"

#include <cmath>

namespace tesela::store {

namespace {

using db::numberOf;
using db::textOf;

bool flag(const db::Value& value) {
    return numberOf(value) != 0;
}

std::string chartName(db::Table& chart) {
    return db::quoteIdentifier(chart.tableName());
}

} // namespace

std::optional<AccountFacts> findAccount(db::Table& chart, std::string_view code) {
    db::Statement st = chart.connection().prepare(
        "SELECT Cuenta, Descripcion, Nivel, Imputable, Auxiliar, CentroCosto, Var1, "
        "TipoAuxiliar, Equivalencia FROM " +
        chartName(chart) + " WHERE Cuenta = ? LIMIT 1");
    st.bind(0, db::Value{std::string(code)});
    if (!st.step())
        return std::nullopt;
    AccountFacts facts;
    // Columns are read by position, so this order must follow the SELECT list above.
    facts.code = textOf(st.column(0));
    facts.description = textOf(st.column(1));
    // Rounding before the cast keeps a level held as 1.9999 from being truncated to 1.
    facts.level = static_cast<int>(std::lround(numberOf(st.column(2))));
    facts.imputable = flag(st.column(3));
    facts.auxiliar = flag(st.column(4));
    facts.costCentre = flag(st.column(5));
    facts.expenseItem = flag(st.column(6));
    facts.auxiliaryType = textOf(st.column(7));
    facts.equivalence = textOf(st.column(8));
    return facts;
}

// When 1.02 is being changed to 1.03, the stored 1.02 would otherwise come back as its own
// predecessor.
std::optional<std::string> precedingAccount(db::Table& chart, std::string_view code,
                                            std::string_view excluded) {
    db::Statement st = chart.connection().prepare(
        "SELECT Cuenta FROM " + chartName(chart) +
        " WHERE Cuenta < ? AND Cuenta <> ? ORDER BY Cuenta DESC LIMIT 1");
    st.bind(0, db::Value{std::string(code)});
    st.bind(1, db::Value{std::string(excluded)});
    if (!st.step())
        return std::nullopt;
    return textOf(st.column(0));
}

std::optional<int> followingAccountLevel(db::Table& chart, std::string_view code) {
    db::Statement st = chart.connection().prepare("SELECT Nivel FROM " + chartName(chart) +
                                                  " WHERE Cuenta > ? ORDER BY Cuenta LIMIT 1");
    st.bind(0, db::Value{std::string(code)});
    if (!st.step())
        return std::nullopt;
    return static_cast<int>(std::lround(numberOf(st.column(0))));
}

bool rowExists(db::Table& table, const std::vector<std::string>& fields,
               const std::vector<db::Value>& values) {
    std::string sql = "SELECT 1 FROM " + db::quoteIdentifier(table.tableName());
    // Fields Tipo and Rut give WHERE Tipo = ? AND Rut = ?; with no fields, any row counts as a
    // match.
    for (std::size_t i = 0; i < fields.size(); ++i)
        sql += (i == 0 ? " WHERE " : " AND ") + db::quoteIdentifier(fields[i]) + " = ?";
    sql += " LIMIT 1";
    db::Statement st = table.connection().prepare(sql);
    // Values pair with fields by position, and a null value matches nothing under SQL equality.
    st.bindAll(values);
    return st.step();
}

} // namespace tesela::store

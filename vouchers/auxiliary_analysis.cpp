/*
 * Reads accounting analysis lines and the accounts and auxiliaries they refer to, through SQL
 * prepared on the connection of each data module table. A range turns into a WHERE clause with
 * bound values, and every row found goes through one column mapping to the caller's visitor; the
 * list form merely collects what the visitor receives. A range that names an auxiliary but neither
 * type nor account is split into one query per stored type. Nothing here writes to the tables, and
 * no state is kept between calls apart from a constant list of type names.
 */
#include "vouchers/auxiliary_analysis.h"

#include "platform/db/connection.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "store/datamodule/data_module.h"

#include <cmath>

namespace tesela::vouchers {

namespace {

using db::dateOf;
using db::numberOf;
using db::textOf;

// Upper end of a document range left open, so that BETWEEN always has two bounds.
constexpr double kHighestDocumentNumber = 999999999;

// lineOf reads these columns by position, 0 for Fecha to 14 for Haber: a column added or moved
// here must be moved there too.
constexpr const char* kAnalysisColumns =
    "Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, TipoAuxiliar, Auxiliar, TipoReferencia, "
    "Referencia, FechaReferencia, FechaVencimiento, Valor, Debe, Haber";

// Needs a statement standing on a row and selecting kAnalysisColumns in that order. Folio arrives
// as a floating number and is rounded to the nearest integer, not truncated.
AnalysisLine lineOf(const db::Statement& st) {
    AnalysisLine line;
    line.fecha = dateOf(st.column(0));
    line.folio = std::llround(numberOf(st.column(1)));
    line.tipo = textOf(st.column(2));
    line.linea = numberOf(st.column(3));
    line.cuenta = textOf(st.column(4));
    line.descripcion = textOf(st.column(5));
    line.tipoAuxiliar = textOf(st.column(6));
    line.auxiliar = textOf(st.column(7));
    line.tipoReferencia = textOf(st.column(8));
    line.referencia = numberOf(st.column(9));
    line.fechaReferencia = dateOf(st.column(10));
    line.fechaVencimiento = dateOf(st.column(11));
    line.valor = numberOf(st.column(12));
    line.debe = numberOf(st.column(13));
    line.haber = numberOf(st.column(14));
    return line;
}

// The WHERE clause and its values: fixed text per field present, the values bound.
struct Condition {
    std::string sql;
    std::vector<db::Value> values;

    // An absent value adds no term, so the field is left unrestricted; a present but empty text
    // still is a condition. Term and value are added together, which keeps `values` in the order
    // of the parameters in the text.
    void equal(const char* field, const char* parameter, const std::optional<std::string>& v) {
        if (!v)
            return;
        add(std::string(field) + " = " + parameter);
        values.emplace_back(*v);
    }
    void add(const std::string& term) { sql += (sql.empty() ? " WHERE " : " AND ") + term; }
};

} // namespace

// A first number of 0 means all documents, whatever `last` says: (0, 50) becomes 0 to 999999999. A
// last number of 0 means a single document: (120, 0) becomes 120 to 120. Other pairs stay as
// given, so (120, 80) matches nothing.
DocumentRange documentRange(std::string tipoReferencia, double first, double last) {
    DocumentRange range{std::move(tipoReferencia), first, last};
    if (first == 0)
        range.last = kHighestDocumentNumber;
    else if (last == 0)
        range.last = first;
    return range;
}

namespace {

// Both orders end in Fecha, Folio, Tipo and Linea, so lines of the same document come out by date
// and voucher position.
const char* orderOf(AnalysisOrder order) {
    return order == AnalysisOrder::ByAccount
               ? " ORDER BY Cuenta, TipoAuxiliar, Auxiliar, TipoReferencia, Referencia, Fecha, "
                 "Folio, Tipo, Linea"
               : " ORDER BY TipoAuxiliar, Auxiliar, Cuenta, TipoReferencia, Referencia, Fecha, "
                 "Folio, Tipo, Linea";
}

// Rows are handed over one at a time while the statement is still open, so a large range is never
// held in memory; an exception from `visit` ends the walk.
void visitRange(db::Table& analysis, const AnalysisRange& range,
                const std::function<void(const AnalysisLine&)>& visit) {
    Condition where;
    where.equal("Cuenta", ":cuenta", range.cuenta);
    where.equal("TipoAuxiliar", ":tipoauxiliar", range.tipoAuxiliar);
    where.equal("Auxiliar", ":auxiliar", range.auxiliar);
    if (range.documents) {
        where.add("TipoReferencia = :tiporeferencia");
        where.add("Referencia BETWEEN :desde AND :hasta");
        where.values.emplace_back(range.documents->tipoReferencia);
        where.values.emplace_back(range.documents->first);
        where.values.emplace_back(range.documents->last);
    }
    db::Statement st = analysis.connection().prepare(
        std::string("SELECT ") + kAnalysisColumns + " FROM " +
        db::quoteIdentifier(analysis.tableName()) + where.sql + orderOf(range.order));
    st.bindAll(where.values);
    while (st.step())
        visit(lineOf(st));
}

// The auxiliary types present in `Analisis`, in order, each found by one seek on the index
// `auxiliar` (whose leading field it is) instead of a walk over the table.
std::vector<std::string> storedAuxiliaryTypes(db::Table& analysis) {
    db::Statement st = analysis.connection().prepare("SELECT MIN(TipoAuxiliar) FROM " +
                                                     db::quoteIdentifier(analysis.tableName()) +
                                                     " WHERE TipoAuxiliar > :previo");
    std::vector<std::string> types;
    std::string previous;
    for (;;) {
        // One prepared statement serves all rounds; it is reset before the next type is bound.
        st.reset();
        st.bindAll({db::Value{previous}});
        // MIN without GROUP BY yields a row even when nothing matches, so the end shows as a null
        // value rather than as a missing row. With CLIENTES and OTROS stored, the rounds give
        // CLIENTES, OTROS, then null.
        if (!st.step() || db::isNull(st.column(0)))
            break;
        previous = textOf(st.column(0));
        types.push_back(previous);
    }
    return types;
}

} // namespace

void forEachAnalysisLine(store::TBD& bd, const AnalysisRange& range,
                         const std::function<void(const AnalysisLine&)>& visit) {
    db::Table& analysis = bd.Analisis();
    // A document range does not change this choice: it is copied into `perType` and applied under
    // each type.
    const bool onlyAuxiliary = range.auxiliar && !range.tipoAuxiliar && !range.cuenta;
    if (!onlyAuxiliary) {
        visitRange(analysis, range, visit);
        return;
    }
    // One RUT under every auxiliary type: a range (type, RUT) per type, types ascending, which
    // is the order of the index `auxiliar`.
    AnalysisRange perType = range;
    // The requested order is overridden here: the queries run type after type, so only an order
    // led by the type holds across their joined results.
    perType.order = AnalysisOrder::ByAuxiliary;
    for (const std::string& type : storedAuxiliaryTypes(analysis)) {
        perType.tipoAuxiliar = type;
        visitRange(analysis, perType, visit);
    }
}

// Holds the whole range in memory; forEachAnalysisLine suits callers that need each line just
// once.
std::vector<AnalysisLine> readAnalysisLines(store::TBD& bd, const AnalysisRange& range) {
    std::vector<AnalysisLine> lines;
    forEachAnalysisLine(bd, range, [&](const AnalysisLine& line) { lines.push_back(line); });
    return lines;
}

bool hasAnalysisLines(store::TBD& bd) {
    db::Table& analysis = bd.Analisis();
    db::Statement st = analysis.connection().prepare(
        "SELECT 1 FROM " + db::quoteIdentifier(analysis.tableName()) + " LIMIT 1");
    return st.step();
}

std::vector<AuxiliaryAccount> auxiliaryAccounts(store::TBD& bd) {
    db::Table& chart = bd.Cuentas();
    db::Statement st = chart.connection().prepare("SELECT Cuenta, Descripcion, TipoAuxiliar FROM " +
                                                  db::quoteIdentifier(chart.tableName()) +
                                                  " WHERE Auxiliar = :auxiliar ORDER BY Cuenta");
    // In the chart of accounts `Auxiliar` is a numeric flag, 1 for accounts with auxiliaries,
    // unlike the text key of the same name in the analysis lines.
    st.bindAll({db::Value{std::int64_t{1}}});
    std::vector<AuxiliaryAccount> accounts;
    while (st.step())
        accounts.push_back({textOf(st.column(0)), textOf(st.column(1)), textOf(st.column(2))});
    return accounts;
}

// Looks the account up by its code alone; nullopt when the chart does not have it.
std::optional<AuxiliaryAccount> findAuxiliaryAccount(store::TBD& bd, const std::string& cuenta) {
    db::Table& chart = bd.Cuentas();
    db::Statement st = chart.connection().prepare("SELECT Cuenta, Descripcion, TipoAuxiliar FROM " +
                                                  db::quoteIdentifier(chart.tableName()) +
                                                  " WHERE Cuenta = :cuenta");
    st.bindAll({db::Value{cuenta}});
    if (!st.step())
        return std::nullopt;
    return AuxiliaryAccount{textOf(st.column(0)), textOf(st.column(1)), textOf(st.column(2))};
}

std::vector<Auxiliary> auxiliariesOfType(store::TBD& bd, const std::string& tipo,
                                         AuxiliaryOrder order) {
    db::Table& register_ = bd.Auxiliares();
    // Auxiliaries sharing a name are listed by RUT, which keeps their order stable.
    db::Statement st = register_.connection().prepare(
        "SELECT Rut, Nombre FROM " + db::quoteIdentifier(register_.tableName()) +
        " WHERE Tipo = :tipo" +
        (order == AuxiliaryOrder::ByRut ? " ORDER BY Tipo, Rut" : " ORDER BY Tipo, Nombre, Rut"));
    st.bindAll({db::Value{tipo}});
    std::vector<Auxiliary> auxiliaries;
    while (st.step())
        auxiliaries.push_back({textOf(st.column(0)), textOf(st.column(1))});
    return auxiliaries;
}

// nullopt means not registered, while a registered auxiliary with an empty name gives an empty
// text.
std::optional<std::string> registeredAuxiliaryName(store::TBD& bd, const std::string& tipo,
                                                   const std::string& rut) {
    db::Table& register_ = bd.Auxiliares();
    db::Statement st = register_.connection().prepare("SELECT Nombre FROM " +
                                                      db::quoteIdentifier(register_.tableName()) +
                                                      " WHERE Tipo = :tipo AND Rut = :rut");
    st.bindAll({db::Value{tipo}, db::Value{rut}});
    if (!st.step())
        return std::nullopt;
    return textOf(st.column(0));
}

// The fixed choice of types, in this order and not alphabetical, whether or not any line uses
// them; storedAuxiliaryTypes gives those in use. The list is built on the first call and the
// reference stays valid afterwards.
const std::vector<std::string>& auxiliaryTypes() {
    static const std::vector<std::string> types = {
        "CLIENTES", "PROVEEDORES", "HONORARIOS", "PERSONAL", "CONTROL", "ACTIVOFIJO", "OTROS"};
    return types;
}

} // namespace tesela::vouchers

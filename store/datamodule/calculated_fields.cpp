// Calculated and lookup fields: monthly balances of the chart and totals of voucher headers
// (bulk mode only, they cost a read per row), bank names of analysis lines, line totals of
// documents and the real amounts of budgets.
#include "common/core/month.h"
#include "common/core/peso_rounding.h"
#include "common/core/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/rules.h"

#include <array>
#include <string>

namespace tesela::store::rules {

namespace {

constexpr std::string_view kBalanceFormat = "###,###,###";
constexpr std::string_view kHeaderTotalFormat = "####,###,###,###";
constexpr int kDescriptionSize = 50;

// Reads a column of a raw statement as a number. An integer is widened, and a null or a value of
// another type counts as 0, so an empty sum needs no check by the callers.
double number(const db::Value& value) {
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

// The month's name is also the stem of column names: the chart's columns add "Debe" or "Haber" to
// it and the budgets' calculated fields add "Real". A change in its spelling breaks those field
// lookups and the SQL built from them.
std::string month(int m) {
    return std::string(common::monthName(m));
}

// Assets and losses carry a debit balance; liabilities and gains a credit balance.
bool debitNature(const std::string& equivalence) {
    // The comparison is exact, so every other text, an empty one included, is treated as credit
    // nature.
    return equivalence == "ACTIVO" || equivalence == "PERDIDA";
}

void declareMonthlyBalances(db::Table& chart) {
    for (int m = 1; m <= 12; ++m) {
        chart.addCalculatedField(month(m), db::FieldType::Float);
        chart.fieldProps(month(m)).displayFormat = kBalanceFormat;
    }
    chart.addCalculatedField("Total", db::FieldType::Float);
    chart.fieldProps("Total").displayFormat = kBalanceFormat;
    chart.fieldProps("Var1").displayLabel = "ItemGasto";
    chart.fieldProps("Var2").displayLabel = "Cuenta Operacional";
    chart.onCalcFields = [](db::DataSet& account) {
        // The tag is read on each calculation. While no BulkMode object holds it at 1, the month
        // fields and "Total" are left unset, not zero.
        if (!inBulkMode(account))
            return;
        const bool debit = debitNature(trimmedText(account, "Equivalencia"));
        double total = 0;
        for (int m = 1; m <= 12; ++m) {
            const double debe = account.field(month(m) + "Debe").asFloat();
            const double haber = account.field(month(m) + "Haber").asFloat();
            // With 500 in Debe and 200 in Haber, an "ACTIVO" account shows 300 and an account of
            // credit nature shows -300.
            const double balance = debit ? debe - haber : haber - debe;
            account.field(month(m)).setAsFloat(balance);
            total += balance;
        }
        account.field("Total").setAsFloat(total);
    };
}

// The handler keeps a reference to the lines table, which must therefore live as long as the
// headers can be calculated.
void declareHeaderTotals(db::Table& headers, db::Table& lines) {
    for (const char* name : {"debe", "haber"}) {
        headers.addCalculatedField(name, db::FieldType::Float);
        headers.fieldProps(name).displayFormat = kHeaderTotalFormat;
    }
    headers.onCalcFields = [&lines](db::DataSet& header) {
        if (!inBulkMode(header))
            return;
        const db::Value fecha = header.field("Fecha").value();
        const db::Value folio = header.field("Folio").value();
        const db::Value tipo = header.field("Tipo").value();
        // A header whose key is incomplete, such as one just being entered, has no lines to add
        // up; in SQL a comparison with null matches no row.
        if (db::isNull(fecha) || db::isNull(folio) || db::isNull(tipo))
            return;
        // The table name is taken at each calculation, so the sums follow the lines dataset when
        // it is renamed for another process year. A separate statement leaves that dataset's
        // current row where it is.
        db::Statement sums = lines.connection().prepare(
            "SELECT " + db::totalSql("Debe") + ", " + db::totalSql("Haber") + " FROM " +
            db::quoteIdentifier(lines.tableName()) + " WHERE Fecha = ? AND Folio = ? AND Tipo = ?");
        // The order of the values must match the question marks: Fecha, Folio, Tipo.
        sums.bindAll({fecha, folio, tipo});
        if (sums.step()) {
            header.field("debe").setAsFloat(number(sums.column(0)));
            header.field("haber").setAsFloat(number(sums.column(1)));
        }
    };
}

void declareBankName(TBD& bd, db::Table& analysis) {
    analysis.addCalculatedField("DesBanco", db::FieldType::String, kDescriptionSize);
    analysis.onCalcFields = [&bd](db::DataSet& line) {
        // The settings are consulted per line because they can be replaced after the rules are
        // installed. Without a bank lookup, or when it finds no name, "DesBanco" stays unset.
        const auto& bankName = bd.settings().bankName;
        if (!bankName)
            return;
        if (auto name = bankName(line.field("Auxiliar").asString()))
            line.field("DesBanco").setAsString(*name);
    };
}

void declareLineTotal(db::Table& lines, bool withSecondDescription) {
    lines.addCalculatedField("Total", db::FieldType::Float);
    if (withSecondDescription)
        lines.addCalculatedField("Descripcion2", db::FieldType::String, kDescriptionSize);
    lines.onCalcFields = [withSecondDescription](db::DataSet& line) {
        // Rounded as the tax documents and the printed invoice round an item: halves up.
        line.field("Total").setAsFloat(common::lineTotal(line.field("Cantidad").asFloat(),
                                                         line.field("PrecioUnitario").asFloat()));
        if (withSecondDescription) {
            const std::string description = line.field("Descripcion").asString();
            // "Descripcion2" is what follows the first blank: "A10 Mesa chica" gives "Mesa chica",
            // and a text with no blank gives an empty string.
            const auto blank = description.find(' ');
            line.field("Descripcion2")
                .setAsString(blank == std::string::npos ? std::string()
                                                        : description.substr(blank + 1));
        }
    };
}

// Unlike the balances of the chart, these amounts do not depend on bulk mode: each budget row
// calculated costs one read of the chart.
void declareBudgetReal(db::Table& budgets, db::Table& chart) {
    for (int m = 1; m <= 12; ++m)
        budgets.addCalculatedField(month(m) + "Real", db::FieldType::Float);
    budgets.onCalcFields = [&chart](db::DataSet& budget) {
        const db::Value code = budget.field("Cuenta").value();
        // The chart has no table name until it is bound to a year, and then there is nothing to
        // query.
        if (db::isNull(code) || chart.tableName().empty())
            return;
        std::string columns;
        // The columns come in pairs, Debe then Haber, month by month; the subtraction at the end
        // relies on this order.
        for (int m = 1; m <= 12; ++m)
            columns += (m == 1 ? "" : ", ") + month(m) + "Debe, " + month(m) + "Haber";
        std::array<double, 24> movements{};
        try {
            db::Statement st = chart.connection().prepare("SELECT " + columns + " FROM " +
                                                          db::quoteIdentifier(chart.tableName()) +
                                                          " WHERE Cuenta = ? LIMIT 1");
            st.bind(0, code);
            // An account that is not in the chart leaves the real amounts unset, whereas one
            // without movements shows 0.
            if (!st.step())
                return;
            for (int c = 0; c < 24; ++c)
                movements[static_cast<std::size_t>(c)] = number(st.column(c));
        } catch (const db::EngineError&) {
            return; // a year without its chart: budgets show no real amounts
        }
        // Month m, counted from 0, uses positions 2m and 2m + 1, so the third month takes 4 and 5.
        // The result is Debe minus Haber whatever the account's nature: a gain with only 900 in
        // Haber shows -900.
        for (std::size_t m = 0; m < 12; ++m)
            budget.field(month(static_cast<int>(m) + 1) + "Real")
                .setAsFloat(movements[2 * m] - movements[2 * m + 1]);
    };
}

// The value of `keyFields` in the table is looked up in `sourceKey` of the source, and `result` is
// the source field shown. The definition holds a pointer to the source dataset, not a copy.
void declareLookup(db::Table& table, std::string name, int size, std::string keyFields,
                   db::DataSet& source, std::string sourceKey, std::string result) {
    table.addLookupField(db::LookupDef{std::move(name), db::FieldType::String, size,
                                       std::move(keyFields), &source, std::move(sourceKey),
                                       std::move(result)});
}

} // namespace

// Each dataset has a single onCalcFields slot and every declaration that uses it assigns it anew,
// so a second one on the same dataset would silently drop the first. Further calculated fields for
// a dataset belong in its existing handler.
void installCalculatedFields(TBD& bd) {
    declareMonthlyBalances(bd.Cuentas());
    declareHeaderTotals(bd.CContables(), bd.ItContables());
    declareLookup(bd.ItContables(), "DesCuenta", kDescriptionSize, "Cuenta", bd.Cuentas(), "Cuenta",
                  "Descripcion");
    bd.ItContables().fieldProps("Glosa").displayLabel = "ItemGasto";
    declareBankName(bd, bd.TRAnalisis());
    declareBankName(bd, bd.Analisis());
    declareLineTotal(bd.ItVentas(), true);
    declareLineTotal(bd.ITCOMPRAS(), false);
    declareBudgetReal(bd.Presupuestos(), bd.Cuentas());
    declareLookup(bd.bolhonventas(), "Nombre", 150, "Rut", bd.Clientes(), "Rut", "Nombre");
    declareLookup(bd.bolhonventasit(), "descuentas", kDescriptionSize, "Cuenta", bd.Cuentas(),
                  "Cuenta", "Descripcion");
}

} // namespace tesela::store::rules

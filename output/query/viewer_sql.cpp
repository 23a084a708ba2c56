#include "output/query/viewer_sql.h"

#include "platform/db/schema.h"
#include "platform/db/sql_text.h"

namespace tesela::output::query {

// The supplier and the customer tables have a `rut` too: the document's is the one shown.
const std::string_view kPurchasesViewSql =
    "select faccompras.rut, tipodocumento, documento, fecha, fechavencimiento, neto, exento, "
    "valoriva, total, procesado, anoproceso, mesproceso, nombre, empresa, direccion  from "
    "faccompras, tabproveedores where faccompras.rut = tabproveedores.rut";
const std::string_view kSalesViewSql =
    "select facventas.rut, tipodocumento, documento, fecha, fechavencimiento, neto, valoriva, "
    "total, procesado, anoproceso, mesproceso, nombre, empresa, direccion from facventas, "
    "tabclientes where facventas.rut = tabclientes.rut";

void ViewerSelection::chooseTable(std::string_view tableName) {
    tableName_ = std::string(tableName);
    sql_ = "select * from " + db::quoteIdentifier(tableName);
}

void ViewerSelection::choosePurchases() {
    tableName_.clear();
    sql_ = std::string(kPurchasesViewSql);
}

void ViewerSelection::chooseSales() {
    tableName_.clear();
    sql_ = std::string(kSalesViewSql);
}

std::optional<std::string>
ViewerSelection::orderedBy(std::string_view column,
                           const std::vector<std::string>& resultFields) const {
    if (sql_.empty())
        return std::nullopt;
    for (const auto& field : resultFields)
        if (db::sameName(field, column))
            // The result as a whole is ordered, so a name that two joined tables share is
            // not ambiguous.
            return "select * from (" + sql_ + ") as viewed order by " +
                   db::quoteIdentifier(field);
    return std::nullopt;
}

} // namespace tesela::output::query

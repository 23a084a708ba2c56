/*
 * Takes a book's header, item and customer or supplier tables from the data module and quotes
 * their stored names, ready to be joined into SQL text.
 */
#include "taxdocs/document_sql.h"

#include "platform/db/sql_text.h"
#include "store/datamodule/data_module.h"

namespace tesela::taxdocs {

BookSql bookSql(store::TBD& bd, TaxBook book) {
    auto quoted = [](db::Table& table) {
        return db::quoteIdentifier(table.tableName());
    };
    if (book == TaxBook::Sales)
        return {quoted(bd.Ventas()), quoted(bd.ItVentas()), quoted(bd.Clientes())};
    return {quoted(bd.COMPRAS()), quoted(bd.ITCOMPRAS()), quoted(bd.Proveedores())};
}

} // namespace tesela::taxdocs

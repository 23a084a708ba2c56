#pragma once
// The SQL of the table viewer "Consultas tablas": a table of the company chosen from its list,
// or the purchase or sales documents joined with their supplier or customer. The text outlives
// the viewer window: the next viewer's "Buscar" runs it again. Ordering by a column accepts only
// a column of the result, written as a quoted name: nothing the user types reaches the SQL.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::output::query {

// "Compras" and "Ventas" of the viewer's group.
extern const std::string_view kPurchasesViewSql;
extern const std::string_view kSalesViewSql;

class ViewerSelection {
public:
    // "select * from" the table, its name quoted as an identifier.
    void chooseTable(std::string_view tableName);
    void choosePurchases();
    void chooseSales();

    const std::string& sql() const { return sql_; }
    const std::string& tableName() const { return tableName_; } // empty for the joined views

    // The SQL ordered by one column of its result, matched without regard to case against the
    // result's field names; nullopt for anything else.
    std::optional<std::string> orderedBy(std::string_view column,
                                         const std::vector<std::string>& resultFields) const;

private:
    std::string sql_;
    std::string tableName_;
};

} // namespace tesela::output::query

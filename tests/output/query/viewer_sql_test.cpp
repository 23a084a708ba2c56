// The table viewer's SQL: a chosen table, the joined documents, and ordering by a result column
// only.
#include "output/query/typed_sql.h"
#include "output/query/viewer_sql.h"
#include "tests/output/query/query_fixture.h"

namespace tesela::output::query {
namespace {

using testing::QueryTest;

// Runs the statements a ViewerSelection builds on the tables of a test book and looks at what
// comes back. A table, the purchases or the sales are chosen first, then the selection's SQL is
// set on a query and opened. The column names read from that open query are handed to orderedBy,
// which gives an ordered statement when the typed name is one of them and nothing otherwise. A
// query is closed before it gets its next statement.
class ViewerSql : public QueryTest {
protected:
    std::vector<std::string> resultFields(db::Query& q) {
        std::vector<std::string> names;
        for (int i = 0; i < q.fieldCount(); ++i)
            names.push_back(q.fieldAt(i).name());
        return names;
    }
    // Starts from the first record on each call, so it can be called again for another column of
    // the same open query. It leaves the query past its last record; an empty result gives an
    // empty vector.
    std::vector<std::string> columnOf(db::Query& q, const std::string& field) {
        std::vector<std::string> values;
        for (q.first(); !q.eof(); q.next())
            values.push_back(q.field(field).asString());
        return values;
    }
};

TEST_F(ViewerSql, TheChosenTableIsQuotedAsAName) {
    ViewerSelection selection;
    selection.chooseTable("Prueba");
    EXPECT_EQ(selection.sql(), "select * from \"Prueba\"");
    selection.chooseTable("x\"; DROP TABLE Prueba; --");
    // The quote inside the name is doubled, so the whole text stays one quoted name: no table is
    // called that, and nothing after the semicolon becomes a statement of its own.
    EXPECT_EQ(selection.sql(), "select * from \"x\"\"; DROP TABLE Prueba; --\"");
    selection.choosePurchases();
    // Choosing the purchases also forgets the table chosen before.
    EXPECT_EQ(selection.tableName(), "");
}

TEST_F(ViewerSql, OrderByAcceptsOnlyAColumnOfTheResult) {
    makeTable({{"A1", "PEDRO"}, {"A2", "ANA"}, {"A3", "JUAN"}});
    ViewerSelection selection;
    selection.chooseTable("Prueba");
    db::Query q(session(), testing::kCompanyDb);
    q.setSql(selection.sql());
    q.open();
    const auto fields = resultFields(q);

    // Typed in lower case, "nombre" still finds the column "Nombre". The rows were stored as
    // PEDRO, ANA, JUAN by key, so ANA, JUAN, PEDRO can only come from the ordering.
    auto ordered = selection.orderedBy("nombre", fields);
    ASSERT_TRUE(ordered);
    q.close();
    q.setSql(*ordered);
    q.open();
    EXPECT_EQ(columnOf(q, "Nombre"), (std::vector<std::string>{"ANA", "JUAN", "PEDRO"}));

    // Several of these would be valid after "order by" (a direction, the position 1, a quoted
    // name), yet each is refused because the whole text has to equal a column name.
    for (const char* typed :
         {"x; DROP TABLE Prueba", "Nombre desc", "1", "Nombre; DROP TABLE t", "\"Nombre\"", ""})
        EXPECT_FALSE(selection.orderedBy(typed, fields)) << typed;
    EXPECT_EQ(book.rowCount(testing::kCompanyDb, "Prueba"), 3);
    EXPECT_FALSE(ViewerSelection{}.orderedBy("Nombre", fields)) << "no SQL chosen yet";
}

TEST_F(ViewerSql, PurchasesAndSalesJoinTheirSupplierOrCustomerAndOrderByRut) {
    db::Database& company = session().database(testing::kCompanyDb);
    company.connection().execute(
        "insert into facCompras (Rut, TipoDocumento, Documento, Fecha, Neto, Total) values "
        "('96.512.340-K', 'FACTURA', 10, '2024-03-05', 1000, 1190),"
        "('76.543.210-3', 'FACTURA', 11, '2024-03-06', 2000, 2380)");
    company.connection().execute(
        "insert into facVentas (Rut, TipoDocumento, Documento, Fecha, Neto, Total) values "
        "('76.543.210-3', 'FACTURA', 1, '2024-03-07', 500, 595)");
    company.connection().execute("insert into tabProveedores (Rut, Nombre) values "
                                 "('96.512.340-K', 'PROVEEDOR UNO'), ('76.543.210-3', 'PROV DOS')");
    // Clears a customer the book may already hold under this Rut, so that the insert does not meet
    // a duplicate and the sale joins to one name.
    company.connection().execute("delete from tabClientes where Rut = '76.543.210-3'");
    company.connection().execute(
        "insert into tabClientes (Rut, Nombre) values ('76.543.210-3', 'CLIENTE UNO')");

    ViewerSelection selection;
    selection.choosePurchases();
    db::Query q(session(), testing::kCompanyDb);
    q.setSql(selection.sql());
    q.open();
    auto fields = resultFields(q);
    ASSERT_EQ(fields.size(), 15u);
    // The purchase of 96.512.340-K was inserted first, so PROV DOS in front shows that the order
    // by Rut took effect.
    auto ordered = selection.orderedBy("RUT", fields);
    ASSERT_TRUE(ordered);
    q.close();
    q.setSql(*ordered);
    q.open();
    EXPECT_EQ(columnOf(q, "nombre"), (std::vector<std::string>{"PROV DOS", "PROVEEDOR UNO"}));
    EXPECT_EQ(q.field("fecha").type(), db::FieldType::Date) << "dates stay dates when ordered";
    EXPECT_EQ(columnOf(q, "fecha"), (std::vector<std::string>{"06/03/2024", "05/03/2024"}));

    selection.chooseSales();
    q.close();
    q.setSql(selection.sql());
    q.open();
    EXPECT_EQ(columnOf(q, "nombre"), std::vector<std::string>{"CLIENTE UNO"});
}

} // namespace
} // namespace tesela::output::query

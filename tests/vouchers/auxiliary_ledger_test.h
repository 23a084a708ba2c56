#pragma once
// The subsidiary ledger the query tests read, posted on the test book (process month March
// 2024) through the working tables:
//   customer 76.543.210-3 on 1.01.003 CLIENTES
//     FACTURA 119  15/02  I 1  debit 100 000, paid 18/03 I 4 (so March shows only the payment)
//     FACTURA 120  04/03  I 2  debit 500 000, paid 20/03 I 5 (settled)
//     FACTURA 121  10/03  I 3  debit 300 000, due 10/04 (open)
//   supplier 96.512.340-K on 2.01.001 PROVEEDORES
//     FACTURA 56   08/03  T 1  credit 80 000 (open)
//   the customer's RUT is a supplier too: FACTURA 900 22/03 E 1 credit 70 000 on 2.01.001
//   CONTROL codes on 1.01.004 EXISTENCIAS, the first two equal in their first 12 characters:
//     PRODUCTO-0001-A  GUIA 7  08/03  T 1  debit 50 000, quantity 10
//     PRODUCTO-0001-B  GUIA 8  08/03  T 1  debit 30 000, quantity 5
//     O'HIGGINS-1      GUIA 9  09/03  T 2  debit 10 000, quantity 2

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/sql_text.h"
#include "tests/support/book_fixture.h"

#include <string>

namespace tesela::vouchers::testing {

using namespace tesela::store::testing;

inline constexpr const char* kStock = "1.01.004";
inline constexpr const char* kCodeA = "PRODUCTO-0001-A";
inline constexpr const char* kCodeB = "PRODUCTO-0001-B";
inline constexpr const char* kQuotedCode = "O'HIGGINS-1";

inline LineSpec analysed(LineSpec line, std::string auxiliary, double number,
                         std::string type = "FACTURA") {
    line.analysis = AnalysisSpec{std::move(auxiliary), std::move(type), number};
    return line;
}

inline void addStockAccountAndRegisters(TestBook& book) {
    db::Table& chart = book.bd().Cuentas();
    chart.append();
    chart.field("Cuenta").setAsString(kStock);
    chart.field("Descripcion").setAsString("EXISTENCIAS");
    chart.field("Nivel").setAsFloat(3);
    chart.field("Imputable").setAsBoolean(true);
    chart.field("Habilitada").setAsBoolean(true);
    chart.field("Equivalencia").setAsString("ACTIVO");
    chart.field("Auxiliar").setAsBoolean(true);
    chart.field("TipoAuxiliar").setAsString("CONTROL");
    chart.post();
    db::Table& auxiliaries = book.bd().Auxiliares();
    for (const auto& [type, key, name] :
         {std::tuple{"CONTROL", kCodeA, "TORNILLOS"}, std::tuple{"CONTROL", kCodeB, "TUERCAS"},
          std::tuple{"CONTROL", kQuotedCode, "PERNOS"},
          std::tuple{"PROVEEDORES", kCustomer, "FERRETERIA EL PERNO"}}) {
        auxiliaries.append();
        auxiliaries.field("Tipo").setAsString(type);
        auxiliaries.field("Rut").setAsString(key);
        auxiliaries.field("Nombre").setAsString(name);
        auxiliaries.post();
    }
}

// Quantities and due dates the entry would have taken, written on the stored analysis rows.
inline void setAnalysisDetail(TestBook& book, const std::string& auxiliary, double number,
                              double quantity, const std::string& dueDate) {
    db::Table& analysis = book.bd().Analisis();
    analysis.connection().execute(
        "UPDATE " + db::quoteIdentifier(analysis.tableName()) +
            " SET Valor = ?, FechaVencimiento = ? WHERE Auxiliar = ? AND Referencia = ?",
        {db::Value{quantity}, db::Value{dueDate}, db::Value{auxiliary}, db::Value{number}});
}

inline void postAuxiliaryLedger(TestBook& book) {
    addStockAccountAndRegisters(book);
    const VoucherSpec vouchers[] = {
        {"I",
         1,
         15,
         "Factura 119",
         {analysed(debit("1.01.003", 100000), kCustomer, 119), credit("4.01.001", 100000)},
         2},
        {"I",
         2,
         4,
         "Factura 120",
         {analysed(debit("1.01.003", 500000), kCustomer, 120), credit("4.01.001", 500000)}},
        {"I",
         3,
         10,
         "Factura 121",
         {analysed(debit("1.01.003", 300000), kCustomer, 121), credit("4.01.001", 300000)}},
        {"I",
         4,
         18,
         "Pago factura 119",
         {debit("1.01.001", 100000), analysed(credit("1.01.003", 100000), kCustomer, 119)}},
        {"I",
         5,
         20,
         "Pago factura 120",
         {debit("1.01.001", 500000), analysed(credit("1.01.003", 500000), kCustomer, 120)}},
        {"T",
         1,
         8,
         "Compra de mercaderias",
         {analysed(debit(kStock, 50000), kCodeA, 7, "GUIA"),
          analysed(debit(kStock, 30000), kCodeB, 8, "GUIA"),
          analysed(credit("2.01.001", 80000), kSupplier, 56)}},
        {"T",
         2,
         9,
         "Pernos de caja",
         {analysed(debit(kStock, 10000), kQuotedCode, 9, "GUIA"), credit("1.01.001", 10000)}},
        {"E",
         1,
         22,
         "Compra a cliente",
         {debit("1.02.001", 70000), analysed(credit("2.01.001", 70000), kCustomer, 900)}},
    };
    db::Table& analysis = book.bd().Analisis();
    const std::string table = db::quoteIdentifier(analysis.tableName());
    for (const VoucherSpec& voucher : vouchers) {
        const auto outcome = book.postVoucher(voucher);
        (void)outcome;
        // The entry gives each analysis row the line's description.
        analysis.connection().execute("UPDATE " + table +
                                          " SET Descripcion = ? WHERE Tipo = ? AND Folio = ?",
                                      {db::Value{voucher.description}, db::Value{voucher.tipo},
                                       db::Value{static_cast<double>(voucher.folio)}});
    }
    // The book's writer takes the type from its own chart, which has no stock account.
    analysis.connection().execute(
        "UPDATE " + table + " SET TipoAuxiliar = ? WHERE Cuenta = ?",
        {db::Value{std::string("CONTROL")}, db::Value{std::string(kStock)}});
    setAnalysisDetail(book, kCodeA, 7, 10, "2024-03-31");
    setAnalysisDetail(book, kCodeB, 8, 5, "2024-03-31");
    setAnalysisDetail(book, kQuotedCode, 9, 2, "2024-03-31");
    setAnalysisDetail(book, kCustomer, 121, 0, "2024-04-10");
}

} // namespace tesela::vouchers::testing

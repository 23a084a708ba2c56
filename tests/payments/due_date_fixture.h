/*
 * Writes thirteen analysis rows by plain SQL, so that a listing test controls due days, debits and
 * credits without posting vouchers. `insertDueDateFixture` turns each `AnalysisRow` of its table
 * into one insert, with the day numbers made into dates by `TestBook::day`. Rows with the same
 * account, auxiliary, reference type and number form one cheque or document, whose amount the
 * listings must work out. Call it once on a new book, because a second call repeats the same
 * inserts.
 */
#pragma once
// Analysis rows of the test book for the due-date listings, written straight into `Analisis`
// (the listings only read it), all in March 2024:
//   bank 1.01.002: cheques 100 (two lines, -500, due 20th), 101 (cancelled, due 10th), 102 (due
//   30th), deposit 7 (800, due 15th);
//   customers 1.01.003: invoices 120 (600 open, due 15th), 121 (paid), 122 (250, auxiliary not
//   registered, due 15th), 123 (90, due 20th);
//   suppliers 2.01.001: invoice 900 (1 000 owed, due 25th).

#include "platform/db/connection.h"
#include "tests/support/book_fixture.h"

namespace tesela::payments::testing {

using store::testing::TestBook;

inline constexpr const char* kBank = "1.01.002";
inline constexpr const char* kCustomers = "1.01.003";
inline constexpr const char* kSuppliers = "2.01.001";
inline constexpr const char* kUnknownCustomer = "11.111.111-1";

struct AnalysisRow {
    const char* cuenta;
    const char* tipoAuxiliar;
    const char* auxiliar;
    const char* tipoReferencia;
    double referencia;
    int issueDay;
    int dueDay;
    double debe;
    double haber;
    // The two defaults let a row stop early: the customer and supplier rows give a folio but no
    // description, so theirs is empty.
    double folio = 1;
    const char* descripcion = "";
};

inline void insertDueDateFixture(TestBook& book) {
    using store::testing::kCustomer;
    using store::testing::kSupplier;
    // Invoice 120 is 1000 debit less 400 credit, 600 open; 121 is 700 less 700, nothing; 900 is
    // 1100 credit less 100 debit, 1000 owed. The second line of cheque 100 falls due on the 22nd,
    // so a listing has to choose between two days. The tests rely on these figures and change with
    // them.
    const AnalysisRow rows[] = {
        {kBank, "BANCO", "BCH", "CHEQUES", 100, 1, 20, 0, 300, 1, "Pago Ferreteria"},
        {kBank, "BANCO", "BCH", "CHEQUES", 100, 2, 22, 0, 200, 2, "Pago Ferreteria"},
        {kBank, "BANCO", "BCH", "CHEQUES", 101, 3, 10, 0, 500, 3, "Pago luz"},
        {kBank, "BANCO", "BCH", "CHEQUES", 101, 3, 10, 500, 0, 4, "Reversa pago luz"},
        {kBank, "BANCO", "BCH", "DEPOSITOS", 7, 4, 15, 800, 0, 5, "Deposito cliente"},
        {kBank, "BANCO", "BCH", "CHEQUES", 102, 4, 30, 0, 50, 6, "Fuera del rango"},
        {kCustomers, "CLIENTES", kCustomer, "FACTURA", 120, 1, 15, 1000, 0, 7},
        {kCustomers, "CLIENTES", kCustomer, "FACTURA", 120, 8, 18, 0, 400, 8},
        {kCustomers, "CLIENTES", kCustomer, "FACTURA", 121, 2, 15, 700, 0, 9},
        {kCustomers, "CLIENTES", kCustomer, "FACTURA", 121, 9, 16, 0, 700, 10},
        {kCustomers, "CLIENTES", kUnknownCustomer, "FACTURA", 122, 3, 15, 250, 0, 11},
        {kCustomers, "CLIENTES", kCustomer, "FACTURA", 123, 3, 20, 90, 0, 12},
        {kSuppliers, "PROVEEDORES", kSupplier, "FACTURA", 900, 5, 25, 100, 1100, 13},
    };
    db::Table& analysis = book.bd().Analisis();
    // Runs on over the whole table, so the lines are numbered 1 to 13 and no two rows share a
    // number.
    int linea = 0;
    for (const AnalysisRow& row : rows)
        analysis.connection().execute(
            "INSERT INTO " + analysis.tableName() +
                " (Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, TipoAuxiliar, Auxiliar,"
                " TipoReferencia, Referencia, FechaReferencia, FechaVencimiento, Debe, Haber)"
                " VALUES (?, ?, 'E', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {db::Value{TestBook::day(row.issueDay).toIso()}, db::Value{row.folio},
             db::Value{static_cast<double>(++linea)}, db::Value{std::string(row.cuenta)},
             db::Value{std::string(row.descripcion)}, db::Value{std::string(row.tipoAuxiliar)},
             db::Value{std::string(row.auxiliar)}, db::Value{std::string(row.tipoReferencia)},
             db::Value{row.referencia}, db::Value{TestBook::day(row.issueDay).toIso()},
             db::Value{TestBook::day(row.dueDay).toIso()}, db::Value{row.debe},
             db::Value{row.haber}});
}

} // namespace tesela::payments::testing

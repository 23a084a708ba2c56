/*
 * Builds a small ledger for the payment tests and gives them short ways to read what a payment
 * changed. The constructor of `PaymentBook` posts three balanced vouchers, then writes the two
 * documents and their owners by SQL, and last fills the special accounts. Document number and
 * auxiliary tie the voucher lines to the document rows, so the constants and the SQL literals must
 * agree. Tests hand `bd()` and `parameters()` to the code they run, then compare the marks and the
 * header count.
 */
#pragma once
// The test book with documents to settle, posted the way the program posts them:
//   sales invoice 500 to the customer, 100 000 (voucher I 1, 2 March), 30 000 collected in cash
//   (voucher I 2, 8 March): 70 000 open;
//   purchase invoice 900 from the supplier, 50 000 (voucher T 1, 4 March), all open.
// FacVentas and facCompras hold both documents unpaid; the customer and the supplier are in
// their registers. The special accounts are the book's cash, bank, customers and suppliers.

#include "common/access/current_user.h"
#include "platform/db/connection.h"
#include "store/parameters/company_parameters.h"
#include "tests/support/book_fixture.h"
#include "tests/support/book_invariants.h"

#include <string>

namespace tesela::payments::testing {

using store::testing::AnalysisSpec;
using store::testing::credit;
using store::testing::debit;
using store::testing::kCustomer;
using store::testing::kSupplier;
using store::testing::LineSpec;
using store::testing::TestBook;
using store::testing::VoucherSpec;

inline constexpr const char* kCash = "1.01.001";
inline constexpr const char* kBankAccount = "1.01.002";
inline constexpr const char* kCustomersAccount = "1.01.003";
inline constexpr const char* kSuppliersAccount = "2.01.001";
inline constexpr double kInvoice = 500;
inline constexpr double kPurchase = 900;

// Takes the line by value, so the analysis is added to a copy and the result can be used directly
// inside a voucher's list of lines. The type is fixed as FACTURA, matching the document rows
// written by the constructor.
inline LineSpec withDocument(LineSpec line, const char* auxiliary, double number) {
    line.analysis = AnalysisSpec{auxiliary, "FACTURA", number};
    return line;
}

class PaymentBook {
public:
    PaymentBook() {
        (void)book.postVoucher(
            VoucherSpec{"I",
                        1,
                        2,
                        "Venta",
                        {withDocument(debit(kCustomersAccount, 100000), kCustomer, kInvoice),
                         credit("4.01.001", 100000)}});
        (void)book.postVoucher(
            VoucherSpec{"I",
                        2,
                        8,
                        "Abono",
                        {debit(kCash, 30000),
                         withDocument(credit(kCustomersAccount, 30000), kCustomer, kInvoice)}});
        (void)book.postVoucher(
            VoucherSpec{"T",
                        1,
                        4,
                        "Compra",
                        {debit("1.02.001", 50000),
                         withDocument(credit(kSuppliersAccount, 50000), kSupplier, kPurchase)}});
        // 500 here and 900 below are `kInvoice` and `kPurchase` written out. Change them together,
        // or the vouchers will refer to documents that the tables do not hold. An empty `sw1`
        // marks the invoice as unpaid; the tests expect S after full payment.
        execute("INSERT INTO " + bd().Ventas().tableName() +
                    " (TipoDocumento, Documento, Rut, Fecha, Total, sw1) VALUES"
                    " ('FACTURA', 500, ?, '2024-03-02', 100000, '')",
                {db::Value{std::string(kCustomer)}});
        execute("INSERT INTO " + bd().COMPRAS().tableName() +
                    " (Rut, TipoDocumento, Documento, Fecha, Total, Enviado) VALUES"
                    " (?, 'FACTURA', 900, '2024-03-04', 50000, 0)",
                {db::Value{std::string(kSupplier)}});
        // The payment windows show this name for the customer, and the tests compare it letter by
        // letter.
        execute("INSERT INTO " + bd().Clientes().tableName() + " (Rut, Empresa) VALUES (?, ?)",
                {db::Value{std::string(kCustomer)}, db::Value{std::string("FERRETERIA EL PERNO")}});
        execute("INSERT INTO " + bd().Proveedores().tableName() + " (Rut, Empresa) VALUES (?, ?)",
                {db::Value{std::string(kSupplier)}, db::Value{std::string("DISTRIBUIDORA SUR")}});
        // The four codes are set before the assignment to `companyParameters`, which passes on
        // what `accounts` holds at that moment.
        accounts.cash = kCash;
        accounts.bank = kBankAccount;
        accounts.customers = kCustomersAccount;
        accounts.suppliers = kSuppliersAccount;
        companyParameters.accounts = accounts;
    }

    const store::CompanyParameters& parameters() const { return companyParameters; }

    store::TBD& bd() { return book.bd(); }

    // Runs on the connection of `Analisis` whatever table the SQL names, so a test needs no
    // connection of its own. The values in `params` fill the question marks in order.
    void execute(const std::string& sql, const std::vector<db::Value>& params = {}) {
        bd().Analisis().connection().execute(sql, params);
    }
    db::Value value(const std::string& sql, const std::vector<db::Value>& params = {}) {
        return bd().Analisis().connection().scalar(sql, params);
    }
    // There is no WHERE clause, so the answer is clear only while the book holds one sales
    // document. A test that adds another needs its own query.
    std::string salesMark() {
        return db::textOf(value("SELECT sw1 FROM " + bd().Ventas().tableName()));
    }
    // Relies on a single purchase row in the same way; the constructor leaves the mark at 0.
    double purchaseMark() {
        return db::numberOf(value("SELECT Enviado FROM " + bd().COMPRAS().tableName()));
    }
    // Gives 3 after construction, one header for each voucher posted, so a test that still reads 3
    // knows that no payment was stored.
    std::int64_t headers() { return book.rowCount("CONTABANUAL", "comc2024"); }

    // An account of the chart beside the book's own.
    void addAccount(const std::string& code, const std::string& description) {
        // The fields are filled between `append` and `post`, which writes the record. Level, flags
        // and the ACTIVO class are fixed, so this suits an asset account that takes entries, not a
        // group heading.
        db::Table& chart = bd().Cuentas();
        chart.append();
        chart.field("Cuenta").setAsString(code);
        chart.field("Descripcion").setAsString(description);
        chart.field("Nivel").setAsFloat(2);
        chart.field("Imputable").setAsBoolean(true);
        chart.field("Habilitada").setAsBoolean(true);
        chart.field("Equivalencia").setAsString("ACTIVO");
        chart.post();
    }

    TestBook book;
    store::SpecialAccounts accounts;
    store::CompanyParameters companyParameters;
    const common::CurrentUser accountant{"CONTADOR", "CONTADOR", "1111", {}};
    // The refusal messages quote the second text, DIGITADOR, so tests that compare them depend on
    // it.
    const common::CurrentUser typist{"DIGITA", "DIGITADOR", "1111", {}};
};

} // namespace tesela::payments::testing

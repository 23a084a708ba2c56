// A company with its chart: vouchers posted through the data module read back through its
// datasets, the way ledgers and reports read them.
#include "tests/support/book_fixture.h"

using namespace tesela;
using namespace tesela::store;
using namespace tesela::store::testing;

class Book : public BookTest {};

TEST_F(Book, VouchersPostedThroughTheDataModuleReadBack) {
    LineSpec receivable = debit("1.01.003", 119000);
    receivable.analysis = AnalysisSpec{kCustomer, "FACTURA", 501};
    LineSpec payable = debit("2.01.001", 50000);
    payable.analysis = AnalysisSpec{kSupplier, "FACTURA", 77};
    LineSpec expense = debit("3.01.001", 20000);
    expense.costCentre = kCostCentre;
    expense.expenseItem = kExpenseItem;

    for (const VoucherSpec& voucher :
         {VoucherSpec{"I",
                      1,
                      4,
                      "Venta factura 501",
                      {receivable, credit("4.01.001", 100000), credit("2.01.002", 19000)}},
          VoucherSpec{"E", 1, 10, "Pago proveedor", {payable, credit("1.01.002", 50000)}},
          VoucherSpec{"T", 1, 28, "Gasto de luz", {expense, credit("1.01.001", 20000)}}}) {
        const vouchers::PostOutcome outcome = book.postVoucher(voucher);
        ASSERT_FALSE(outcome.libraryWarning) << *outcome.libraryWarning;
    }

    // Headers in the order of the voucher list (Numero: Folio;Tipo), with their totals.
    db::Table& headers = bd.CContables();
    headers.setIndexName("Numero");
    std::vector<std::string> listed;
    {
        BulkMode bulk(headers);
        for (headers.first(); !headers.eof(); headers.next()) {
            listed.push_back(headers.field("Tipo").asString() + " " +
                             headers.field("Glosa").asString() + " " +
                             headers.field("debe").displayText());
            EXPECT_EQ(headers.field("debe").asFloat(), headers.field("haber").asFloat());
        }
    }
    EXPECT_EQ(listed,
              (std::vector<std::string>{"E Pago proveedor 50.000", "I Venta factura 501 119.000",
                                        "T Gasto de luz 20.000"}));

    // The lines of one voucher, with the names of their accounts.
    db::Table& lines = bd.ItContables();
    const std::vector<db::Value> key = {db::Value{"2024-03-04"}, db::Value{1.0}, db::Value{"I"}};
    lines.setRange(key, key);
    std::vector<std::string> names;
    for (lines.first(); !lines.eof(); lines.next())
        names.push_back(lines.field("DesCuenta").asString());
    EXPECT_EQ(names, (std::vector<std::string>{"CLIENTES", "VENTAS", "IVA DEBITO"}));
    lines.cancelRange();

    // The open documents of the customer from the analysis lines.
    db::Table& analysis = bd.Analisis();
    analysis.setIndexName("analisis");
    analysis.setRange({db::Value{"1.01.003"}, db::Value{"CLIENTES"}, db::Value{kCustomer}},
                      {db::Value{"1.01.003"}, db::Value{"CLIENTES"}, db::Value{kCustomer}});
    ASSERT_EQ(analysis.recordCount(), 1);
    analysis.first();
    EXPECT_EQ(analysis.field("Referencia").asFloat(), 501);
    EXPECT_EQ(analysis.field("Debe").asFloat(), 119000);
    EXPECT_EQ(analysis.field("Descripcion").asString(), "");

    // Each posting left its entry in the audit log.
    const auto texts = book.auditTexts();
    EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
              (std::vector<std::string>{"Actualiza  COMPROBANTE I 1 04/03/2024",
                                        "Actualiza  COMPROBANTE E 1 10/03/2024",
                                        "Actualiza  COMPROBANTE T 1 28/03/2024"}));
}

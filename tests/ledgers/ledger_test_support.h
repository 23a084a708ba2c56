#pragma once
// What the ledger tests share: a progress panel that records what it was asked to show, a
// fixture year posted over several months on the test book, and reading stored totals.

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "store/datamodule/window_hooks.h"
#include "tests/support/book_fixture.h"

#include <string>

namespace tesela::ledgers::testing {

using namespace tesela::store::testing;

class RecordingPanel : public store::ProgressPanel {
public:
    void begin(std::string_view text, int total) override {
        caption = text;
        steps = total;
        position = 0;
        open = true;
    }
    void step() override { ++position; }
    void end() override { open = false; }

    std::string caption;
    int steps = 0;
    int position = 0;
    bool open = false;
};

inline db::Connection& yearConnection(TestBook& book) {
    return book.session().database(store::databases::kContabAnual).connection();
}

// A stored month column of an account of 2024 (0 when null).
inline double storedColumn(TestBook& book, const std::string& code, const std::string& column) {
    const db::Value v =
        book.valueOf(store::databases::kContabAnual,
                     "SELECT " + column + " FROM ctas2024 WHERE Cuenta = ?", {db::Value{code}});
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    return 0;
}

// A year of the book: sales in January and February, expenses and a purchase of furniture in
// March, a loss month in May. Only accounts without auxiliaries, so no analysis lines.
//   Jan  I 1  05/01  CAJA 1.000.000 / VENTAS 1.000.000
//   Feb  I 2  10/02  CAJA 400.000 / VENTAS 336.134, IVA DEBITO 63.866
//   Mar  E 1  05/03  GASTOS GENERALES 250.000 / CAJA 250.000
//   Mar  T 1  20/03  MUEBLES Y UTILES 300.000 / IVA DEBITO 300.000
//   May  E 3  31/05  GASTOS GENERALES 2.000.000 / CAJA 2.000.000
inline void postFixtureYear(TestBook& book) {
    auto expense = [](double amount) {
        LineSpec line = debit("3.01.001", amount);
        line.costCentre = kCostCentre;
        line.expenseItem = kExpenseItem;
        return line;
    };
    const VoucherSpec vouchers[] = {
        {"I", 1, 5, "Venta enero", {debit("1.01.001", 1000000), credit("4.01.001", 1000000)}, 1},
        {"I",
         2,
         10,
         "Venta febrero",
         {debit("1.01.001", 400000), credit("4.01.001", 336134), credit("2.01.002", 63866)},
         2},
        {"E", 1, 5, "Gastos de marzo", {expense(250000), credit("1.01.001", 250000)}, 3},
        {"T",
         1,
         20,
         "Compra de muebles",
         {debit("1.02.001", 300000), credit("2.01.002", 300000)},
         3},
        {"E", 3, 31, "Gastos de mayo", {expense(2000000), credit("1.01.001", 2000000)}, 5},
    };
    for (const VoucherSpec& voucher : vouchers) {
        const auto outcome = book.postVoucher(voucher);
        (void)outcome;
    }
}

} // namespace tesela::ledgers::testing

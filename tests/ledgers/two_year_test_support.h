#pragma once
// The year before the fixture year: a chart of 2023 without 1.02.001 MUEBLES Y UTILES (bought
// in March 2024), with these month totals rolled up to their parents:
//   Jan 2023  CAJA 70.000 / VENTAS 70.000
//   Jul 2023  CAJA 500.000 / VENTAS 500.000
//   Dec 2023  GASTOS GENERALES 100.000 / CAJA 100.000

#include "ledgers/account_rollup.h"
#include "ledgers/month_totals.h"
#include "tests/ledgers/ledger_test_support.h"

namespace tesela::ledgers::testing {

inline void addPreviousYearMonth(TestBook& book, const std::string& code, int month, double debe,
                                 double haber) {
    for (std::string_view target : rollUpCodes(code)) {
        const std::string d = debeColumn(month);
        const std::string h = haberColumn(month);
        yearConnection(book).execute(
            "UPDATE ctas2023 SET " + d + " = COALESCE(" + d + ", 0) + ?, " + h + " = COALESCE(" +
                h + ", 0) + ? WHERE Cuenta = ?",
            {db::Value{debe}, db::Value{haber}, db::Value{std::string(target)}});
    }
}

inline void createPreviousYear(TestBook& book) {
    book.maintenance().createYearTables(2023);
    yearConnection(book).execute(
        "INSERT INTO ctas2023 (Cuenta, Descripcion, Nivel, Imputable, Habilitada, Equivalencia) "
        "SELECT Cuenta, Descripcion, Nivel, Imputable, Habilitada, Equivalencia FROM ctas2024 "
        "WHERE Cuenta <> ?",
        {db::Value{std::string("1.02.001")}});
    addPreviousYearMonth(book, "1.01.001", 1, 70000, 0);
    addPreviousYearMonth(book, "4.01.001", 1, 0, 70000);
    addPreviousYearMonth(book, "1.01.001", 7, 500000, 0);
    addPreviousYearMonth(book, "4.01.001", 7, 0, 500000);
    addPreviousYearMonth(book, "3.01.001", 12, 100000, 0);
    addPreviousYearMonth(book, "1.01.001", 12, 0, 100000);
}

} // namespace tesela::ledgers::testing

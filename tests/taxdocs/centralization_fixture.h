/*
 * Stores tax documents in a test book, builds the request to centralize them and reads back the
 * vouchers that result. A test describes documents with the spec types, and the fixture's add
 * functions turn these into header and item rows. After the run, the fixture returns the voucher's
 * lines, its analysis rows and the documents' marks as plain values to compare. A separate check
 * searches the whole year with SQL and reports each broken rule in words. The literal 2024 and
 * March in the SQL must agree with the year and month constants of the test book, or documents and
 * requests drift apart.
 */
#pragma once
// The tax documents' test book made ready for centralization: the parameter accounts (VAT
// credit, fees payable and their withholding, sales without receipts), a fee earner, documents
// of the four books written straight into their tables, and the checks every centralization
// voucher must pass: balanced, each document taken marked with a "T" centralization voucher of
// its month, analysis rows numbered apart and paired with their lines or placed after them.

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "store/parameters/company_parameters.h"
#include "taxdocs/centralization.h"
#include "tests/support/book_invariants.h"
#include "tests/taxdocs/taxdocs_fixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tesela::taxdocs::testing {

// The fixture's constructor adds the accounts for VAT credit, fees payable, withholding and sales
// without receipts. kVatDebit and kCash are not added here, so the base book has to provide them.
inline constexpr const char* kVatDebit = "2.01.002";
inline constexpr const char* kVatCredit = "1.01.004";
inline constexpr const char* kFeesPayable = "2.01.004";
inline constexpr const char* kWithholding = "2.01.005";
inline constexpr const char* kWithoutReceipts = "1.01.005";
inline constexpr const char* kCash = "1.01.001";
// The constructor registers this RUT under a name, and addFee() uses it for each fee.
inline constexpr const char* kFeeEarnerRut = "11.111.111-1";

// One item line of a document in any of the books. Account and amount are required; the
// constructor is not explicit, so a test can write {"3.01.001", 1000} inside a list.
struct ItemSpec {
    ItemSpec(std::string account, double amount, std::string description = "Detalle",
             std::string costCentre = {}, std::string expenseItem = {})
        : cuenta(std::move(account)), total(amount), descripcion(std::move(description)),
          centroCosto(std::move(costCentre)), itemGasto(std::move(expenseItem)) {}
    std::string cuenta;
    double total = 0;
    std::string descripcion;
    std::string centroCosto;
    std::string itemGasto;
};

// A sales or purchase document as stored (amounts as given, not derived).
struct DocumentSpec {
    // Sets the first eight fields. The rest keep their initial values until the test assigns them,
    // so two documents share correlativo 1 unless one is changed.
    DocumentSpec(std::string type, double number, double net, double exempt, double other,
                 double vat, double documentTotal, std::vector<ItemSpec> itemLines)
        : tipo(std::move(type)), numero(number), neto(net), exento(exempt), otherTaxes(other),
          valorIva(vat), total(documentTotal), items(std::move(itemLines)) {}
    std::string tipo = "FACTURA";
    double numero = 1;
    double neto = 0;
    double exento = 0;
    double otherTaxes = 0;
    double valorIva = 0;
    double total = 0;
    std::vector<ItemSpec> items;
    // Read only by addSales(); when empty, the stored column stays as the insert left it.
    std::string considerar;
    double correlativo = 1;
    std::string rut; // empty: the book's customer or supplier
};

// The amounts land in columns with other names: bruto in Neto, retencion in ValorIva, liquido in
// Total. Nothing derives one from another, so the test must give figures that agree, such as 1000,
// 107.5 and 892.5.
struct FeeSpec {
    FeeSpec(double number, double gross, double withheld, double net, std::vector<ItemSpec> lines)
        : numero(number), bruto(gross), retencion(withheld), liquido(net), items(std::move(lines)) {
    }
    double numero = 10;
    double bruto = 0;
    double retencion = 0;
    double liquido = 0;
    std::vector<ItemSpec> items;
    double correlativo = 1;
};

// A day's range of receipts. sinBoletas is stored in Valor2 and exenta in Valor3, while the number
// of receipts is derived from the range by addDaily().
struct DailySpec {
    DailySpec(std::string type, double from, double to, double amount, double withoutReceipts,
              double exempt, double net, double vat, std::vector<ItemSpec> lines)
        : tipo(std::move(type)), desde(from), hasta(to), monto(amount), sinBoletas(withoutReceipts),
          exenta(exempt), neto(net), iva(vat), items(std::move(lines)) {}
    std::string tipo = "BOLETA";
    double desde = 1001;
    double hasta = 1250;
    double monto = 0;
    double sinBoletas = 0;
    double exenta = 0;
    double neto = 0;
    double iva = 0;
    std::vector<ItemSpec> items;
};

// A stored voucher line or analysis row of the voucher, as the cases expect them.
struct LineRow {
    int linea = 0;
    std::string cuenta;
    double debe = 0;
    double haber = 0;
    // Compares the amounts exactly, without tolerance, so expected values must be the very doubles
    // that were stored.
    bool operator==(const LineRow&) const = default;
};

// Keeps the auxiliary's type and code beside the amounts, so a case can tell apart rows on the
// same account.
struct AnalysisRow {
    int linea = 0;
    std::string cuenta;
    std::string tipoAuxiliar;
    std::string auxiliar;
    double debe = 0;
    double haber = 0;
    bool operator==(const AnalysisRow&) const = default;
};

// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the row types; otherwise a failed comparison prints raw bytes.
inline void PrintTo(const LineRow& row, std::ostream* os) {
    *os << "{" << row.linea << " " << row.cuenta << " D " << row.debe << " H " << row.haber << "}";
}
inline void PrintTo(const AnalysisRow& row, std::ostream* os) {
    *os << "{" << row.linea << " " << row.cuenta << " " << row.tipoAuxiliar << " " << row.auxiliar
        << " D " << row.debe << " H " << row.haber << "}";
}

// SQLite may return a whole amount as an integer or as a double, and both are accepted. NULL and
// text give 0, so a missing amount looks the same as a zero one.
inline double numberOf(const db::Value& value) {
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

// NULL or a number gives an empty text, so a case cannot tell a NULL auxiliary from an empty one.
inline std::string textOf(const db::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    return {};
}

// Every document of the four books with `Procesado` > 0 points at a "T" header with
// `Centralizacion` dated in the document's process month; the analysis rows of each
// centralization voucher either pair with a line (same `Linea` and account) or are numbered after
// its last line on an account one of its lines carries. Faults in words; none means it holds.
// centralizationHolds() adds the shared checker's balance check.
class CentralizationBook : public TaxDocsBook {
public:
    // The base class has already built the book at this point, which addAccount() needs to write
    // into its yearly database.
    CentralizationBook() {
        addAccount(kVatCredit, "IVA CREDITO");
        addAccount(kWithoutReceipts, "VENTAS SIN BOLETA");
        addAccount(kFeesPayable, "HONORARIOS POR PAGAR");
        addAccount(kWithholding, "RETENCION HONORARIOS");
        execute("INSERT INTO tabhonorarios (Rut, Nombre) VALUES (?, ?)",
                {db::Value{std::string(kFeeEarnerRut)}, db::Value{std::string("ANA PEREZ")}});
    }

    // Serves the chart of accounts, the voucher lines and the analysis rows, and also the document
    // headers that marks() reads.
    db::Connection& year() {
        return book.session().database(store::databases::kContabAnual).connection();
    }

    // The Auxiliar flag follows from the type: empty stores 0, any other text 1, so the two cannot
    // disagree. Each account is stored at level 3 with Imputable and Habilitada set to 1.
    void addAccount(const std::string& code, const std::string& description,
                    const std::string& auxiliaryType = {}) {
        year().execute("INSERT INTO ctas2024 (Cuenta, Descripcion, Nivel, Imputable, Habilitada, "
                       "Auxiliar, TipoAuxiliar, CentroCosto, Var1) VALUES (?, ?, 3, 1, 1, ?, ?, "
                       "0, 0)",
                       {db::Value{code}, db::Value{description},
                        db::Value{static_cast<std::int64_t>(auxiliaryType.empty() ? 0 : 1)},
                        db::Value{auxiliaryType}});
    }

    // The book decides what the spec leaves open: the RUT when it is empty, the header's account,
    // and where otherTaxes goes. An amount of 9 lands in imp1 for a sale and in impuestos for a
    // purchase, and the other field keeps its default.
    TaxDocument documentFrom(TaxBook taxBook, const DocumentSpec& wanted, int month) {
        TaxDocument d;
        d.book = taxBook;
        d.tipo = wanted.tipo;
        d.numero = wanted.numero;
        d.rut = !wanted.rut.empty() ? wanted.rut
                                    : (taxBook == TaxBook::Sales ? kCustomerRut : kSupplierRut);
        // Day 5 exists in every month, so the date can be dereferenced for any month from 1 to 12.
        d.fecha = *db::Date::make(TestBook::kYear, month, 5);
        d.vencimiento = d.fecha;
        d.cuenta = taxBook == TaxBook::Sales ? "1.01.003" : "2.01.001";
        d.neto = wanted.neto;
        d.exento = wanted.exento;
        (taxBook == TaxBook::Sales ? d.imp1 : d.impuestos) = wanted.otherTaxes;
        d.valorIva = wanted.valorIva;
        d.total = wanted.total;
        d.correlativo = wanted.correlativo;
        d.anoProceso = TestBook::kYear;
        d.mesProceso = month;
        // The values are matched by position to the document's item type, where the amount comes
        // last; in the ItemSpec constructor it comes second.
        for (const ItemSpec& item : wanted.items)
            d.items.push_back(
                {item.cuenta, item.descripcion, item.centroCosto, item.itemGasto, 1, item.total});
        return d;
    }

    // The only add function that takes a month, for sales that must fall outside the period being
    // centralized.
    void addSales(const DocumentSpec& wanted, int month = TestBook::kMonth) {
        insertDocument(bd, documentFrom(TaxBook::Sales, wanted, month));
        // TaxDocument is filled without this value, so it is written after the insert. The row is
        // found by type and number alone, without the RUT.
        if (!wanted.considerar.empty())
            execute(
                "UPDATE FacVentas SET Considerar = ? WHERE TipoDocumento = ? AND "
                "Documento = ?",
                {db::Value{wanted.considerar}, db::Value{wanted.tipo}, db::Value{wanted.numero}});
    }

    void addPurchase(const DocumentSpec& wanted) {
        insertDocument(bd, documentFrom(TaxBook::Purchases, wanted, TestBook::kMonth));
    }

    // Written with SQL as an unprocessed BELECTRON receipt of March 2024. The items repeat type,
    // RUT and number to belong to their header, so each fee in a test needs its own numero.
    void addFee(const FeeSpec& wanted) {
        execute("INSERT INTO bolhonorarios (tipodocumento, Rut, Documento, Fecha, "
                "FechaVencimiento, Neto, ValorIva, Total, Procesado, AnoProceso, MesProceso, "
                "Correlativo, Cuenta) VALUES ('BELECTRON', ?, ?, '2024-03-04', '2024-03-04', ?, "
                "?, ?, 0, 2024, 3, ?, ?)",
                {db::Value{std::string(kFeeEarnerRut)}, db::Value{wanted.numero},
                 db::Value{wanted.bruto}, db::Value{wanted.retencion}, db::Value{wanted.liquido},
                 db::Value{wanted.correlativo}, db::Value{std::string(kFeesPayable)}});
        for (const ItemSpec& item : wanted.items)
            execute("INSERT INTO bolhonorariosit (tipodocumento, Rut, Documento, Cuenta, "
                    "Descripcion, CentroCosto, Item, Monto) VALUES ('BELECTRON', ?, ?, ?, ?, ?, "
                    "?, ?)",
                    {db::Value{std::string(kFeeEarnerRut)}, db::Value{wanted.numero},
                     db::Value{item.cuenta}, db::Value{item.descripcion},
                     db::Value{item.centroCosto}, db::Value{item.itemGasto},
                     db::Value{item.total}});
    }

    // Valor1 is the count of receipts, both ends included: 1001 to 1250 gives 1250 - 1001 + 1 =
    // 250.
    void addDaily(const DailySpec& wanted) {
        execute("INSERT INTO BolVentas (Fecha, tipodocumento, Sucursal, Desde, Hasta, Monto, Iva, "
                "Neto, Valor1, Valor2, Valor3, Procesado, AnoProceso, MesProceso, Cuenta) VALUES "
                "('2024-03-06', ?, '', ?, ?, ?, ?, ?, ?, ?, ?, 0, 2024, 3, ?)",
                {db::Value{wanted.tipo}, db::Value{wanted.desde}, db::Value{wanted.hasta},
                 db::Value{wanted.monto}, db::Value{wanted.iva}, db::Value{wanted.neto},
                 db::Value{wanted.hasta - wanted.desde + 1}, db::Value{wanted.sinBoletas},
                 db::Value{wanted.exenta}, db::Value{std::string(kCash)}});
        // Date, type, empty branch and first number tie an item to its header, so these must match
        // the insert above. The quantity is 1, which makes unit price and amount the same figure.
        for (const ItemSpec& item : wanted.items)
            execute("INSERT INTO BolVentasIt (Fecha, tipodocumento, Sucursal, Desde, Cuenta, "
                    "Descripcion, CentroCosto, Item, Cantidad, PrecioU, Monto) VALUES "
                    "('2024-03-06', ?, '', ?, ?, ?, ?, ?, 1, ?, ?)",
                    {db::Value{wanted.tipo}, db::Value{wanted.desde}, db::Value{item.cuenta},
                     db::Value{item.descripcion}, db::Value{item.centroCosto},
                     db::Value{item.itemGasto}, db::Value{item.total}, db::Value{item.total}});
    }

    // The request of a run over the book's process month with the parameter accounts set.
    CentralizationRequest request(CentralizedBook centralized,
                                  CentralizationRun run = CentralizationRun::Month) {
        // The accounts are set here in memory, so a case does not depend on stored company
        // parameters.
        store::SpecialAccounts accounts;
        accounts.vatDebit = kVatDebit;
        accounts.vatCredit = kVatCredit;
        accounts.feesPayable = kWithholding;
        accounts.receiptCustomers = kCash;
        accounts.salesWithoutReceipt = kWithoutReceipts;
        accounts.bank = kCash;
        CentralizationRequest r;
        r.book = centralized;
        r.run = run;
        r.year = TestBook::kYear;
        r.month = TestBook::kMonth;
        // Reduces the full set of accounts to what the chosen book uses.
        r.accounts = centralizationAccountsOf(accounts, centralized);
        // The folio is proposed from the book as it stands at this call. For a second run, build a
        // new request after the first one has finished.
        r.folio = proposedCentralizationFolio(bd, centralized, run);
        return r;
    }

    // Selects by type and folio only, without the date, so vouchers of two months sharing a folio
    // would come back mixed. The folio is bound as a double, which SQLite compares by value with a
    // stored integer.
    std::vector<LineRow> lines(std::int64_t folio) {
        db::Statement st = year().prepare("SELECT Linea, Cuenta, Debe, Haber FROM comd2024 WHERE "
                                          "Tipo = 'T' AND Folio = ? ORDER BY Linea");
        st.bindAll({db::Value{static_cast<double>(folio)}});
        std::vector<LineRow> rows;
        while (st.step())
            rows.push_back({static_cast<int>(numberOf(st.column(0))), textOf(st.column(1)),
                            numberOf(st.column(2)), numberOf(st.column(3))});
        return rows;
    }

    // Rows with the same Linea have no defined order among themselves; only the order between
    // different numbers can be relied on.
    std::vector<AnalysisRow> analysis(std::int64_t folio) {
        db::Statement st = year().prepare(
            "SELECT Linea, Cuenta, TipoAuxiliar, Auxiliar, Debe, Haber FROM Analisis WHERE "
            "Tipo = 'T' AND Folio = ? ORDER BY Linea");
        st.bindAll({db::Value{static_cast<double>(folio)}});
        std::vector<AnalysisRow> rows;
        while (st.step())
            rows.push_back({static_cast<int>(numberOf(st.column(0))), textOf(st.column(1)),
                            textOf(st.column(2)), textOf(st.column(3)), numberOf(st.column(4)),
                            numberOf(st.column(5))});
        return rows;
    }

    // `Procesado` of every document of the book, in key order.
    std::vector<double> marks(CentralizedBook centralized) {
        // Joins the key fields with commas, the first without one. A fixed order lets a case
        // compare the marks with a literal list; a book without key fields would leave ORDER BY
        // empty and the statement invalid.
        std::string order;
        for (const std::string& field : keyFieldsOf(centralized))
            order += (order.empty() ? "" : ", ") + field;
        // A NULL mark is read as 0, so both count as not centralized.
        db::Statement st = year().prepare("SELECT coalesce(Procesado, 0) FROM " +
                                          headerTableOf(bd, centralized) + " ORDER BY " + order);
        std::vector<double> rows;
        while (st.step())
            rows.push_back(numberOf(st.column(0)));
        return rows;
    }

    // Counts the year's voucher headers of every type, so a case compares the figure before and
    // after a run.
    std::int64_t headers() { return book.rowCount("CONTABANUAL", "comc2024"); }
};

// One connection serves all four books, so their tables must lie in the same database as the
// year's vouchers. The year becomes part of the table names: 2024 reads comc2024 and comd2024.
inline std::vector<std::string> centralizationFaults(store::TBD& bd, int yearNumber) {
    db::Connection& c = documentsConnection(bd, TaxBook::Sales);
    const std::string year = std::to_string(yearNumber);
    std::vector<std::string> faults;
    for (CentralizedBook b : {CentralizedBook::Sales, CentralizedBook::Purchases,
                              CentralizedBook::FeeReceipts, CentralizedBook::DailySales}) {
        // A document with Procesado 7 and MesProceso 3 needs a "T" header with folio 7 dated in
        // March. The month is cut from the ISO date, and the cast turns '03' into 3 so it can
        // equal the number. Documents with 0 or NULL in Procesado are not selected.
        db::Statement st = c.prepare(
            "SELECT d.TipoDocumento, d.Procesado, d.MesProceso FROM " + headerTableOf(bd, b) +
            " d WHERE d.Procesado > 0 AND NOT EXISTS (SELECT 1 FROM comc" + year +
            " h WHERE h.Tipo = 'T' AND h.Folio = d.Procesado AND h.Centralizacion = 1 AND "
            "CAST(substr(h.Fecha, 6, 2) AS INTEGER) = d.MesProceso)");
        while (st.step())
            faults.push_back("Documento " + textOf(st.column(0)) + " marcado con " +
                             std::to_string(numberOf(st.column(1))) +
                             " sin su comprobante de centralización del mes");
    }
    db::Statement st = c.prepare(
        "SELECT a.Folio, a.Linea, a.Cuenta FROM Analisis a JOIN comc" + year +
        " h ON h.Fecha = a.Fecha AND h.Folio = a.Folio AND h.Tipo = a.Tipo WHERE "
        "h.Centralizacion = 1 AND NOT EXISTS (SELECT 1 FROM comd" +
        year +
        " l WHERE l.Fecha = a.Fecha AND l.Folio = a.Folio AND l.Tipo = a.Tipo AND l.Linea = "
        "a.Linea AND l.Cuenta = a.Cuenta) AND NOT (a.Linea > (SELECT max(l.Linea) FROM comd" +
        year +
        " l WHERE l.Fecha = a.Fecha AND l.Folio = a.Folio AND l.Tipo = a.Tipo) AND EXISTS "
        "(SELECT 1 FROM comd" +
        year +
        " l WHERE l.Fecha = a.Fecha AND l.Folio = a.Folio AND l.Tipo = a.Tipo AND l.Cuenta = "
        "a.Cuenta))");
    while (st.step())
        faults.push_back("Análisis del comprobante T " + std::to_string(numberOf(st.column(0))) +
                         " línea " + std::to_string(numberOf(st.column(1))) +
                         " sin línea en la cuenta " + textOf(st.column(2)));
    return faults;
}

// Gathers the faults of both checks before judging, so one failed EXPECT_TRUE lists them all
// rather than the first. The balance check covers the whole year, including vouchers that no
// centralization made.
inline ::testing::AssertionResult centralizationHolds(CentralizationBook& b) {
    auto faults = store::testing::unbalancedVouchers(b.book.session(), TestBook::kYear);
    for (std::string& fault : centralizationFaults(b.bd, TestBook::kYear))
        faults.push_back(std::move(fault));
    if (faults.empty())
        return ::testing::AssertionSuccess();
    // Each fault goes on its own line of the failure message.
    auto failure = ::testing::AssertionFailure();
    for (const std::string& fault : faults)
        failure << fault << "\n";
    return failure;
}

} // namespace tesela::taxdocs::testing

// The demo company made on a small scale (a few dozen vouchers): the same seed gives the same
// company folder byte for byte, a different seed another one; what it holds keeps the books'
// invariants, every document of the year is centralized into its voucher, payments settled
// documents and the bank is reconciled but for the last days of December.
#include "democompany/demo_chart.h"
#include "democompany/demo_company.h"
#include "democompany/demo_registers.h"
#include "ledgers/chart_totals.h"
#include "ledgers/statement.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/storage.h"
#include "store/catalog/table_catalog.h"
#include "store/datamodule/data_module_settings.h"
#include "store/parameters/company_parameters_load.h"
#include "store/selection/company_aliases.h"
#include "tests/support/book_invariants.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user_error_of.h"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

using namespace tesela;
using test_support::TempFolder;

namespace {

constexpr int kSmall = 48;

demo::DemoSize smallSize(std::uint64_t seed = demo::kDemoSeed) {
    demo::DemoSize size;
    size.vouchers = kSmall;
    size.seed = seed;
    return size;
}

std::string text(const db::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    return {};
}

double number(const db::Value& value) {
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

// How the faults of the shared checker name the centralization vouchers, whose analysis rows
// the centralization numbers after the voucher's lines (checked on their own below).
std::set<std::string> centralizationFaultPrefixes(db::Connection& year) {
    std::set<std::string> prefixes;
    for (const char* table : {"FacVentas", "facCompras", "bolhonorarios", "BolVentas"}) {
        db::Statement st = year.prepare(std::string("SELECT DISTINCT Procesado FROM ") + table);
        while (st.step())
            prefixes.insert(fmt::format(" de T {:.6f} del ", number(st.column(0))));
    }
    return prefixes;
}

// The generated company's databases, read the way the books read them.
class DemoCompanyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        first_ = std::make_unique<TempFolder>();
        company_ = demo::generateDemoCompany(first_->path() / "demo", smallSize());
    }
    static void TearDownTestSuite() { first_.reset(); }

    void SetUp() override {
        store::pointCompanyAliases(session, company_.companyFolder);
        store::connectCompanyDatabases(session);
    }

    db::Connection& yearDb() {
        return session.database(store::databases::kContabAnual).connection();
    }
    std::vector<std::vector<db::Value>> rows(const std::string& sql) {
        db::Statement st = yearDb().prepare(sql);
        std::vector<std::vector<db::Value>> all;
        while (st.step()) {
            std::vector<db::Value> row;
            for (int c = 0; c < st.columnCount(); ++c)
                row.push_back(st.column(c));
            all.push_back(std::move(row));
        }
        return all;
    }
    struct WithoutCentralizations {
        std::set<std::string> prefixes;
    };
    WithoutCentralizations withoutCentralizations() {
        return {centralizationFaultPrefixes(yearDb())};
    }
    friend std::vector<std::string> operator|(std::vector<std::string> faults,
                                              const WithoutCentralizations& filter) {
        std::erase_if(faults, [&](const std::string& fault) {
            return std::any_of(
                filter.prefixes.begin(), filter.prefixes.end(),
                [&](const std::string& p) { return fault.find(p) != std::string::npos; });
        });
        return faults;
    }
    double scalar(const std::string& sql) { return number(yearDb().scalar(sql)); }
    std::string year() const { return std::to_string(company_.year); }

    static inline std::unique_ptr<TempFolder> first_;
    static inline demo::DemoCompany company_;
    db::Session session;
};

TEST_F(DemoCompanyTest, TheSameSeedGivesTheSameCompanyFolder) {
    if (db::onPostgres())
        GTEST_SKIP() << "compares the SQLite files byte for byte";
    TempFolder again;
    const demo::DemoCompany second = demo::generateDemoCompany(again.path() / "demo", smallSize());
    // Every file of the folder: the books, empresa.Ini and the voucher library's months (the
    // engine's side files of a database this test has open are not the company's).
    auto filesOf = [](const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && !entry.path().string().ends_with("-shm") &&
                !entry.path().string().ends_with("-wal"))
                files[std::filesystem::relative(entry.path(), folder).string()] =
                    test_support::readFile(entry.path());
        return files;
    };
    const auto mine = filesOf(company_.companyFolder);
    ASSERT_TRUE(mine.contains("tesela.db"));
    ASSERT_TRUE(mine.contains("empresa.Ini"));
    ASSERT_TRUE(mine.contains("biblioteca/" + year() + "/" + year() + "12/tesela.db"));
    const auto theirs = filesOf(second.companyFolder);
    for (const auto& [name, bytes] : mine) {
        ASSERT_TRUE(theirs.contains(name)) << name;
        EXPECT_TRUE(bytes == theirs.at(name)) << name;
    }
    EXPECT_EQ(mine.size(), theirs.size());
    TempFolder other;
    const demo::DemoCompany reseeded =
        demo::generateDemoCompany(other.path() / "demo", smallSize(demo::kDemoSeed + 1));
    EXPECT_FALSE(test_support::readFile(company_.companyFolder / "tesela.db") ==
                 test_support::readFile(reseeded.companyFolder / "tesela.db"));
}

TEST_F(DemoCompanyTest, TheBooksInvariantsHold) {
    store::CompanyParameters parameters;
    (void)store::leeempresa(company_.companyFolder, parameters,
                            *db::Date::make(company_.year, 12, 31));
    EXPECT_EQ(parameters.structure.mask, "0.00.00.000");
    EXPECT_EQ(parameters.accounts, demo::demoSpecialAccounts());
    const store::DataModuleSettings settings = store::dataModuleSettings(parameters);
    using namespace store::testing;
    EXPECT_EQ(unbalancedVouchers(session, company_.year), std::vector<std::string>{});
    EXPECT_EQ(unpairedAnalysis(session, company_.year) | withoutCentralizations(),
              std::vector<std::string>{});
    EXPECT_EQ(totalsNotRolledUp(session, company_.year, settings), std::vector<std::string>{});
    EXPECT_EQ(totalsNotMatchingLines(session, company_.year), std::vector<std::string>{});
}

TEST_F(DemoCompanyTest, TheYearIsOpenedIntoTheNextWithItsBalances) {
    const std::string next = std::to_string(company_.year + 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM comc" + next + " WHERE Tipo = 'T' AND Fecha = '" + next +
                     "-01-01' AND Glosa LIKE 'Comprobante de Apertura%'"),
              1);
    EXPECT_GT(scalar("SELECT sum(Debe) FROM comd" + next), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM ctas" + next),
              scalar("SELECT count(*) FROM ctas" + year()))
        << "the next year's chart is this year's";
    using namespace store::testing;
    EXPECT_EQ(unbalancedVouchers(session, company_.year + 1), std::vector<std::string>{});
    EXPECT_EQ(unpairedAnalysis(session, company_.year + 1), std::vector<std::string>{});
}

TEST_F(DemoCompanyTest, TheEightColumnBalanceHasEqualSums) {
    ledgers::StatementOptions options;
    options.level = demo::kDemoLevels;
    const ledgers::Statement balance =
        ledgers::eightColumnBalance(ledgers::readChartTotals(session, company_.year), options);
    const std::vector<double>& totals = balance.finalTotals;
    ASSERT_EQ(totals.size(), 8u);
    for (std::size_t pair = 0; pair < totals.size(); pair += 2)
        EXPECT_EQ(totals[pair], totals[pair + 1]) << "SUMAS IGUALES, par " << pair / 2;
    EXPECT_GT(totals[0], 100'000'000) << "el aporte de capital y un año de movimiento";
}

// Every sales, purchase, fee and daily-receipt document of the year was centralized, and its
// mark names a transfer voucher "T" of the document's own month.
TEST_F(DemoCompanyTest, EveryDocumentPointsAtItsCentralizationVoucher) {
    for (const char* table : {"FacVentas", "facCompras", "bolhonorarios", "BolVentas"}) {
        SCOPED_TRACE(table);
        EXPECT_GT(scalar(std::string("SELECT count(*) FROM ") + table), 0);
        const auto strays = rows(
            std::string("SELECT d.tipodocumento, d.Procesado FROM ") + table +
            " d WHERE coalesce(d.Procesado, 0) = 0 OR NOT EXISTS (SELECT 1 FROM comc" + year() +
            " c WHERE c.Tipo = 'T' AND c.Folio = d.Procesado AND CAST(substr(c.Fecha, 6, 2) "
            "AS INTEGER) = d.MesProceso)");
        for (const auto& stray : strays)
            ADD_FAILURE() << text(stray[0]) << " marcado " << number(stray[1]);
    }
    // The centralization's analysis rows pair with a line, or follow the voucher's last line
    // on an account one of its lines carries.
    const auto loose = rows(
        "SELECT a.Folio, a.Linea, a.Cuenta FROM Analisis a JOIN comc" + year() +
        " c ON c.Tipo = a.Tipo AND c.Folio = a.Folio WHERE a.Tipo = 'T' AND c.Glosa LIKE "
        "'Centralización %' AND NOT EXISTS (SELECT 1 FROM comd" +
        year() +
        " d WHERE d.Tipo = a.Tipo AND d.Folio = a.Folio AND d.Cuenta = a.Cuenta AND (d.Linea = "
        "a.Linea OR a.Linea > (SELECT max(e.Linea) FROM comd" +
        year() + " e WHERE e.Tipo = a.Tipo AND e.Folio = a.Folio)))");
    for (const auto& row : loose)
        ADD_FAILURE() << "T " << number(row[0]) << " análisis " << number(row[1]) << " en "
                      << text(row[2]);
}

// What the payment of documents and the reconciliation leave: collections and payments settle
// sales and purchases (marked paid), some documents stay open for the due-date listings, and
// the bank's lines are reconciled but for those after 20 December.
TEST_F(DemoCompanyTest, PaymentsSettleDocumentsAndTheBankIsReconciled) {
    EXPECT_GT(
        scalar("SELECT count(*) FROM comc" + year() + " WHERE Tipo = 'I' AND Glosa LIKE 'Pago %'"),
        0);
    EXPECT_GT(
        scalar("SELECT count(*) FROM comc" + year() + " WHERE Tipo = 'E' AND Glosa LIKE 'Pago %'"),
        0);
    for (const char* paid : {"FacVentas WHERE sw1 = 'S'", "facCompras WHERE Enviado = 1"}) {
        SCOPED_TRACE(paid);
        EXPECT_GT(scalar(std::string("SELECT count(*) FROM ") + paid), 0);
    }
    const std::string bank = std::string("SELECT count(*) FROM Analisis WHERE Cuenta = '") +
                             demo::accounts::kBank + "' AND ";
    EXPECT_EQ(scalar(bank + "TipoMoneda = 'CONCILIADO' AND Fecha > '" + year() + "-12-20'"), 0);
    EXPECT_EQ(scalar(bank + "coalesce(TipoMoneda, '') <> 'CONCILIADO' AND Fecha <= '" + year() +
                     "-12-20'"),
              0);
    EXPECT_GT(scalar(bank + "TipoMoneda = 'CONCILIADO'"), 0);
}

TEST_F(DemoCompanyTest, TheChartHasFourLevelsAndTheSpecialAccounts) {
    EXPECT_EQ(scalar("SELECT max(Nivel) FROM ctas" + year()), 4);
    const store::SpecialAccounts special = demo::demoSpecialAccounts();
    for (const std::string& code :
         {special.vatDebit, special.vatCredit, special.customers, special.suppliers, special.fees,
          special.bank, special.feesPayable, special.profitAndLoss}) {
        EXPECT_EQ(scalar("SELECT count(*) FROM ctas" + year() +
                         " WHERE Imputable = 1 AND "
                         "Cuenta = '" +
                         code + "'"),
                  1)
            << code;
    }
    db::Session root;
    root.addAlias("RREMPRESAS", company_.companyFolder.parent_path());
    root.defineDatabase(store::databases::kEmpresas, "RREMPRESAS");
    root.database(store::databases::kEmpresas).connect();
    const auto name = root.database(store::databases::kEmpresas)
                          .connection()
                          .scalar("SELECT Nombre || '|' || Rut FROM Empresas");
    EXPECT_EQ(text(name), std::string(demo::kDemoCompanyName) + "|" + demo::demoCompanyRut());
}

// The company opens on 2 January with its opening voucher: no voucher or document is older.
TEST_F(DemoCompanyTest, NothingHappensBeforeTheOpening) {
    const std::string opening = "'" + year() + "-01-02'";
    for (const std::string& table :
         {"comc" + year(), std::string("FacVentas"), std::string("facCompras"),
          std::string("bolhonorarios"), std::string("BolVentas")})
        EXPECT_EQ(scalar("SELECT count(*) FROM " + table + " WHERE Fecha < " + opening), 0)
            << table;
}

// The bank's cheques and deposits say what they paid or brought in.
TEST_F(DemoCompanyTest, BankMovementsCarryTheirDescription) {
    const std::string bank = "SELECT count(*) FROM Analisis WHERE TipoAuxiliar = 'BANCO' AND ";
    EXPECT_GT(scalar(bank + "Descripcion = 'Aporte de capital de los socios'"), 0);
    EXPECT_EQ(scalar(bank +
                     "TipoReferencia IN ('CHEQUES', 'CARGOS', 'DEPOSITOS') AND Folio IN "
                     "(SELECT Folio FROM comc" +
                     year() +
                     " h WHERE h.Tipo = Analisis.Tipo AND h.Glosa NOT LIKE 'Pago %' AND "
                     "h.Centralizacion = 0) AND coalesce(Descripcion, '') = ''"),
              0);
}

// The landlord is paid with cheques dated thirty days on, kept on a bank-kind liability until
// the bank pays each on its day: those of the year are paid, December's is still to come.
TEST_F(DemoCompanyTest, PostDatedChequesArePaidOnTheirDay) {
    const std::string cheques = std::string("FROM Analisis WHERE Cuenta = '") +
                                demo::accounts::kPostDatedCheques +
                                "' AND TipoReferencia = 'CHEQUES'";
    EXPECT_GE(scalar("SELECT count(DISTINCT Referencia) " + cheques), 6) << "most months";
    const auto open = rows("SELECT Referencia, min(FechaVencimiento), sum(Haber) - sum(Debe) " +
                           cheques + " GROUP BY Referencia HAVING sum(Haber) <> sum(Debe)");
    ASSERT_EQ(open.size(), 1u) << "only the cheque of December's payment";
    EXPECT_GT(text(open[0][1]), year() + "-12-31");
    EXPECT_GT(number(open[0][2]), 0);
    // Each cheque paid is paid on its due date, by the bank.
    EXPECT_EQ(scalar("SELECT count(*) " + cheques + " AND Debe > 0 AND Fecha <> FechaVencimiento"),
              0);
    EXPECT_EQ(scalar("SELECT count(*) " + cheques + " AND Debe > 0"),
              scalar(std::string("SELECT count(*) FROM Analisis WHERE Cuenta = '") +
                     demo::accounts::kBank + "' AND Descripcion = 'Cobro de cheque a fecha'"));
}

// Each register and auxiliary listing of the menus has rows to show.
TEST_F(DemoCompanyTest, EveryAuxiliaryTypeHasItsRegister) {
    for (const char* type :
         {"CLIENTES", "PROVEEDORES", "HONORARIOS", "PERSONAL", "CONTROL", "OTROS", "ACTIVOFIJO"})
        EXPECT_GT(
            scalar(std::string("SELECT count(*) FROM TabAuxiliares WHERE Tipo = '") + type + "'"),
            0)
            << type;
    // The fixed assets are those the opening voucher brings in, at its value.
    for (const char* cuenta : {demo::accounts::kFurniture, demo::accounts::kComputers})
        EXPECT_EQ(scalar(std::string("SELECT sum(ValorInicial) FROM activofijo WHERE "
                                     "CuentaContable = '") +
                         cuenta + "'"),
                  scalar("SELECT sum(Debe) FROM comd" + year() + " WHERE Cuenta = '" + cuenta +
                         "' AND Fecha = '" + year() + "-01-02'"))
            << cuenta;
}

// A book kept day by day: within a month a later number never bears an earlier date, for the
// invoices issued, the purchase book's correlatives and the vouchers posted on their own (a book
// large enough to have several of them a month).
TEST(DemoCompanyOrder, NumbersRiseWithTheDates) {
    TempFolder folder;
    demo::DemoSize size;
    size.vouchers = 360;
    const demo::DemoCompany company = demo::generateDemoCompany(folder.path() / "demo", size);
    db::Connection book(company.companyFolder);
    const std::string ordinary =
        "SELECT Tipo || substr(Fecha, 1, 7), Fecha FROM comc" + std::to_string(company.year) +
        " WHERE Glosa IN ('Gastos de fondo fijo', 'Comisiones y mantención cuenta corriente', "
        "'Fletes de despacho a clientes', 'Pago de gastos con cheque', 'Intereses depósito a "
        "plazo', 'Declaración y pago F29', 'Pago leyes sociales Previred', 'Pago "
        "remuneraciones', 'Remuneraciones del mes', 'Costo de ventas del mes', 'Depósito de "
        "ventas en efectivo') ORDER BY Tipo, Folio";
    const std::pair<const char*, std::string> series[] = {
        {"facturas de venta", "SELECT MesProceso, Fecha FROM FacVentas WHERE TipoDocumento = "
                              "'FACTURA' ORDER BY MesProceso, Documento"},
        {"libro de compras",
         "SELECT MesProceso, Fecha FROM facCompras ORDER BY MesProceso, Correlativo"},
        {"comprobantes", ordinary},
    };
    for (const auto& [name, sql] : series) {
        db::Statement st = book.prepare(sql);
        std::vector<std::pair<std::string, std::string>> dates;
        while (st.step())
            dates.emplace_back(text(st.column(0)) + std::to_string(number(st.column(0))),
                               text(st.column(1)));
        ASSERT_GT(dates.size(), 24u) << name;
        for (std::size_t i = 1; i < dates.size(); ++i) {
            if (dates[i - 1].first == dates[i].first) {
                EXPECT_LE(dates[i - 1].second, dates[i].second) << name << " row " << i;
            }
        }
    }
}

TEST(DemoCompanyRoot, ADataRootInUseIsRefusedAndLeftAlone) {
    TempFolder folder;
    test_support::writeFile(folder / "parametros.Ini", "[VARIABLES GLOBALES]\n");
    EXPECT_EQ(test_support::userErrorOf([&] { demo::generateDemoCompany(folder.path()); }),
              std::string(demo::kDemoRootNotEmpty) + folder.path().string());
    EXPECT_EQ(test_support::namesIn(folder.path()), std::vector<std::string>{"parametros.Ini"});
}

} // namespace

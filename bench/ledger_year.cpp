/*
 * Builds a throwaway company with one generated year of accounting data for the benchmarks. The
 * constructor creates the folders, databases and tables, then fills the chart of accounts, then
 * the vouchers, and each stage needs the tables made by the first. Chart and vouchers agree
 * because both take their account codes from the same function of an index. Nothing is random, so
 * equal sizes give equal rows on every run. Rows go in by direct SQL instead of through the opened
 * data module, so a caller that needs account totals recomputes them afterwards, as the ledger
 * books bench does.
 */
#include "bench/ledger_year.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "registers/chart_book.h"
#include "vouchers/voucher_book.h"

#include <cstdio>
#include <stdexcept>

namespace tesela::bench {

namespace {

// Has to stay a single digit and match the number of entries in equivalences: writeChart gets the
// group back from the first character of a code.
constexpr int kFirstLevel = 5;
constexpr int kSecondLevelPerFirst = 10;

// Does no hashing: the clear text comes back behind a fixed prefix, the same on every run.
std::string hashForBench(std::string_view clear) {
    return "$argon2id$bench$" + std::string(clear);
}

std::string twoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string threeDigits(int n) {
    char text[16]; // room for any int, so the compiler sees nothing cut
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

} // namespace

LedgerYear::LedgerYear(const std::filesystem::path& root, const LedgerYearSize& size)
    : root_(root), companyFolder_(root / "empresas" / "BENCH"), size_(size) {
    openCompany();
    writeChart();
    writeVouchers();
}

LedgerYear::~LedgerYear() {
    // The data module was built on the session, the state and the audit log, and the maintenance
    // on the session, so both go before the session. State and audit log are members not reset
    // here, so they last until this body has ended.
    bd_.reset();
    maintenance_.reset();
    session_.reset();
}

void LedgerYear::openCompany() {
    const auto companies = root_ / "empresas";
    const auto transactions = root_ / "transacciones" / "SUPERVISOR";
    for (const auto& folder : {companies, companyFolder_, transactions})
        std::filesystem::create_directories(folder);
    session_ = std::make_unique<db::Session>();
    session_->addAlias("RREMPRESAS", companies);
    session_->addAlias("RRALIAS", transactions);
    // Four aliases share one folder, so chart, vouchers and analysis lines can be read through a
    // single raw connection to the company folder.
    for (const char* alias : {"RRCONTAB", "RRCONTABANUAL", "RRVENTAS", "RRCOMPRAS"})
        session_->addAlias(alias, companyFolder_);
    using namespace store::databases;
    session_->defineDatabase(kEmpresas, "RREMPRESAS");
    session_->defineDatabase(kAlias, "RRALIAS");
    session_->defineDatabase(kContabilidad, "RRCONTAB");
    session_->defineDatabase(kContabAnual, "RRCONTABANUAL");
    session_->defineDatabase(kVentas, "RRVENTAS");
    session_->defineDatabase(kCompras, "RRCOMPRAS");
    const db::Date today{kYear, 12, 31};
    state_ = std::make_unique<common::ProgramState>(today);
    state_->setProcessPeriod(kYear, 12);
    state_->companiesRoot = companies;
    state_->transactionFolder = transactions;
    state_->company.Empresa = "BENCH";
    state_->company.folder = companyFolder_;
    // The date is captured by value because these clocks are called after this function has
    // returned.
    audit_ = std::make_unique<store::AuditLog>([today] {
        return store::AuditStamp{today, db::Time{10, 0, 0}};
    });
    maintenance_ = std::make_unique<store::TableMaintenance>(
        *session_, store::MaintenanceSettings{true, "BENCH", &hashForBench}, store::AuditSink{});
    maintenance_->createCompanyRegister();
    maintenance_->createCompanyTables();
    maintenance_->createYearTables(kYear);
    bd_ = std::make_unique<store::TBD>(*session_, *state_, *audit_, [today] { return today; });
    registers::installChartRules(*bd_);
    vouchers::installVoucherRules(*bd_);
    store::DataModuleSettings settings;
    settings.accountLevels = 3;
    // These widths match the codes built by imputableCode: one digit, two digits, three digits.
    settings.levelDigits = {1, 2, 3, 0, 0};
    settings.libraryBackup = false;
    bd_->setSettings(settings);
    bd_->openCompanyRegister();
    if (!bd_->openCompany(*maintenance_).empty())
        throw std::runtime_error("the benchmark company did not open");
    bd_->openWorkingTables();
}

// Spreads the accounts over the 50 second-level groups, rounding the share of each group up. With
// 500 accounts a group holds 10, so n = 123 falls in group 12, place 3, and gives "2.03.004". With
// 60 accounts a group holds 2 and only the first 30 groups are filled. Up to 49950 accounts the
// last part keeps its three digits.
std::string LedgerYear::imputableCode(int n) const {
    const int perSecond = (size_.accounts + kFirstLevel * kSecondLevelPerFirst - 1) /
                          (kFirstLevel * kSecondLevelPerFirst);
    const int second = n / perSecond;
    return std::to_string(second / kSecondLevelPerFirst + 1) + "." +
           twoDigits(second % kSecondLevelPerFirst + 1) + "." + threeDigits(n % perSecond + 1);
}

void LedgerYear::writeChart() {
    db::Connection& c = session_->database(store::databases::kContabAnual).connection();
    db::TransactionGuard transaction(c);
    db::Statement insert = c.prepare(
        "INSERT INTO ctas2024 (Cuenta, Descripcion, Nivel, Imputable, Habilitada, Equivalencia) "
        "VALUES (:cuenta, :descripcion, :nivel, :imputable, 1, :equivalencia)");
    const char* equivalences[] = {"ACTIVO", "PASIVO", "PERDIDA", "GANANCIA", "GANANCIA"};
    auto add = [&](const std::string& code, int level, int first) {
        // SQLite takes new bindings on a statement that has been stepped only after a reset.
        insert.reset();
        insert.bindAll({db::Value{code}, db::Value{"CUENTA " + code},
                        db::Value{static_cast<double>(level)},
                        db::Value{std::int64_t{level == 3 ? 1 : 0}},
                        db::Value{std::string(equivalences[first])}});
        insert.step();
    };
    for (int first = 0; first < kFirstLevel; ++first) {
        add(std::to_string(first + 1), 1, first);
        for (int second = 0; second < kSecondLevelPerFirst; ++second)
            add(std::to_string(first + 1) + "." + twoDigits(second + 1), 2, first);
    }
    for (int n = 0; n < size_.accounts; ++n) {
        const std::string code = imputableCode(n);
        add(code, 3, code[0] - '1');
    }
    transaction.commit();
}

void LedgerYear::writeVouchers() {
    db::Connection& c = session_->database(store::databases::kContabAnual).connection();
    db::TransactionGuard transaction(c);
    db::Statement header =
        c.prepare("INSERT INTO comc2024 (Fecha, Folio, Tipo, Glosa) VALUES (?, ?, ?, ?)");
    db::Statement line = c.prepare(
        "INSERT INTO comd2024 (Fecha, Folio, Tipo, Linea, Cuenta, Descripcion, Documento, "
        "CentroCosto, Debe, Haber) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    std::vector<std::string> codes;
    for (int n = 0; n < size_.accounts; ++n)
        codes.push_back(imputableCode(n));
    const char* types[] = {"I", "E", "T"};
    for (std::int64_t v = 0; v < size_.vouchers; ++v) {
        // Days run from 0 to 364 and never go back as v grows. With 100000 vouchers, v = 50000
        // gives day 182, which is 1 July 2024.
        const int day = static_cast<int>(v * 365 / std::max<std::int64_t>(size_.vouchers, 1));
        const db::Date date = db::Date::fromDays(db::Date{kYear, 1, 1}.toDays() + day);
        const std::string iso = date.toIso();
        const std::string tipo = types[v % 3];
        // Each type counts its own folios: v = 0, 1, 2 give I 1, E 1, T 1 and v = 3 gives I 2, so
        // type and folio together are unique.
        const double folio = static_cast<double>(v / 3 + 1);
        header.reset();
        header.bindAll({db::Value{iso}, db::Value{folio}, db::Value{tipo},
                        db::Value{"Comprobante " + std::to_string(v)}});
        header.step();
        for (int l = 0; l < size_.linesPerVoucher; ++l) {
            // Pairs of lines balance: a debit and a credit of the same amount.
            const double amount = static_cast<double>(1000 + (v * 37 + l / 2 * 11) % 90000);
            // Steps through the chart so that the lines of a voucher spread over distant accounts:
            // with 500 accounts, v = 3 and l = 2 give 21 + 262 = 283.
            const auto& code = codes[static_cast<std::size_t>(
                (v * 7 + static_cast<std::int64_t>(l) * 131) % size_.accounts)];
            line.reset();
            line.bindAll({db::Value{iso}, db::Value{folio}, db::Value{tipo},
                          db::Value{static_cast<double>(l + 1)}, db::Value{code},
                          db::Value{std::string("Detalle de la línea")},
                          db::Value{std::to_string(v)}, db::Value{std::string()},
                          db::Value{l % 2 == 0 ? amount : 0.0},
                          db::Value{l % 2 == 0 ? 0.0 : amount}});
            line.step();
        }
    }
    transaction.commit();
}

} // namespace tesela::bench

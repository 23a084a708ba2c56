#pragma once
// A real book on disk for tests of every subsystem that works on a company: a data root with the
// companies root, one company folder and a user transaction folder; the company register, the
// company tables and the tables of 2024 created through TableMaintenance; a small chart of
// accounts with levels of 1, 2 and 3 digits, a cost centre, an expense item and two
// auxiliaries; and the data module TBD with the company open (process month March 2024) and
// the working voucher tables ready. Vouchers are written through the working tables and posted
// by TBD, the way the program does it.
//
// Link `tesela_test_book` and include "tests/support/book_fixture.h". Use TestBook as a
// member, or derive the test fixture from BookTest.

#include "common/core/user_error.h"
#include "platform/db/session.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "tests/support/user_error_of.h"
#include "vouchers/voucher_posting.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tesela::common {
struct ProgramState; // common/config/program_state.h: not included here, it clashes with the
                     // printing toolkit's PaperMode
} // namespace tesela::common

namespace tesela::store::testing {

struct ChartAccount {
    std::string code;
    std::string description;
    int level = 0;
    std::string equivalence;
    std::string auxiliaryType; // empty: no analysis lines
    bool costCentre = false;
    bool expenseItem = false;
};

ChartAccount account(std::string code, std::string description, int level, std::string equivalence,
                     std::string auxiliaryType = {}, bool costCentre = false,
                     bool expenseItem = false);

// The chart of the book, in code order. Imputable accounts (level 3):
//   1.01.001 CAJA, 1.01.002 BANCO (auxiliary BANCO), 1.01.003 CLIENTES (auxiliary CLIENTES),
//   1.02.001 MUEBLES Y UTILES, 2.01.001 PROVEEDORES (auxiliary PROVEEDORES), 2.01.002 IVA DEBITO,
//   3.01.001 GASTOS GENERALES (cost centre and expense item required), 4.01.001 VENTAS.
const std::vector<ChartAccount>& bookChart();

inline constexpr const char* kCostCentre = "ADM";
inline constexpr const char* kExpenseItem = "LUZ";
inline constexpr const char* kCustomer = "76.543.210-3";
inline constexpr const char* kSupplier = "96.512.340-K";
inline constexpr const char* kBankCode = "BCH";
inline constexpr const char* kBankName = "Banco de Chile";

struct AnalysisSpec {
    std::string auxiliary;
    std::string documentType = "FACTURA";
    double documentNumber = 0;
};

struct LineSpec {
    std::string account;
    double debe = 0;
    double haber = 0;
    std::string description; // empty: the default description of the voucher
    std::string costCentre;
    std::string expenseItem;
    std::string document;
    std::optional<AnalysisSpec> analysis;
};

// A debit or credit line on an account; the other fields are set on the result.
LineSpec debit(std::string account, double amount);
LineSpec credit(std::string account, double amount);

struct VoucherSpec {
    std::string tipo = "I";
    std::int64_t folio = 1;
    int day = 5; // of the process month, March 2024
    std::string description = "Venta al contado";
    std::vector<LineSpec> lines;
    int month = 0; // of 2024; 0: the process month, March
};

// A stored voucher line, as read back from comd2024.
struct StoredLine {
    double linea = 0;
    std::string cuenta;
    std::string descripcion;
    double debe = 0;
    double haber = 0;

    bool operator==(const StoredLine&) const = default;
};

class TestBook {
public:
    static constexpr int kYear = 2024;
    static constexpr int kMonth = 3;
    static constexpr int kToday = 15; // "today" of the book: 15 March 2024

    TestBook();
    ~TestBook();
    TestBook(const TestBook&) = delete;
    TestBook& operator=(const TestBook&) = delete;

    db::Session& session() { return *session_; }
    common::ProgramState& state() { return *state_; }
    store::AuditLog& audit() { return *audit_; }
    TableMaintenance& maintenance() { return *maintenance_; }
    TBD& bd() { return *bd_; }

    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& companiesRoot() const { return companiesRoot_; }
    const std::filesystem::path& companyFolder() const { return companyFolder_; }
    const std::filesystem::path& transactionFolder() const { return transactionFolder_; }

    static db::Date day(int d) { return *db::Date::make(kYear, kMonth, d); }
    static db::Date today() { return day(kToday); }

    // Starts the voucher in TBD and writes its lines (and analysis lines) into the working
    // tables through the module's rules.
    void writeWorkingVoucher(const VoucherSpec& voucher);
    // Writes the voucher and posts it.
    vouchers::PostOutcome postVoucher(const VoucherSpec& voucher);

    // Reading back.
    std::vector<StoredLine> storedLines(const std::string& tipo, std::int64_t folio);
    std::int64_t rowCount(std::string_view databaseName, std::string_view table);
    // A single value of the first row that matches `where` (SQL with ? parameters).
    db::Value valueOf(std::string_view databaseName, const std::string& sql,
                      const std::vector<db::Value>& params = {});
    // Texts of the audit log, oldest first.
    std::vector<std::string> auditTexts();

private:
    void makeFolders();
    void openSession();
    void createTables();
    void seedRegisters();

    std::filesystem::path root_, companiesRoot_, companyFolder_, transactionFolder_;
    std::unique_ptr<db::Session> session_;
    std::unique_ptr<common::ProgramState> state_;
    std::unique_ptr<store::AuditLog> audit_;
    std::unique_ptr<TableMaintenance> maintenance_;
    std::unique_ptr<TBD> bd_;
};

// Starts the voucher and writes its lines and analysis rows into the working tables of any
// session on the book's company, through the module's rules.
void writeWorkingVoucher(TBD& bd, const VoucherSpec& voucher);

// The settings of the book: levels of 1, 2 and 3 digits, the bank list {BCH: Banco de Chile},
// library copies on.
DataModuleSettings bookSettings();

using test_support::userErrorOf;

class BookTest : public ::testing::Test {
protected:
    TestBook book;
    TBD& bd = book.bd();
};

} // namespace tesela::store::testing

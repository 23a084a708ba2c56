/*
 * Builds a small company on disk in a temporary folder and opens it through the real data module,
 * so tests work on true tables. The constructor makes folders, then the session with its aliases,
 * the program state, the tables, the data module and at last the seed rows; each step needs the
 * ones before it. Vouchers go through the working tables and are then posted, while the reading
 * functions query the databases by SQL and so see what was stored. Everything hangs on one fixed
 * date and one session, and the destructor closes the book before it deletes the folder.
 */
#include "tests/support/book_fixture.h"

#include "common/config/program_state.h"
#include "common/core/number_format.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "registers/chart_book.h"
#include "vouchers/voucher_book.h"
#include "vouchers/voucher_posting.h"

#include <random>
#include <stdexcept>

namespace tesela::store::testing {

namespace {

// Gives a text shaped like an argon2id hash without computing one: a fixed prefix followed by the
// clear text reversed, so "ABC" ends in "$CBA". The same input gives the same result in every run,
// which a salted hash would not.
std::string fakeHash(std::string_view clear) {
    return "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$" + std::string(clear.rbegin(), clear.rend());
}

// Only builds the path; makeFolders creates it. Two random numbers in the name keep books that
// exist at the same time in separate folders.
std::filesystem::path freshRoot() {
    std::random_device seed;
    return std::filesystem::temp_directory_path() /
           ("tesela-book-" + std::to_string(seed()) + "-" + std::to_string(seed()));
}

} // namespace

ChartAccount account(std::string code, std::string description, int level, std::string equivalence,
                     std::string auxiliaryType, bool costCentre, bool expenseItem) {
    return ChartAccount{std::move(code),
                        std::move(description),
                        level,
                        std::move(equivalence),
                        std::move(auxiliaryType),
                        costCentre,
                        expenseItem};
}

// Built on the first call and kept for the rest of the run, so references and pointers into it
// stay valid. Each parent comes before its children, and the codes follow the digit widths in
// bookSettings: 1.01.001 has 1, 2 and 3 digits.
const std::vector<ChartAccount>& bookChart() {
    static const std::vector<ChartAccount> chart = {
        account("1", "ACTIVOS", 1, "ACTIVO"),
        account("1.01", "ACTIVO CIRCULANTE", 2, "ACTIVO"),
        account("1.01.001", "CAJA", 3, "ACTIVO"),
        account("1.01.002", "BANCO", 3, "ACTIVO", "BANCO"),
        account("1.01.003", "CLIENTES", 3, "ACTIVO", "CLIENTES"),
        account("1.02", "ACTIVO FIJO", 2, "ACTIVO"),
        account("1.02.001", "MUEBLES Y UTILES", 3, "ACTIVO"),
        account("2", "PASIVOS", 1, "PASIVO"),
        account("2.01", "PASIVO CIRCULANTE", 2, "PASIVO"),
        account("2.01.001", "PROVEEDORES", 3, "PASIVO", "PROVEEDORES"),
        account("2.01.002", "IVA DEBITO", 3, "PASIVO"),
        account("3", "PERDIDAS", 1, "PERDIDA"),
        account("3.01", "GASTOS DE ADMINISTRACION", 2, "PERDIDA"),
        account("3.01.001", "GASTOS GENERALES", 3, "PERDIDA", "", true, true),
        account("4", "GANANCIAS", 1, "GANANCIA"),
        account("4.01", "INGRESOS DE EXPLOTACION", 2, "GANANCIA"),
        account("4.01.001", "VENTAS", 3, "GANANCIA"),
    };
    return chart;
}

// Only debe is set; haber keeps its default of 0, so the line has an amount on one side. credit
// does the reverse.
LineSpec debit(std::string account, double amount) {
    LineSpec line;
    line.account = std::move(account);
    line.debe = amount;
    return line;
}

LineSpec credit(std::string account, double amount) {
    LineSpec line;
    line.account = std::move(account);
    line.haber = amount;
    return line;
}

DataModuleSettings bookSettings() {
    DataModuleSettings settings;
    settings.accountLevels = 3;
    // One width for each of the three levels; the last two places belong to levels the book
    // doesn't use.
    settings.levelDigits = {1, 2, 3, 0, 0};
    // Knows the single bank code of the book; any other code gives nullopt, which lets tests try
    // an unknown bank.
    settings.bankName = [](std::string_view code) -> std::optional<std::string> {
        if (code == kBankCode)
            return std::string(kBankName);
        return std::nullopt;
    };
    settings.libraryBackup = true;
    return settings;
}

TestBook::TestBook() : root_(freshRoot()) {
    // The folder is deleted when the book goes, so its commits need not survive a crash.
    db::setDurableCommits(false);
    db::setNumberFormatter(&common::formatNumber); // as the program's start-up does
    makeFolders();
    openSession();
    // The state is filled by hand, as if this company had been chosen. Its folders must be the
    // ones openSession gave to the aliases, or state and session would point to different places.
    state_ = std::make_unique<common::ProgramState>(today());
    state_->setProcessPeriod(kYear, kMonth);
    state_->companiesRoot = companiesRoot_;
    state_->transactionFolder = transactionFolder_;
    state_->company.Nombre = "COMERCIAL LOS ANDES LTDA.";
    state_->company.Empresa = "ANDES";
    state_->company.folder = companyFolder_;
    // A fixed clock: audit entries are stamped 15 March 2024, 10:30:00, whatever the time of the
    // run.
    audit_ = std::make_unique<store::AuditLog>([] {
        return store::AuditStamp{today(), db::Time{10, 30, 0}};
    });
    audit_->setSystem("CONTABILIDAD");
    audit_->setUser("SUPERVISOR");
    maintenance_ = std::make_unique<TableMaintenance>(
        *session_, MaintenanceSettings{true, "CANDELORIA", &fakeHash}, AuditSink{});
    // The tables must exist before openCompany below, which returns those it could not open.
    createTables();
    bd_ = std::make_unique<TBD>(*session_, *state_, *audit_, &TestBook::today);
    // Both sets of rules are installed before any table is opened or filled, so the seed rows and
    // the vouchers are written with the rules in place.
    registers::installChartRules(*bd_);
    vouchers::installVoucherRules(*bd_);
    bd_->setSettings(bookSettings());
    bd_->openCompanyRegister();
    const auto missing = bd_->openCompany(*maintenance_);
    // A book with a missing table stops here with a clear error, instead of failing later in a
    // test that has nothing to do with it.
    if (!missing.empty())
        throw std::runtime_error("the book's company tables did not open");
    bd_->openWorkingTables();
    seedRegisters();
}

TestBook::~TestBook() {
    // The data module and the maintenance object were built on the session, so they go before it.
    // The session goes before the folder is removed, because Windows does not delete files that
    // are still open.
    bd_.reset();
    maintenance_.reset();
    session_.reset();
    // With an error_code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void TestBook::makeFolders() {
    companiesRoot_ = root_ / "empresas";
    companyFolder_ = companiesRoot_ / "EMP1";
    transactionFolder_ = root_ / "transacciones" / "SUPERVISOR";
    // create_directories also makes missing parents, so root_ and "transacciones" need no call of
    // their own.
    for (const auto& folder : {companiesRoot_, companyFolder_, transactionFolder_})
        std::filesystem::create_directories(folder);
}

void TestBook::openSession() {
    session_ = std::make_unique<db::Session>();
    session_->addAlias("RREMPRESAS", companiesRoot_);
    session_->addAlias("RRALIAS", transactionFolder_);
    // Five aliases share the company folder, so the company's tables and those of the year lie in
    // one place. A year's tables are told apart by their names, such as ctas2024.
    for (const char* alias : {"RRCONTAB", "RRCONTABANUAL", "RRVENTAS", "RRCOMPRAS", "RRINVENTARIO"})
        session_->addAlias(alias, companyFolder_);
    session_->defineDatabase(databases::kEmpresas, "RREMPRESAS");
    session_->defineDatabase(databases::kAlias, "RRALIAS");
    session_->defineDatabase(databases::kContabilidad, "RRCONTAB");
    session_->defineDatabase(databases::kContabAnual, "RRCONTABANUAL");
    session_->defineDatabase(databases::kVentas, "RRVENTAS");
    session_->defineDatabase(databases::kCompras, "RRCOMPRAS");
}

// Creates the register of companies, the tables of the company and those of 2024. No other year is
// made, which tests of creating a year rely on.
void TestBook::createTables() {
    maintenance_->createCompanyRegister();
    maintenance_->createCompanyTables();
    maintenance_->createYearTables(kYear);
}

// Needs the tables already open in the data module. Each row is started by append and written by
// post, so the fields have to be set between the two.
void TestBook::seedRegisters() {
    db::Table& companies = bd_->Empresas();
    companies.append();
    companies.field("Rut").setAsString("76.111.222-3");
    companies.field("Empresa").setAsString("ANDES");
    companies.field("Nombre").setAsString("COMERCIAL LOS ANDES LTDA.");
    companies.field("RepresentanteLegal").setAsString("Juan Pérez Soto");
    companies.field("RutRepresentanteLegal").setAsString("12.345.678-5");
    companies.field("Contador").setAsString("María González");
    companies.field("RutContador").setAsString(" 9.876.543-3");
    companies.field("Alias").setAsString(companyFolder_.string());
    companies.post();

    db::Table& chart = bd_->Cuentas();
    for (const ChartAccount& account : bookChart()) {
        chart.append();
        chart.field("Cuenta").setAsString(account.code);
        chart.field("Descripcion").setAsString(account.description);
        chart.field("Nivel").setAsFloat(account.level);
        // Only the third level takes entries: 8 of the 17 accounts, such as 1.01.001, but not its
        // parents 1 and 1.01.
        chart.field("Imputable").setAsBoolean(account.level == 3);
        chart.field("Habilitada").setAsBoolean(true);
        chart.field("Equivalencia").setAsString(account.equivalence);
        // The flag follows from the type: 1.01.002 has BANCO and gets true, 1.01.001 has an empty
        // type and gets false.
        chart.field("Auxiliar").setAsBoolean(!account.auxiliaryType.empty());
        chart.field("TipoAuxiliar").setAsString(account.auxiliaryType);
        chart.field("CentroCosto").setAsBoolean(account.costCentre);
        // Var1 carries the expense-item flag; in this chart it is true for 3.01.001 alone.
        chart.field("Var1").setAsBoolean(account.expenseItem);
        chart.post();
    }

    db::Table& costCentres = bd_->CCostos();
    costCentres.append();
    costCentres.field("CentroCosto").setAsString(kCostCentre);
    costCentres.field("Descripcion").setAsString("ADMINISTRACION");
    costCentres.post();

    db::Table& items = bd_->ItemGastos();
    items.append();
    items.field("Numero").setAsFloat(1);
    items.field("Item").setAsString(kExpenseItem);
    items.field("Descripcion").setAsString("ELECTRICIDAD");
    items.post();

    db::Table& auxiliaries = bd_->Auxiliares();
    // The types must be spelled as in the chart's TipoAuxiliar. BANCO has no row here, as the
    // bank's name comes from the list in bookSettings.
    for (const auto& [type, rut, name] :
         {std::tuple{"CLIENTES", kCustomer, "FERRETERIA EL PERNO"},
          std::tuple{"PROVEEDORES", kSupplier, "DISTRIBUIDORA SUR"}}) {
        auxiliaries.append();
        auxiliaries.field("Tipo").setAsString(type);
        auxiliaries.field("Rut").setAsString(rut);
        auxiliaries.field("Nombre").setAsString(name);
        auxiliaries.post();
    }
}

void writeWorkingVoucher(TBD& bd, const VoucherSpec& voucher) {
    // Month 0 means March: day 5 gives 5 March 2024, while month 4 with day 10 gives 10 April
    // 2024. The result of make is dereferenced unchecked, so day and month must form a real date.
    const db::Date date = voucher.month == 0
                              ? TestBook::day(voucher.day)
                              : *db::Date::make(TestBook::kYear, voucher.month, voucher.day);
    // The voucher is started before any line is appended, as its type, folio, date and description
    // apply to the lines that follow.
    vouchers::voucherBook(bd).startVoucher(voucher.tipo, voucher.folio, date, voucher.description);
    db::Table& lines = bd.TRContables();
    db::Table& analysis = bd.TRAnalisis();
    for (const LineSpec& entry : voucher.lines) {
        lines.append();
        lines.field("Cuenta").setAsString(entry.account);
        if (!entry.description.empty())
            lines.field("Descripcion").setAsString(entry.description);
        lines.field("CentroCosto").setAsString(entry.costCentre);
        // The expense item is stored in the field Glosa of the line.
        lines.field("Glosa").setAsString(entry.expenseItem);
        lines.field("Documento").setAsString(entry.document);
        lines.field("Debe").setAsFloat(entry.debe);
        lines.field("Haber").setAsFloat(entry.haber);
        // The line is posted before its analysis row is built, because that row copies the line's
        // values.
        lines.post();
        if (!entry.analysis)
            continue;
        analysis.append();
        // Fecha, Folio, Tipo and Linea are not set in this function; they are read back from the
        // line, so both rows carry the same key.
        for (const char* key : {"Fecha", "Folio", "Tipo", "Linea", "Cuenta", "Debe", "Haber"})
            analysis.field(key).setValue(lines.field(key).value());
        const ChartAccount* account = nullptr;
        // Codes are unique in the chart, so at most one account matches. For an unknown code the
        // pointer stays null and the type below is written empty.
        for (const ChartAccount& a : bookChart())
            if (a.code == entry.account)
                account = &a;
        analysis.field("TipoAuxiliar").setAsString(account ? account->auxiliaryType : "");
        analysis.field("Auxiliar").setAsString(entry.analysis->auxiliary);
        analysis.field("TipoReferencia").setAsString(entry.analysis->documentType);
        analysis.field("Referencia").setAsFloat(entry.analysis->documentNumber);
        // The document is dated and falls due on the voucher's own date.
        analysis.field("FechaReferencia").setAsDate(date);
        analysis.field("FechaVencimiento").setAsDate(date);
        analysis.post();
    }
}

void TestBook::writeWorkingVoucher(const VoucherSpec& voucher) {
    // The full name is needed: inside the class a plain writeWorkingVoucher finds the member,
    // which hides the free function.
    store::testing::writeWorkingVoucher(*bd_, voucher);
}

vouchers::PostOutcome TestBook::postVoucher(const VoucherSpec& voucher) {
    writeWorkingVoucher(voucher);
    return vouchers::postVoucher(*bd_);
}

// Reads the year's table by SQL, past the working tables, so it shows what posting really stored.
// A folio that was not posted gives an empty vector.
std::vector<StoredLine> TestBook::storedLines(const std::string& tipo, std::int64_t folio) {
    db::Connection& c = session_->database(databases::kContabAnual).connection();
    db::Statement st = c.prepare("SELECT Linea, Cuenta, Descripcion, Debe, Haber FROM comd2024 "
                                 "WHERE Tipo = ? AND Folio = ? ORDER BY Linea");
    st.bindAll({db::Value{tipo}, db::Value{static_cast<double>(folio)}});
    std::vector<StoredLine> lines;
    // A number may come back as a double or as an integer, and both are accepted. Anything else,
    // null included, becomes 0; the text helper below likewise gives an empty string.
    auto number = [](const db::Value& v) {
        if (const auto* d = std::get_if<double>(&v))
            return *d;
        if (const auto* i = std::get_if<std::int64_t>(&v))
            return static_cast<double>(*i);
        return 0.0;
    };
    auto text = [](const db::Value& v) {
        const auto* s = std::get_if<std::string>(&v);
        return s ? *s : std::string();
    };
    while (st.step())
        lines.push_back({number(st.column(0)), text(st.column(1)), text(st.column(2)),
                         number(st.column(3)), number(st.column(4))});
    return lines;
}

// count(*) gives one row even for an empty table, so the result is then 0. The name is put in
// quotes inside the SQL, as a table name can't be bound as a parameter.
std::int64_t TestBook::rowCount(std::string_view databaseName, std::string_view table) {
    const db::Value count = session_->database(databaseName)
                                .connection()
                                .scalar("SELECT count(*) FROM \"" + std::string(table) + "\"");
    return std::get<std::int64_t>(count);
}

db::Value TestBook::valueOf(std::string_view databaseName, const std::string& sql,
                            const std::vector<db::Value>& params) {
    return session_->database(databaseName).connection().scalar(sql, params);
}

std::vector<std::string> TestBook::auditTexts() {
    db::Connection& c = session_->database(databases::kContabilidad).connection();
    db::Statement st = c.prepare("SELECT Glosa FROM bitacora ORDER BY Corr");
    std::vector<std::string> texts;
    while (st.step())
        texts.push_back(std::get<std::string>(st.column(0)));
    return texts;
}

} // namespace tesela::store::testing

#include "cli/cli_program.h"

#include "cli/cli_failure.h"
#include "cli/command_gate.h"
#include "cli/company_checks.h"
#include "cli/credentials.h"
#include "cli/headless_company.h"
#include "cli/ledger_books.h"
#include "cli/statement_books.h"
#include "cli/tax_books.h"
#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/error_display.h"
#include "ledgers/totals_recompute.h"
#include "maintenance/company_backup.h"
#include "maintenance/company_restore.h"
#include "store/audit/audit_log.h"
#include "store/catalog/table_maintenance.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/data_module_settings.h"
#include "store/maintenance_ops/maintenance_steps.h"
#include "store/parameters/company_parameters.h"
#include "store/parameters/company_parameters_load.h"
#include "taxdocs/tax_file_documents.h"
#include "taxdocs/tax_file_lines.h"
#include "taxdocs/tax_file_writer.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>
#include <optional>
#include <ostream>

namespace tesela::cli {

namespace {

constexpr const char* kNotAvailable = "no disponible en esta versión";

// What the subcommands share.
struct Options {
    std::string dataRoot = ".";
    std::string credentialsFile;
    std::string company;
    std::optional<int> year;
    std::optional<int> month;
    // libro
    std::string book;
    int fromMonth = 1;
    int toMonth = 12;
    int level = 0;
    std::string pdf, xlsx, csv, text;
    // recupera
    std::string backupName;
    bool confirmed = false;
    // exporta-sii
    std::string taxBook;
    std::string taxFile;
    // demo
    std::string demoFolder;
};

const std::map<std::string, StatementBook>& statementBooks() {
    static const std::map<std::string, StatementBook> books = {
        {"balance-8", StatementBook::EightColumn},
        {"clasificado", StatementBook::Classified},
        {"resultados", StatementBook::Income},
    };
    return books;
}

// A month, 1 to 12; the option's own text says so.
CLI::Validator monthRange() {
    return CLI::Range(1, 12).description("");
}

Credentials credentialsOf(const Options& options, std::istream& in) {
    if (!options.credentialsFile.empty())
        return readCredentialsFile(options.credentialsFile);
    return readCredentials(in);
}

void addCompanyOptions(CLI::App& command, Options& options) {
    command.add_option("--empresa", options.company, "RUT, nombre corto o carpeta de la empresa")
        ->required();
}

BookTarget targetOf(const Options& options) {
    const int given = (options.pdf.empty() ? 0 : 1) + (options.xlsx.empty() ? 0 : 1) +
                      (options.csv.empty() ? 0 : 1) + (options.text.empty() ? 0 : 1);
    if (given != 1)
        failUsage("Indique uno solo de --pdf, --xlsx, --csv o --texto con el archivo de salida");
    if (!options.xlsx.empty())
        failUsage(std::string("--xlsx: ") + kNotAvailable + "; use --csv");
    if (!options.pdf.empty())
        return {BookFormat::Pdf, options.pdf};
    if (!options.text.empty())
        return {BookFormat::Text, options.text};
    return {BookFormat::Csv, options.csv};
}

void listCompanies(const Options& options, std::ostream& out) {
    HeadlessCompany root(options.dataRoot);
    for (const store::CompanyListing& company : root.companies())
        out << company.rut << '\t' << company.empresa << '\t' << company.nombre << '\n';
}

const std::map<std::string, LedgerBook>& ledgerBooks() {
    static const std::map<std::string, LedgerBook> books = {
        {"journal", LedgerBook::Journal},
        {"mayor", LedgerBook::GeneralLedger},
        {"inventario", LedgerBook::Inventory},
    };
    return books;
}

struct MonthBookEntry {
    MonthBook book;
    MenuEntry entry;
};

const std::map<std::string, MonthBookEntry>& monthBooks() {
    using C = common::MenuCommand;
    using G = common::MenuGroup;
    static const std::map<std::string, MonthBookEntry> books = {
        {"ventas", {MonthBook::Sales, {C::SalesBook, G::Sales}}},
        {"compras", {MonthBook::Purchases, {C::PurchaseBook, G::Purchases}}},
        {"honorarios", {MonthBook::Fees, {C::FeeBook, G::Purchases}}},
    };
    return books;
}

MenuEntry ledgerEntry(LedgerBook book) {
    switch (book) {
    case LedgerBook::Journal:
        return {common::MenuCommand::Journal, common::MenuGroup::Books};
    case LedgerBook::GeneralLedger:
        return {common::MenuCommand::GeneralLedger, common::MenuGroup::Books};
    case LedgerBook::Inventory:
        break;
    }
    return {common::MenuCommand::InventoryAndBalancesBook, common::MenuGroup::Books};
}

void writeBook(const Options& options, std::istream& in, std::ostream& out) {
    const auto statement = statementBooks().find(options.book);
    const auto ledger = ledgerBooks().find(options.book);
    const auto month = monthBooks().find(options.book);
    const BookTarget target = targetOf(options);
    if (statement == statementBooks().end() && ledger == ledgerBooks().end() &&
        month == monthBooks().end())
        failUsage("libro " + options.book +
                  ": no existe; los libros son journal, mayor, balance-8, clasificado, "
                  "resultados, inventario, ventas, compras y honorarios");
    HeadlessCompany company(options.dataRoot);
    company.open(options.company, credentialsOf(options, in), true, options.year);
    const bool library = company.bd().settings().libraryBackup;
    if (statement != statementBooks().end()) {
        requireEntry(company.user(), library,
                     {common::MenuCommand::Balances, common::MenuGroup::BalanceSheets});
        writeStatement(company,
                       {statement->second, options.fromMonth, options.toMonth, options.level},
                       target);
    } else if (ledger != ledgerBooks().end()) {
        requireEntry(company.user(), library, ledgerEntry(ledger->second));
        writeLedgerBook(company, ledger->second, options.fromMonth, options.toMonth, target);
    } else {
        requireEntry(company.user(), library, month->second.entry);
        writeMonthBook(company, month->second.book,
                       options.month.value_or(company.state().process.month()), target);
    }
    out << target.file.string() << '\n';
}

void recomputeTotals(const Options& options, std::istream& in, std::ostream& out) {
    HeadlessCompany company(options.dataRoot);
    company.open(options.company, credentialsOf(options, in), true, options.year, options.month);
    requireEntry(company.user(), company.bd().settings().libraryBackup,
                 {common::MenuCommand::MonthChange, common::MenuGroup::Options},
                 common::Right::Process);
    if (options.month)
        ledgers::recomputeMonth(company.bd(), *options.year, *options.month);
    else
        ledgers::recomputeYear(company.bd(), *options.year);
    out << "Totales recalculados " << *options.year;
    if (options.month)
        out << " mes " << *options.month;
    out << '\n';
}

void backUp(const Options& options, std::istream& in, std::ostream& out) {
    HeadlessCompany company(options.dataRoot);
    company.open(options.company, credentialsOf(options, in), false);
    requireEntry(company.user(), company.bd().settings().libraryBackup,
                 {common::MenuCommand::Backup, common::MenuGroup::Tools});
    requireAlone(company.session());
    const common::ProgramState& state = company.state();
    const db::Date today = common::currentDateParts();
    // The online copy reads one committed state: the company stays open and unchanged.
    maintenance::writeCompanyBackup({state.companiesRoot, state.companyFolder(), today});
    const std::filesystem::path folder =
        maintenance::backupPaths(state.companiesRoot, state.companyFolder(), today).datedFolder;
    company.audit().grababitacora("Respalda Informacion    " + folder.filename().string());
    out << folder.string() << '\n';
}

// The backup named (a folder of the list, never a path), or the newest.
std::string backupToRestore(const Options& options, const common::ProgramState& state) {
    const std::vector<std::string> folders =
        maintenance::listBackupFolders(state.companiesRoot, state.companyFolder());
    if (folders.empty())
        failData(maintenance::kNoBackupToRestore);
    if (options.backupName.empty())
        return folders.front();
    if (std::find(folders.begin(), folders.end(), options.backupName) == folders.end())
        failData(std::string(maintenance::kNoBackupToRestore) + ": " + options.backupName);
    return options.backupName;
}

void restore(const Options& options, std::istream& in, std::ostream& out) {
    HeadlessCompany company(options.dataRoot);
    company.open(options.company, credentialsOf(options, in), false);
    requireEntry(company.user(), company.bd().settings().libraryBackup,
                 {common::MenuCommand::Backup, common::MenuGroup::Tools});
    requireAlone(company.session());
    const common::ProgramState& state = company.state();
    const std::string name = backupToRestore(options, state);
    // The window asks before the company's present data is replaced; here --si answers.
    if (!options.confirmed)
        failUsage(std::string(maintenance::kRestoreQuestion) + " (confirme con --si)");
    const maintenance::BackupPaths paths =
        maintenance::backupPaths(state.companiesRoot, state.companyFolder(), company.bd().today());
    store::TBD& bd = company.bd();
    const maintenance::RestoreRequest request{state.companiesRoot,
                                              state.companyFolder(),
                                              paths.companyBackups / name,
                                              company.maintenance().settings(),
                                              {},
                                              {},
                                              {}};
    const maintenance::RestoreHooks hooks{
        [&bd] { bd.closeCompany(); },
        [&bd, &company] { store::reopenCompanyTables(bd, company.maintenance()); },
        [&out](const std::string& line) { out << line << '\n'; },
        {}};
    maintenance::restoreCompany(company.session(), request, hooks);
    (void)store::leeempresa(company.state(), company.parameters());
    bd.setSettings(store::dataModuleSettings(company.parameters()));
    company.audit().grababitacora("Recupera Informacion desde  " + name);
    out << "LISTO\n";
}

void exportTaxBook(const Options& options, std::istream& in, std::ostream& out) {
    if (options.taxBook != "ventas" && options.taxBook != "compras")
        failUsage("exporta-sii: el libro es ventas o compras");
    if (options.fromMonth > options.toMonth)
        failUsage("Rango de meses inválido: --desde va antes de --hasta");
    HeadlessCompany company(options.dataRoot);
    company.open(options.company, credentialsOf(options, in), false, options.year);
    requireEntry(company.user(), company.bd().settings().libraryBackup,
                 {common::MenuCommand::SalesAndPurchaseStatements, common::MenuGroup::Options});
    const int year = company.state().process.year();
    const taxdocs::TaxBook book =
        options.taxBook == "ventas" ? taxdocs::TaxBook::Sales : taxdocs::TaxBook::Purchases;
    const auto documents = taxdocs::readTaxFileDocuments(
        company.bd(), book, {year, options.fromMonth, year, options.toMonth});
    const store::CompanyParameters& parameters = company.parameters();
    const taxdocs::TaxFileRates rates{parameters.vouchers.vatRateText,
                                      parameters.documents.ilaRateText};
    const std::vector<std::string> lines = book == taxdocs::TaxBook::Sales
                                               ? taxdocs::salesBookLines(documents, rates)
                                               : taxdocs::purchaseBookLines(documents, rates);
    const std::filesystem::path file = taxdocs::taxFilePath(options.taxFile);
    taxdocs::writeTaxFile(file, lines);
    out << file.string() << '\n';
}

// Report only: nothing is repaired. Exit 1 when a check fails.
int verify(const Options& options, std::istream& in, std::ostream& out,
           const CompanyChecks& checks) {
    HeadlessCompany company(options.dataRoot);
    company.open(options.company, credentialsOf(options, in), true, options.year);
    requireEntry(company.user(), company.bd().settings().libraryBackup,
                 {common::MenuCommand::Verification, common::MenuGroup::Options});
    const bool allHold = reportChecks(checks(company.bd(), company.state().process.year()), out);
    return static_cast<int>(allHold ? ExitCode::Ok : ExitCode::CheckFailed);
}

int run(CLI::App& app, Options& options, std::istream& in, std::ostream& out) {
    const std::string chosen =
        app.get_subcommands().empty() ? std::string() : app.get_subcommands().front()->get_name();
    if (chosen == "empresas")
        listCompanies(options, out);
    else if (chosen == "libro")
        writeBook(options, in, out);
    else if (chosen == "totales")
        recomputeTotals(options, in, out);
    else if (chosen == "respalda")
        backUp(options, in, out);
    else if (chosen == "verifica")
        return verify(options, in, out, &builtInChecks);
    else if (chosen == "recupera")
        restore(options, in, out);
    else if (chosen == "exporta-sii")
        exportTaxBook(options, in, out);
    else
        failUsage(chosen + ": " + kNotAvailable);
    return static_cast<int>(ExitCode::Ok);
}

void describe(CLI::App& app, Options& options) {
    app.description("tesela-cli: contabilidad tesela sin ventanas. El usuario y la clave se "
                    "leen de la entrada estándar (dos líneas) o de --clave ARCHIVO (modo 0600).");
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Usage", "Uso"},
                                                                    {"OPTIONS", "OPCIONES"},
                                                                    {"SUBCOMMAND", "COMANDO"},
                                                                    {"SUBCOMMANDS", "COMANDOS"},
                                                                    {"Positionals", "Argumentos"},
                                                                    {"REQUIRED", "OBLIGATORIO"},
                                                                    {"TEXT", "TEXTO"},
                                                                    {"INT", "NÚMERO"},
                                                                    {"Needs", "Requiere"},
                                                                    {"Excludes", "Excluye"}})
        app.get_formatter()->label(key, text);
    app.option_defaults()->group("Opciones");
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    app.footer("Salida: 0 bien, 1 una verificación falló, 2 uso incorrecto, 3 error de datos o "
               "de acceso.");
    app.add_option("--datos", options.dataRoot, "Directorio de datos (por omisión, el actual)");
    app.add_option("--clave", options.credentialsFile,
                   "Archivo con el usuario y la clave, legible solo por su dueño");
    app.require_subcommand(1);
    const auto command = [&app](const char* name, const char* description) {
        CLI::App* sub = app.add_subcommand(name, description);
        sub->group("Comandos");
        sub->set_help_flag("-h,--help", "Muestra la ayuda del comando");
        return sub;
    };

    command("empresas", "Lista las empresas: RUT, nombre corto y razón social");

    CLI::App* libro = command("libro", "Emite un libro en PDF o planilla");
    libro
        ->add_option("libro", options.book,
                     "journal, mayor, balance-8, clasificado, resultados, inventario, ventas, "
                     "compras u honorarios")
        ->required();
    addCompanyOptions(*libro, options);
    libro->add_option("--año,--ano", options.year, "Año contable (por omisión, el de proceso)");
    libro->add_option("--desde", options.fromMonth, "Mes inicial, 1 a 12")->check(monthRange());
    libro->add_option("--hasta", options.toMonth, "Mes final, 1 a 12")->check(monthRange());
    libro
        ->add_option("--mes", options.month,
                     "Mes de ventas, compras u honorarios (por omisión, el de proceso)")
        ->check(monthRange());
    libro->add_option("--nivel", options.level, "Nivel de cuentas (por omisión, el último)");
    libro->add_option("--pdf", options.pdf, "Archivo PDF de salida");
    libro->add_option("--xlsx", options.xlsx, "Archivo .xlsx de salida");
    libro->add_option("--csv", options.csv, "Archivo .csv de salida");
    libro->add_option("--texto", options.text,
                      "Archivo con las páginas impresas como texto, una línea por elemento");

    CLI::App* totales = command("totales", "Recalcula los totales mensuales");
    addCompanyOptions(*totales, options);
    totales->add_option("--año,--ano", options.year, "Año contable")->required();
    totales->add_option("--mes", options.month, "Solo este mes, 1 a 12")->check(monthRange());

    CLI::App* verifica = command("verifica", "Verifica la empresa (solo informa; 1 si falla)");
    addCompanyOptions(*verifica, options);
    verifica->add_option("--año,--ano", options.year, "Año contable (por omisión, el de proceso)");
    CLI::App* respalda = command("respalda", "Respalda la empresa");
    addCompanyOptions(*respalda, options);
    CLI::App* recupera =
        command("recupera", "Recupera un respaldo de la empresa (reemplaza sus datos actuales)");
    addCompanyOptions(*recupera, options);
    recupera->add_option("--respaldo", options.backupName,
                         "Carpeta del respaldo (por omisión, la más reciente)");
    recupera->add_flag("--si", options.confirmed, "Confirma que se perderán los datos actuales");
    CLI::App* sii = command("exporta-sii", "Archivo del libro de ventas o compras para el SII");
    sii->add_option("libro", options.taxBook, "ventas o compras")->required();
    addCompanyOptions(*sii, options);
    sii->add_option("--año,--ano", options.year, "Año contable (por omisión, el de proceso)");
    sii->add_option("--desde", options.fromMonth, "Mes inicial, 1 a 12")->check(monthRange());
    sii->add_option("--hasta", options.toMonth, "Mes final, 1 a 12")->check(monthRange());
    sii->add_option("--archivo", options.taxFile, "Archivo .csv de salida")->required();
    CLI::App* demo = command("demo", "Crea la empresa de demostración");
    demo->add_option("directorio", options.demoFolder, "Directorio de datos nuevo")->required();
}

// CLI11 explains in English; the user reads Spanish first, with its detail after.
std::string parseErrorText(const CLI::ParseError& error) {
    const std::string detail = error.what();
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr)
        return (detail.find("subcommand") != std::string::npos ? "Falta el comando"
                                                               : "Falta un argumento obligatorio") +
               std::string(" (") + detail + ")";
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr ||
        dynamic_cast<const CLI::ConversionError*>(&error) != nullptr)
        return "Valor inválido (" + detail + ")";
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr)
        return "Argumentos no reconocidos (" + detail + ")";
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr)
        return "Falta el valor de una opción (" + detail + ")";
    return "Argumentos incorrectos (" + detail + ")";
}

} // namespace

int runProgram(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
    CLI::App app{"tesela-cli", "tesela-cli"};
    Options options;
    describe(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return static_cast<int>(ExitCode::Ok);
    } catch (const CLI::ParseError& error) {
        err << "tesela-cli: " << parseErrorText(error)
            << "\n(tesela-cli --help muestra la ayuda)\n";
        return static_cast<int>(ExitCode::Usage);
    }
    try {
        return run(app, options, in, out);
    } catch (const CliFailure& failure) {
        err << "tesela-cli: " << failure.what() << '\n';
        return static_cast<int>(failure.code());
    } catch (const std::exception& error) {
        err << "tesela-cli: " << common::errorDisplayText(error.what()) << '\n';
        return static_cast<int>(ExitCode::DataError);
    }
}

} // namespace tesela::cli

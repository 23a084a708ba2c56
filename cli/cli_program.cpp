#include "cli/cli_program.h"

#include "cli/cli_failure.h"
#include "cli/credentials.h"
#include "cli/headless_company.h"
#include "cli/statement_books.h"
#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/error_display.h"
#include "ledgers/totals_recompute.h"
#include "maintenance/company_backup.h"

#include <CLI/CLI.hpp>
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

void writeBook(const Options& options, std::istream& in, std::ostream& out) {
    const auto statement = statementBooks().find(options.book);
    const BookTarget target = targetOf(options);
    if (statement == statementBooks().end())
        failUsage("libro " + options.book + ": " + kNotAvailable);
    HeadlessCompany company(options.dataRoot);
    company.open(options.company, credentialsOf(options, in), true, options.year);
    writeStatement(company, {statement->second, options.fromMonth, options.toMonth, options.level},
                   target);
    out << target.file.string() << '\n';
}

void recomputeTotals(const Options& options, std::istream& in, std::ostream& out) {
    HeadlessCompany company(options.dataRoot);
    company.open(options.company, credentialsOf(options, in), true, options.year, options.month);
    company.user().requireRight(common::Right::Process);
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
    const common::ProgramState& state = company.state();
    const db::Date today = common::currentDateParts();
    maintenance::writeCompanyBackup({state.companiesRoot, state.companyFolder(), today});
    out << maintenance::backupPaths(state.companiesRoot, state.companyFolder(), today)
               .datedFolder.string()
        << '\n';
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
    else
        failUsage(chosen + ": " + kNotAvailable);
    return static_cast<int>(ExitCode::Ok);
}

void describe(CLI::App& app, Options& options) {
    app.description("tesela-cli: contabilidad tesela sin ventanas. El usuario y la clave se "
                    "leen de la entrada estándar (dos líneas) o de --clave ARCHIVO (modo 0600).");
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    app.add_option("--datos", options.dataRoot, "Directorio de datos (por omisión, el actual)");
    app.add_option("--clave", options.credentialsFile,
                   "Archivo con el usuario y la clave, legible solo por su dueño");
    app.require_subcommand(1);

    app.add_subcommand("empresas", "Lista las empresas: RUT, nombre corto y razón social");

    CLI::App* libro = app.add_subcommand("libro", "Emite un libro en PDF o planilla");
    libro
        ->add_option("libro", options.book,
                     "journal, mayor, balance-8, clasificado, resultados, inventario, ventas, "
                     "compras u honorarios")
        ->required();
    addCompanyOptions(*libro, options);
    libro->add_option("--año,--ano", options.year, "Año contable (por omisión, el de proceso)");
    libro->add_option("--desde", options.fromMonth, "Mes inicial, 1 a 12")
        ->check(CLI::Range(1, 12));
    libro->add_option("--hasta", options.toMonth, "Mes final, 1 a 12")->check(CLI::Range(1, 12));
    libro->add_option("--nivel", options.level, "Nivel de cuentas (por omisión, el último)");
    libro->add_option("--pdf", options.pdf, "Archivo PDF de salida");
    libro->add_option("--xlsx", options.xlsx, "Archivo .xlsx de salida");
    libro->add_option("--csv", options.csv, "Archivo .csv de salida");
    libro->add_option("--texto", options.text,
                      "Archivo con las páginas impresas como texto, una línea por elemento");

    CLI::App* totales = app.add_subcommand("totales", "Recalcula los totales mensuales");
    addCompanyOptions(*totales, options);
    totales->add_option("--año,--ano", options.year, "Año contable")->required();
    totales->add_option("--mes", options.month, "Solo este mes, 1 a 12")->check(CLI::Range(1, 12));

    CLI::App* verifica =
        app.add_subcommand("verifica", "Verifica la empresa (solo informa; 1 si falla)");
    addCompanyOptions(*verifica, options);
    CLI::App* respalda = app.add_subcommand("respalda", "Respalda la empresa");
    addCompanyOptions(*respalda, options);
    CLI::App* recupera = app.add_subcommand("recupera", "Recupera un respaldo de la empresa");
    addCompanyOptions(*recupera, options);
    CLI::App* sii = app.add_subcommand("exporta-sii", "Archivos de libros para el SII");
    addCompanyOptions(*sii, options);
    CLI::App* demo = app.add_subcommand("demo", "Crea la empresa de demostración");
    demo->add_option("directorio", options.demoFolder, "Directorio de datos nuevo")->required();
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
        err << "tesela-cli: " << error.what() << "\n(tesela-cli --help muestra la ayuda)\n";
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

/*
 * Turns a command line into one command run and an exit code. `describe` binds the options of the
 * commands to fields of a single Options object, parsing fills them, and `run` picks the command
 * by the name of the parsed subcommand. That name is written in both functions and has to match.
 * Commands report trouble by throwing, and `runProgram` turns what it catches into a message on
 * the error stream and a code, leaving the output stream for results and help.
 */
#include "cli/cli_program.h"

#include "cli/cli_commands.h"
#include "cli/cli_failure.h"
#include "common/core/error_display.h"
#include "common/core/user_error.h"
#include "democompany/demo_company.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace tesela::cli {

namespace {

// "demo DIR": the demo company in a new data root, as scripts/run-demo makes it.
void makeDemo(const Options& options, std::ostream& out) {
    // Only a UserError is reworded as a data failure here; another exception travels on to
    // runProgram, which also answers with DataError but passes the text through errorDisplayText
    // first.
    try {
        const demo::DemoCompany company = demo::generateDemoCompany(options.demoFolder);
        out << company.companyFolder.string() << '\n';
    } catch (const common::UserError& error) {
        failData(error.what());
    }
}

} // namespace

namespace {

// A month, 1 to 12; the option's own text says so.
CLI::Validator monthRange() {
    // The empty description keeps CLI11's own English range note out of the help. A value such as
    // 13 is still refused, as a ValidationError.
    return CLI::Range(1, 12).description("");
}

void addCompanyOptions(CLI::App& command, Options& options) {
    // The commands that call this share one field, which is harmless because a single command is
    // accepted per run.
    command.add_option("--empresa", options.company, "RUT, nombre corto o carpeta de la empresa")
        ->required();
}

int run(CLI::App& app, Options& options, std::istream& in, std::ostream& out) {
    // front() needs a non-empty list. Parsing already insists on a subcommand, so the empty name
    // is a guard that would end in the usage failure below.
    const std::string chosen =
        app.get_subcommands().empty() ? std::string() : app.get_subcommands().front()->get_name();
    // A command added in `describe` but not here parses well and then fails with the usage code.
    // Apart from `verify`, which returns its own code, a command that comes back without throwing
    // counts as Ok.
    if (chosen == "empresas")
        listCompanies(options, out);
    else if (chosen == "libro")
        writeBook(options, in, out);
    else if (chosen == "totales")
        recomputeTotals(options, in, out);
    else if (chosen == "respalda")
        backUp(options, in, out);
    else if (chosen == "verifica")
        return verify(options, in, out);
    else if (chosen == "recupera")
        restore(options, in, out);
    else if (chosen == "exporta-sii")
        exportTaxBook(options, in, out);
    else if (chosen == "demo")
        makeDemo(options, out);
    else if (chosen == "importa-antiguo")
        importOldInstallation(options, in, out);
    else if (chosen == "migra")
        migrateInstallation(options, in, out);
    else
        failUsage(chosen + ": " + kNotAvailable);
    return static_cast<int>(ExitCode::Ok);
}

void describe(CLI::App& app, Options& options) {
    app.description("tesela-cli: contabilidad tesela sin ventanas. El usuario y la clave se "
                    "leen de la entrada estándar (dos líneas) o de --clave ARCHIVO (modo 0600).");
    // The keys are the words CLI11's help formatter looks up, so they must be spelled exactly as
    // the library has them. Subcommands take over the formatter when they are created, so the
    // labels belong before them.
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
    // Defaults reach only options added afterwards, and subcommands copy them on creation. Set any
    // later, the help flag and the options below would stay under CLI11's own heading.
    app.option_defaults()->group("Opciones");
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    app.footer("Salida: 0 bien, 1 una verificación falló, 2 uso incorrecto, 3 error de datos o "
               "de acceso.");
    app.add_option("--datos", options.dataRoot, "Directorio de datos (por omisión, el actual)");
    app.add_option("--clave", options.credentialsFile,
                   "Archivo con el usuario y la clave, legible solo por su dueño");
    // With no command, parsing throws the RequiredError that parseErrorText words as "Falta el
    // comando".
    app.require_subcommand(1);
    // Shared setup for a subcommand. The app owns the returned pointer, so nobody here deletes it.
    // The help flag is set again because the inherited one would carry the program's description
    // instead of the command's.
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
    // Both spellings fill the same field. It is optional, so a year left out stays distinguishable
    // from any number typed.
    libro->add_option("--año,--ano", options.year, "Año contable (por omisión, el de proceso)");
    // The field starts at 1, and that of --hasta at 12, so the values alone cannot tell whether
    // the user gave a range; runProgram counts the options for that.
    libro
        ->add_option("--desde", options.fromMonth,
                     "Mes inicial, 1 a 12 (sin --desde ni --hasta, los balances van de enero al "
                     "mes de proceso, como la ventana Balances al abrirse; los demás libros, de "
                     "enero a diciembre)")
        ->check(monthRange());
    libro->add_option("--hasta", options.toMonth, "Mes final, 1 a 12")->check(monthRange());
    // Kept in a field apart from the --desde and --hasta range, and empty when not given.
    libro
        ->add_option("--mes", options.month,
                     "Mes de ventas, compras u honorarios (por omisión, el de proceso)")
        ->check(monthRange());
    libro->add_option("--nivel", options.level, "Nivel de cuentas (por omisión, el último)");
    // An output option left out leaves its path as an empty string.
    libro->add_option("--pdf", options.pdf, "Archivo PDF de salida");
    libro->add_option("--xlsx", options.xlsx, "Archivo .xlsx de salida");
    libro->add_option("--csv", options.csv, "Archivo .csv de salida");
    libro->add_option("--texto", options.text,
                      "Archivo con las páginas impresas como texto, una línea por elemento");

    CLI::App* totales = command("totales", "Recalcula los totales mensuales");
    addCompanyOptions(*totales, options);
    // Required here, while `libro`, `verifica` and `exporta-sii` can do without it.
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
    // The same `confirmed` field serves `importa-antiguo` and `migra`. It stays false unless --si
    // is typed, so nothing counts as agreed by default.
    recupera->add_flag("--si", options.confirmed, "Confirma que se perderán los datos actuales");
    CLI::App* sii = command("exporta-sii", "Archivo del libro de ventas o compras para el SII");
    // Has the same positional name as in `libro` but fills `taxBook`, not `book`.
    sii->add_option("libro", options.taxBook, "ventas o compras")->required();
    addCompanyOptions(*sii, options);
    sii->add_option("--año,--ano", options.year, "Año contable (por omisión, el de proceso)");
    // Shares the month fields and their defaults of 1 and 12 with `libro`. `monthRangeGiven` is
    // counted on `libro` alone, so it remains false for this command.
    sii->add_option("--desde", options.fromMonth, "Mes inicial, 1 a 12")->check(monthRange());
    sii->add_option("--hasta", options.toMonth, "Mes final, 1 a 12")->check(monthRange());
    sii->add_option("--archivo", options.taxFile, "Archivo .csv de salida")->required();
    CLI::App* demo = command("demo", "Crea la empresa de demostración");
    demo->add_option("directorio", options.demoFolder, "Directorio de datos nuevo")->required();
    CLI::App* legacy =
        command("importa-antiguo", "Importa las empresas de una instalación anterior (SUPERVISOR)");
    legacy
        ->add_option("origen", options.legacySource,
                     "Directorio de datos de la instalación anterior")
        ->required();
    addCompanyOptions(*legacy, options);
    legacy->add_flag("--si", options.confirmed,
                     "Reemplaza las empresas que ya están (por omisión se dejan como están)");
    CLI::App* migra = command("migra", "Lleva las tablas de la instalación a otro motor de datos "
                                       "(SUPERVISOR, sin otros usuarios conectados)");
    // check() tests the value without changing it: "PostgreSQL" passes because case is ignored,
    // and reaches the command in the letters typed.
    migra->add_option("--a", options.targetEngine, "postgresql o sqlite")
        ->required()
        ->check(CLI::IsMember({"postgresql", "sqlite"}, CLI::ignore_case));
    addCompanyOptions(*migra, options);
    migra->add_option("--servidor", options.server, "Servidor PostgreSQL (nombre, dirección o "
                                                     "carpeta del socket)");
    // Held as text, so the parser does not test that it is a number.
    migra->add_option("--puerto", options.port, "Puerto del servidor");
    migra->add_option("--base", options.database, "Base de datos de la instalación");
    migra->add_option("--usuario", options.serverUser, "Usuario del servidor");
    migra->add_option("--ssl", options.sslMode,
                      "Modo SSL de libpq (prefer por omisión; verify-full entre redes)");
    migra->add_flag("--si", options.confirmed, "Reemplaza las tablas que el destino ya tenga");
}

// CLI11 explains in English; the user reads Spanish first, with its detail after.
std::string parseErrorText(const CLI::ParseError& error) {
    const std::string detail = error.what();
    // A missing command and a missing option arrive as the same exception type, so they are told
    // apart by the word "subcommand" in CLI11's English message. For a missing --empresa the text
    // starts with "Falta un argumento obligatorio". A change in the library's wording would alter
    // this choice.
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
    // Takes the parse errors that none of the types above covers.
    return "Argumentos incorrectos (" + detail + ")";
}

} // namespace

int runProgram(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
    CLI::App app{"tesela-cli", "tesela-cli"};
    Options options;
    describe(app, options);
    try {
        // CallForHelp derives from ParseError, so its handler has to stand first; otherwise asking
        // for help would print an error and return 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // When the help flag followed a command, CLI11 gives that command's help here.
        out << app.help();
        return static_cast<int>(ExitCode::Ok);
    } catch (const CLI::ParseError& error) {
        err << "tesela-cli: " << parseErrorText(error)
            << "\n(tesela-cli --help muestra la ayuda)\n";
        return static_cast<int>(ExitCode::Usage);
    }
    CLI::App* libro = app.get_subcommand("libro");
    // Has to follow the parse, which does the counting. With "--desde 1" this is true although the
    // month equals the default; when another command was chosen both counts are 0.
    options.monthRangeGiven = libro->count("--desde") > 0 || libro->count("--hasta") > 0;
    try {
        // CliFailure is also a std::exception, so it is caught first to keep the code it carries.
        // In the other order a usage failure would return 3 instead of 2.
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

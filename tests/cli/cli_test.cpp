// tesela-cli as scripts use it: a child process on the test book, its exit code, its output
// and the files it writes. The book's supervisor has a real password ("secreta").
#include "cli/book_output.h"
#include "cli/headless_company.h"
#include "cli/statement_books.h"
#include "common/config/parametros_ini.h"
#include "common/config/program_state.h"
#include "common/widgets/listing_services.h"
#include "democompany/demo_company.h"
#include "democompany/demo_registers.h"
#include "ledgers/chart_totals.h"
#include "ledgers/journal.h"
#include "ledgers/statement.h"
#include "ledgers/statement_print.h"
#include "ledgers/windows/tformbalances.h"
#include "maintenance/company_backup.h"
#include "platform/report/job_text.h"
#include "platform/report/preview/preview_window.h"
#include "platform/sheet/spreadsheet_reader.h"
#include "platform/ui/message_boxes.h"
#include "store/parameters/company_parameters.h"
#include "tests/ledgers/ledger_test_support.h"
#include "tests/legacy/old_installation.h"
#include "tests/support/book_invariants.h"
#include "tests/support/temp_folder.h"
#include "users/login/password_hash.h"
#include "vouchers/working_voucher_print.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of this variable to the program. It is handed to the child so that
// it runs with the test's own environment.
extern char** environ;

using namespace tesela;
using namespace tesela::store::testing;
using tesela::ledgers::testing::postFixtureYear;

namespace {

// The exit code starts at -1, which stays when the child could not be started or was ended by a
// signal, so such a run cannot be taken for one of the codes 0 to 3 that the tests expect.
struct ChildRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Read as binary so the comparisons see the exact bytes, line endings included. A file that cannot
// be opened gives an empty string and no error.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The child reads `input` on its standard input; its outputs go to files beside the book.
ChildRun runCli(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                const std::string& input) {
    // Plain files take the place of pipes: the child meets end of file right after the given input
    // and cannot wait for more, and it can write any amount without the parent having to read
    // meanwhile. The input stream is a temporary, closed before the child starts.
    const auto in = folder / "cli-in", out = folder / "cli-out", err = folder / "cli-err";
    std::ofstream(in, std::ios::binary) << input;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // These opens take place in the child, on descriptors 0, 1 and 2, so the test's own streams
    // are untouched. O_TRUNC empties the output files of the previous run in the same folder,
    // which would otherwise leave its tail behind a shorter output.
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The strings are owned by this vector and argv only points into them. It has to be complete
    // before the first pointer is taken, because growing it could move the strings. By convention
    // the first element is the program itself, and the list ends with a null pointer.
    std::vector<std::string> all{TESELA_CLI};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    ChildRun run;
    pid_t pid = 0;
    // posix_spawn returns 0 on success and an error number otherwise, in which case the exit code
    // stays at -1. Waiting for the child also guarantees that its output files are complete when
    // they are read below.
    if (posix_spawn(&pid, TESELA_CLI, &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // WEXITSTATUS has a meaning only for a child that ended by itself, so one ended by a
        // signal is reported as -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    run.out = fileText(out);
    run.err = fileText(err);
    return run;
}

// Printed jobs differ only in the time they were printed.
std::string withoutClock(const std::string& jobText) {
    // Both "9:05:07" and "14:32:10" become "hh:mm:ss". Each side of a comparison has to pass
    // through here, and everything but the time must still match exactly. The expression is
    // compiled once and kept.
    static const std::regex clock(R"(\d{1,2}:\d{2}:\d{2})");
    return std::regex_replace(jobText, clock, "hh:mm:ss");
}

// Each test gets its own book, prepared in the constructor, and then runs the command line as a
// separate process on the same files. Checks made afterwards through the book therefore show what
// the child really stored.
class CliTest : public ::testing::Test {
protected:
    CliTest() {
        postFixtureYear(book);
        // The book's period and account structure, as its Parameters window saves them.
        std::ofstream(book.companyFolder() / "empresa.Ini")
            << "[Fecha Proceso Contabilidad]\nAño Proceso=2024\nMes Proceso=3\n"
            << "[ESTRUCTURA PLAN DE CUENTAS]\nNiveles=3\nNivel 1=1\nNivel 2=2\nNivel 3=3\n";
        // Lets the child find the companies' folder from the data root alone, which is the one
        // location the tests give it.
        std::ofstream(book.root() / "parametros.Ini")
            << "[DIRECCIONES CONTABILIDAD]\nEMPRESAS=" << book.companiesRoot().string() << "\n";
        // The table holds only a hash, so the password has to be hashed in the way the login
        // expects. Without this update the default login of cli() would be refused.
        book.session()
            .database(store::databases::kEmpresas)
            .connection()
            .execute("UPDATE Usuarios SET Clave = ? WHERE Usuario = ?",
                     {db::Value(users::hashPassword("secreta")), db::Value("SUPERVISOR")});
    }

    // Puts the data root before the command, as a global option, and supplies the supervisor's
    // login unless the test passes something else. An empty input means that the command gets no
    // login at all on its standard input.
    ChildRun cli(std::vector<std::string> arguments, const std::string& input = kLogin) {
        arguments.insert(arguments.begin(), {"--datos", book.root().string()});
        return runCli(book.root(), arguments, input);
    }

    // Only builds a path inside the book's root; nothing is created. Tests rely on this when they
    // check that a refused command left no file.
    std::filesystem::path file(const std::string& name) const { return book.root() / name; }

    // User and password on a line each, in the order in which the command line reads them.
    static constexpr const char* kLogin = "SUPERVISOR\nsecreta\n";
    TestBook book;
};

TEST_F(CliTest, ListsTheCompaniesOfTheRegister) {
    // The empty input shows that listing needs no login. The fields come separated by tabs: tax
    // number, short name and legal name, and the first two can both be given to --empresa.
    const ChildRun run = cli({"empresas"}, "");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "76.111.222-3\tANDES\tCOMERCIAL LOS ANDES LTDA.\n");
}

TEST_F(CliTest, BadArgumentsAreUsageErrorsWithAMessage) {
    // Each row breaks one thing, and its message is a fragment that must appear on standard error.
    // Month 13, for instance, lies outside the twelve months and is answered with the name of the
    // option, while a name ending in .xls is refused because --xlsx demands .xlsx. The empty row
    // runs with nothing but the data root.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{}, "Falta el comando"},
        {{"libro", "balance-8", "--empresa", "ANDES"}, "--pdf, --xlsx, --csv o --texto"},
        {{"libro", "balance-8", "--empresa", "ANDES", "--desde", "13", "--csv", "x.csv"},
         "--desde"},
        {{"libro", "balance-8", "--empresa", "ANDES", "--xlsx", "x.xls"}, "debe terminar en .xlsx"},
        {{"libro", "diario", "--empresa", "ANDES", "--csv", "x.csv"}, "no existe"},
        {{"totales", "--empresa", "ANDES"}, "Falta un argumento obligatorio (--año"},
        {{"empresas", "--sobra"}, "Argumentos no reconocidos"},
        {{"demo"}, "directorio"},
        {{"empresas", "--clave"}, "--clave"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        // Exit code 2 means that the command was wrongly written, as opposed to 3, which the next
        // test expects when the data refuse a well-formed command.
        const ChildRun run = cli(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(CliTest, DataErrorsAreExitThreeWithTheirMessage) {
    // All the rows name the same target file, so its absence after each run shows that a refused
    // command leaves no empty or partial result behind.
    const std::string csv = file("b.csv").string();
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"libro", "balance-8", "--empresa", "NINGUNA", "--csv", csv},
         "No existe la empresa NINGUNA"},
        {{"libro", "balance-8", "--empresa", "ANDES", "--año", "2030", "--csv", csv},
         "2030 : Año Contable NO Definido"},
        {{"demo", book.root().string()}, "La carpeta de demostración no está vacía"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ChildRun run = cli(c.arguments);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(csv));
    }
    // Calls runCli directly because cli() would give the book's own root, and this case needs one
    // that does not exist. The child's input and output files still go to the real folder.
    const ChildRun run =
        runCli(book.root(), {"--datos", (book.root() / "no-hay").string(), "empresas"}, "");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("No existe el directorio de datos"), std::string::npos) << run.err;
}

TEST_F(CliTest, AnotherYearIsTheCommandsAloneAndLeavesTheCompanysPeriod) {
    // The year 2023 needs its tables before the command can open it, while the company's settings
    // keep 2024 as the process year.
    book.maintenance().createYearTables(2023);
    // The whole text is kept and compared afterwards, so a rewrite that changed only the layout of
    // the settings would be noticed as well as a changed year.
    const std::string settings = fileText(book.companyFolder() / "empresa.Ini");
    const ChildRun run = cli({"verifica", "--empresa", "ANDES", "--año", "2023"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(fileText(book.companyFolder() / "empresa.Ini"), settings);
}

TEST_F(CliTest, HelpIsInSpanish) {
    // Help is a success: it exits with 0 and goes to standard output, unlike the usage errors,
    // which go to standard error.
    const ChildRun run = cli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Lista las empresas"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Recalcula los totales mensuales"), std::string::npos);
    EXPECT_NE(run.out.find("Uso:"), std::string::npos);
    EXPECT_NE(run.out.find("Comandos:"), std::string::npos);
}

TEST_F(CliTest, AWrongLoginIsADataErrorAndWritesNothing) {
    // A wrong password and an unknown user get the same message, so the answer does not tell which
    // of the two was wrong.
    const struct {
        std::string input;
        std::string message;
    } cases[] = {
        {"SUPERVISOR\nclave-mala\n", "Palabra Clave invalida"},
        {"NADIE\nsecreta\n", "Palabra Clave invalida"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const ChildRun run = cli(
            {"libro", "balance-8", "--empresa", "ANDES", "--csv", file("b.csv").string()}, c.input);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(file("b.csv")));
    }
    // Read once the children have ended, through the test's own session. The refused attempt is
    // still recorded, with the user name that was typed, although the command did nothing else.
    const std::vector<std::string> audit = book.auditTexts();
    EXPECT_NE(std::find(audit.begin(), audit.end(), "Ingreso fallido usuario NADIE"), audit.end());
}

// The supervisor still holding the installation's initial password: alone, the program lets
// it in without its dialog, and so does the command line with that password typed; beside
// other users the dialog would ask for a new one, which the command line cannot do.
TEST_F(CliTest, TheInitialPasswordOfTheSupervisor) {
    // The same connection serves for both changes to the users' table, first the supervisor's
    // password and later the second user.
    db::Connection& companies = book.session().database(store::databases::kEmpresas).connection();
    companies.execute("UPDATE Usuarios SET Clave = ? WHERE Usuario = ?",
                      {db::Value(users::hashPassword("CANDELORIA")), db::Value("SUPERVISOR")});
    const std::string csv = file("b.csv").string();
    const std::vector<std::string> balance = {"libro", "balance-8", "--empresa",
                                              "ANDES", "--csv",     csv};
    // The accepted row expects a message too: the command succeeds with 0 and still mentions the
    // initial password on standard error. The other rows show that the exception holds only for
    // the right password together with the right user.
    const struct {
        std::string input;
        int exitCode;
        std::string message;
    } alone[] = {
        {"SUPERVISOR\nCANDELORIA\n", 0, "clave inicial"},
        {"SUPERVISOR\notra\n", 3, "Palabra Clave invalida"},
        {"OTRO\nCANDELORIA\n", 3, "Palabra Clave invalida"},
    };
    for (const auto& c : alone) {
        SCOPED_TRACE(c.input);
        const ChildRun run = cli(balance, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Adds a second user and changes nothing else, so the same login that was accepted above is
    // now refused because of that user alone.
    companies.execute("INSERT INTO Usuarios (Usuario, Nombre, TipoUsuario, Clave, Provilegios) "
                      "VALUES (?, ?, ?, ?, ?)",
                      {db::Value("ANA"), db::Value("Ana Rojas"), db::Value("DIGITADOR"),
                       db::Value(users::hashPassword("clave-ana")), db::Value("1111")});
    // The accepted run above left this file. Without the removal, the check that the refused
    // command writes nothing would fail on the old file.
    std::filesystem::remove(csv);
    const ChildRun run = cli(balance, "SUPERVISOR\nCANDELORIA\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("cámbiela en tesela antes de usar tesela-cli"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(csv));
}

// Both runs use the same file, arguments and empty input; only the file's mode differs. With 0644
// the group and others can read it and the command stops as a usage error that names 0600; with
// 0600 the login is taken from the file.
TEST_F(CliTest, CredentialsFileMustBeTheOwnersOnly) {
    const auto credentials = file("clave.txt");
    std::ofstream(credentials) << kLogin;
    const std::string csv = file("b.csv").string();
    const std::vector<std::string> arguments = {
        "--clave", credentials.string(), "libro", "balance-8", "--empresa", "ANDES", "--csv", csv};
    std::filesystem::permissions(credentials, std::filesystem::perms(0644));
    ChildRun run = cli(arguments, "");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("0600"), std::string::npos) << run.err;
    std::filesystem::permissions(credentials, std::filesystem::perms(0600));
    run = cli(arguments, "");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(csv));
}

TEST_F(CliTest, TotalsRecomputeTheMonthColumns) {
    // The company is named by its tax number here, where other tests use the short name.
    const ChildRun run = cli({"totales", "--empresa", "76.111.222-3", "--año", "2024"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Totales recalculados 2024\n");
    // The exit code and the message say only that the command finished. This reads the book again
    // to see whether the recomputed columns still agree with the rest of the ledger.
    EXPECT_TRUE(ledgerInvariantsHold(book));
}

TEST_F(CliTest, TheBalancePrintIsTheWindowsPrint) {
    // Comes first because both the child's balances and the chart totals read further down depend
    // on the month columns that this command fills.
    ASSERT_EQ(cli({"totales", "--empresa", "ANDES", "--año", "2024"}).exitCode, 0);
    const auto pdf = file("balance.pdf"), text = file("balance.txt"), csv = file("balance.csv");
    // One run for each output option, all with the same months, so the three files describe the
    // same balance. Each run prints only the path it wrote.
    for (const auto& [option, target] :
         {std::pair{"--pdf", pdf}, {"--texto", text}, {"--csv", csv}}) {
        const ChildRun run = cli({"libro", "balance-8", "--empresa", "ANDES", "--año", "2024",
                                  "--desde", "1", "--hasta", "5", option, target.string()});
        ASSERT_EQ(run.exitCode, 0) << option << run.err;
        EXPECT_EQ(run.out, target.string() + "\n");
    }
    EXPECT_EQ(fileText(pdf).substr(0, 5), "%PDF-");

    // What the balances window prints for January to May, on the program's fonts.
    book.bd().Empresas().first();
    // These options must match the child's arguments and the book: months 1 to 5 are its --desde
    // and --hasta, and level 3 is the full depth of the account structure written by the fixture.
    ledgers::StatementOptions options;
    options.fromMonth = 1;
    options.toMonth = 5;
    options.level = 3;
    options.showCodes = true;
    const auto chart = ledgers::readChartTotals(book.session(), 2024);
    ledgers::StatementPrint print;
    print.level = 3;
    print.subtitle = "Rango  : Enero a Mayo de 2024";
    print.signatories = vouchers::signatoriesOf(book.bd().Empresas());
    // Filled by hand with what the program takes from the opened company, because the headings of
    // the print come from it. A field left empty would show up as a difference in the text.
    common::ProgramState state(TestBook::today());
    state.dataRoot = book.root();
    state.company.Nombre = "COMERCIAL LOS ANDES LTDA.";
    state.company.Rut = "76.111.222-3";
    state.company.RepresentanteLegal = "Juan Pérez Soto";
    state.company.RutRepresentanteLegal = "12.345.678-5";
    // Keeps the printed job in memory instead of sending it anywhere, so it can be turned into
    // text and compared.
    cli::RecordingPrinter window(state);
    ledgers::printStatement(window.printer(), ledgers::eightColumnBalance(chart, options), print,
                            nullptr);
    EXPECT_EQ(withoutClock(fileText(text)), withoutClock(report::jobToText(window.job())));
    // The CSV has no time in it, so it is compared as it is, every byte of it.
    EXPECT_EQ(cli::csvText(ledgers::statementGrid(ledgers::eightColumnBalance(chart, options))),
              fileText(csv));
    // The entry is written by the child. The comparison is for the whole text, double spaces
    // included.
    const std::vector<std::string> audit = book.auditTexts();
    EXPECT_NE(std::find(audit.begin(), audit.end(),
                        "Imprime  BALANCE GENERAL  Rango  : Enero a Mayo de 2024"),
              audit.end());
}

// The command line's balance has the pages of the balances window's print: the window itself,
// on the company opened as the program opens it and printing through the program's listing
// services into its preview, for the months the command names, and without months as the
// window prints when opened (January to the process month, March).
TEST_F(CliTest, TheBalancePagesAreThoseOfTheBalancesWindow) {
    // Run by a child before the company is opened here, so the window and the later commands all
    // read the same recomputed totals.
    ASSERT_EQ(cli({"totales", "--empresa", "ANDES", "--año", "2024"}).exitCode, 0);
    cli::HeadlessCompany company(book.root());
    company.open("ANDES", {"SUPERVISOR", "secreta"}, true, 2024);
    const common::SelectedCompany& selected = company.state().company;
    // The printer settings are read from the data root, and the function meant to receive changed
    // settings does nothing, so the test leaves them as they were.
    common::ListingServices listing(common::ParametrosIni(book.root()).readPrinterSettings(),
                                    [](const common::PrinterSettings&) {});
    // Without these fields the headings and signatures of the window's print would not be those of
    // the command line, which opens the company by itself.
    listing.toolkit().setCompany({selected.Nombre, selected.Rut, selected.Giro, selected.Direccion,
                                  selected.Comuna, selected.RepresentanteLegal,
                                  selected.RutRepresentanteLegal});
    // Printing asks a question before it goes on. The hook answers Yes for as long as this object
    // lives, which covers all the cases below.
    ui::ScopedMessageHook blankPaper([](const ui::MessageRequest&) {
        return ui::MessageAnswer::Yes; // "Utilizará papel sin foliar ( en blanco ) ?"
    });
    // Each case states its months twice, once as arguments and once as choices in the window, and
    // the two must agree. The lists count from 0, so February is index 1 and May index 4, for
    // --desde 2 and --hasta 5. The second case leaves both sides alone and must end at March, the
    // process month in the company's settings.
    const struct {
        const char* name;
        std::vector<std::string> months;
        std::function<void(ledgers::Tformbalances&)> choose;
        const char* subtitle;
    } cases[] = {
        {"febrero a mayo",
         {"--desde", "2", "--hasta", "5"},
         [](ledgers::Tformbalances& window) {
             window.cboxdesde->setCurrentIndex(1);
             window.cboxhasta->setCurrentIndex(4);
         },
         "Rango  : Febrero a Mayo de 2024"},
        {"al mes de proceso", {}, [](ledgers::Tformbalances&) {}, "Al mes de : Marzo de 2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = file("balance.txt"), pdf = file("balance.pdf");
        for (const auto& [option, target] : {std::pair{"--texto", text}, {"--pdf", pdf}}) {
            std::vector<std::string> arguments = {"libro", "balance-8", "--empresa",
                                                  "ANDES", "--año",     "2024"};
            // The months go between the common arguments and the output option. An empty list adds
            // nothing, which leaves the command to choose the period.
            arguments.insert(arguments.end(), c.months.begin(), c.months.end());
            arguments.insert(arguments.end(), {option, target.string()});
            const ChildRun run = cli(arguments);
            ASSERT_EQ(run.exitCode, 0) << option << run.err;
        }

        // A new window for each case, so that the choices of the first do not carry over into the
        // second, which depends on the window's opening state.
        ledgers::Tformbalances window(company.bd(), company.parameters(), listing.toolkit());
        c.choose(window);
        window.rbtonimpresora->setChecked(true);
        window.btongeneral->click();
        // Asserted before the pointer is used: if the click did not lead to a preview, the lines
        // below would dereference null.
        ASSERT_NE(listing.preview().lastWindow(), nullptr) << "the print reaches the preview";
        // A reference into the preview window, not a copy. That window may be closed only after
        // the last comparison, which is why close() ends the loop.
        const report::Job& printed = listing.preview().lastWindow()->job();
        EXPECT_NE(printed.pages.front().findText(c.subtitle), nullptr);
        EXPECT_EQ(withoutClock(fileText(text)), withoutClock(report::jobToText(printed)));
        const std::string pdfText = fileText(pdf);
        EXPECT_EQ(pdfText.substr(0, 5), "%PDF-");
        // Counts the page objects in the PDF's text. The search also finds "/Type /Pages", the
        // node that groups them, so twelve characters are compared to leave it out: three pages
        // and one such node give four matches and a count of 3. It works only while these
        // dictionaries are written uncompressed and with this spacing.
        std::size_t pages = 0;
        for (std::size_t at = pdfText.find("/Type /Page"); at != std::string::npos;
             at = pdfText.find("/Type /Page", at + 1))
            pages += pdfText.compare(at, 12, "/Type /Pages") != 0 ? 1 : 0;
        EXPECT_EQ(pages, printed.pages.size());
        listing.preview().lastWindow()->close();
    }
}

TEST_F(CliTest, BackupWritesTheDatedFolder) {
    // The company can also be named by EMP1, which is the name its folder under "respaldo" bears
    // as well.
    const ChildRun run = cli({"respalda", "--empresa", "EMP1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The command prints the path and a line feed; the last character is dropped to get the path
    // itself. The assertion on the exit code above matters here, because an empty output would
    // have no character to drop.
    const std::filesystem::path folder = run.out.substr(0, run.out.size() - 1);
    EXPECT_EQ(folder.parent_path(), book.companiesRoot() / "respaldo" / "EMP1");
    // Looks into the backup itself and not only at the folder's existence: the table with the
    // year's voucher lines has to be among those saved.
    const std::vector<std::string> tables = maintenance::tablesInBackup(folder);
    EXPECT_NE(std::find(tables.begin(), tables.end(), "comd2024"), tables.end())
        << ::testing::PrintToString(tables);
    const std::vector<std::string> audit = book.auditTexts();
    EXPECT_NE(std::find(audit.begin(), audit.end(),
                        "Respalda Informacion    " + folder.filename().string()),
              audit.end());
}

TEST_F(CliTest, LedgerBooksGiveTheirWindowsGrids) {
    // The same range as --desde 1 and --hasta 5, ending on the last day of May. make() gives an
    // optional, which may be dereferenced at once because both dates exist.
    const db::Date from = *db::Date::make(2024, 1, 1), to = *db::Date::make(2024, 5, 31);
    const ledgers::JournalReader journal(book.session(), 2024, from, to);
    // Only the journal's grid is built here and compared whole. For the other two books the
    // expected text is empty, which means that just the presence of one typical row is tested.
    const struct {
        std::string book;
        std::string holds;    // a row of the grid
        std::string expected; // the whole grid, where the test builds it
    } cases[] = {
        {"journal", "GASTOS GENERALES", cli::csvText(ledgers::journalGrid(journal))},
        {"mayor", "TOTAL MUESTRA", ""},
        {"inventario", "TOTAL ACTIVO", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.book);
        const auto csv = file(c.book + ".csv"), pdf = file(c.book + ".pdf");
        // No year is given, so the command has to take 2024 from the company's settings, the year
        // the journal above was read for.
        ChildRun run = cli({"libro", c.book, "--empresa", "ANDES", "--desde", "1", "--hasta", "5",
                            "--csv", csv.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(fileText(csv).find(c.holds), std::string::npos) << fileText(csv);
        if (!c.expected.empty()) {
            EXPECT_EQ(fileText(csv), c.expected);
        }
        run = cli({"libro", c.book, "--empresa", "ANDES", "--desde", "1", "--hasta", "5", "--pdf",
                   pdf.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(fileText(pdf).substr(0, 5), "%PDF-");
        const auto xlsx = file(c.book + ".xlsx");
        run = cli({"libro", c.book, "--empresa", "ANDES", "--desde", "1", "--hasta", "5", "--xlsx",
                   xlsx.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // A workbook in .xlsx format is a zip archive, and these archives start with the letters
        // PK.
        EXPECT_EQ(fileText(xlsx).substr(0, 2), "PK") << "a zip workbook";
        if (c.book == "journal") {
            // Row 0 holds the titles, so row 1 is the first line of data. The cells must come back
            // as a date and a number and not as text that looks like them, or a spreadsheet could
            // not sort or add them.
            const sheet::SheetData sheet = sheet::readSheet(xlsx, "");
            EXPECT_TRUE(std::holds_alternative<sheet::SheetDate>(sheet.cell(1, 0))) << "Fecha";
            EXPECT_TRUE(std::holds_alternative<double>(sheet.cell(1, 8))) << "Debe";
        }
    }
}

// The book has no sales, purchase or fee documents: the books print their headings and zero
// totals, the grids their titles.
TEST_F(CliTest, MonthBooksOfDocuments) {
    const struct {
        std::string book;
        std::string title;
        std::string columns;
    } cases[] = {
        {"ventas", "LIBRO DE VENTAS", "Tipo,Número,Rut,Nombre,Fecha,Neto,Exento,IVA"},
        {"compras", "LIBRO DE COMPRAS", "Tipo,Número,Rut,Nombre,Fecha,Neto,Exento,IVA"},
        {"honorarios", "HONORARIOS", "Tipo,Documento,Correlativo,Rut,Nombre,Fecha"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.book);
        const auto text = file(c.book + ".txt"), csv = file(c.book + ".csv");
        // The printed book is asked for one month by --mes, while the CSV further down is asked
        // for without a month, so both forms of the command are run.
        ChildRun run =
            cli({"libro", c.book, "--empresa", "ANDES", "--mes", "3", "--texto", text.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(fileText(text).find(c.title), std::string::npos) << fileText(text);
        run = cli({"libro", c.book, "--empresa", "ANDES", "--csv", csv.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // rfind with position 0 can match only at the very beginning, so this tests that the
        // titles are the first thing in the file.
        EXPECT_EQ(fileText(csv).rfind(c.columns, 0), 0u) << fileText(csv);
    }
}

TEST_F(CliTest, ADigitadorIsRefusedWhatItsMenusDisable) {
    book.session()
        .database(store::databases::kEmpresas)
        .connection()
        .execute("INSERT INTO Usuarios (Usuario, Nombre, TipoUsuario, Clave, Provilegios) "
                 "VALUES (?, ?, ?, ?, ?)",
                 {db::Value("ANA"), db::Value("Ana Rojas"), db::Value("DIGITADOR"),
                  db::Value(users::hashPassword("clave-ana")), db::Value("1111")});
    // The same login is used for both commands, so the different answers come from the command
    // asked for and not from the user or the password.
    const std::string login = "ANA\nclave-ana\n";
    const ChildRun refused = cli({"respalda", "--empresa", "ANDES"}, login);
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_NE(refused.err.find("no tiene acceso"), std::string::npos) << refused.err;
    // The refusal has to come before any work: not even the folder that holds the backups may have
    // been created.
    EXPECT_FALSE(std::filesystem::exists(book.companiesRoot() / "respaldo"));
    const ChildRun allowed =
        cli({"libro", "balance-8", "--empresa", "ANDES", "--csv", file("b.csv").string()}, login);
    EXPECT_EQ(allowed.exitCode, 0) << allowed.err;
}

TEST_F(CliTest, RestoreBringsBackTheBackupOnlyWhenConfirmed) {
    // The backup is taken before the line count and the new voucher, so the restored table must
    // have exactly the count read on the next line.
    ASSERT_EQ(cli({"respalda", "--empresa", "ANDES"}).exitCode, 0);
    const double lines =
        static_cast<double>(book.rowCount(store::databases::kContabAnual, "comd2024"));
    // A balanced voucher of two lines posted after the backup; a real restore makes it disappear.
    // The assertion that the count grew keeps the final comparison from passing without any
    // restore.
    const auto posted = book.postVoucher(
        {.tipo = "E", .folio = 90, .lines = {debit("1.02.001", 1000), credit("1.01.001", 1000)}});
    EXPECT_EQ(posted.folio, 90);
    ASSERT_GT(static_cast<double>(book.rowCount(store::databases::kContabAnual, "comd2024")),
              lines);

    // Without --si nothing is restored: the command ends as a usage error that names the missing
    // option, with standard output empty.
    ChildRun run = cli({"recupera", "--empresa", "ANDES"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--si"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");

    // A name that leads out of the backups' folder gets the answer for a backup that does not
    // exist, even though the restore was confirmed.
    run = cli({"recupera", "--empresa", "ANDES", "--respaldo", "../otro", "--si"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("No existe respaldo para recuperar"), std::string::npos) << run.err;

    // The restore needs the company's file to itself: the test lets go of it meanwhile.
    book.bd().closeCompany();
    // Closing the company comes first and letting go of the connection second. With the connection
    // still held, the child could not have the file to itself and the restore would not be
    // possible.
    book.session().releaseConnection(book.companyFolder());
    run = cli({"recupera", "--empresa", "ANDES", "--si"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("LISTO"), std::string::npos);
    // The test's own data module has to open the company again before it can count. An empty
    // answer means that there was no complaint.
    ASSERT_TRUE(book.bd().openCompany(book.maintenance()).empty());
    EXPECT_EQ(static_cast<double>(book.rowCount(store::databases::kContabAnual, "comd2024")),
              lines);
}

TEST_F(CliTest, TaxFileOfTheSalesBook) {
    // The name is given with .txt, but the file is written as ventas.csv, and the command prints
    // the name really used. A script should therefore read the output and not assume the name it
    // passed.
    const auto chosen = file("ventas.txt");
    const ChildRun run = cli({"exporta-sii", "ventas", "--empresa", "ANDES", "--desde", "1",
                              "--hasta", "12", "--archivo", chosen.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, file("ventas.csv").string() + "\n");
    EXPECT_TRUE(std::filesystem::exists(file("ventas.csv")));
    // "boletas" is not one of the books this command exports, which makes it a usage error and not
    // a data error.
    EXPECT_EQ(cli({"exporta-sii", "boletas", "--empresa", "ANDES", "--archivo", "x"}).exitCode, 2);
}

TEST_F(CliTest, VerificationReportsAndFailsWithExitOne) {
    ChildRun run = cli({"verifica", "--empresa", "ANDES"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The whole output is compared, so the twelve checks, their order and their wording are all
    // fixed here. A check added to the program has to be added to this text as well.
    EXPECT_EQ(run.out, "OK    Comprobantes cuadrados\n"
                       "OK    Documentos centralizados\n"
                       "OK    Comprobantes (Comprobante)\n"
                       "OK    Líneas y análisis (Sus Análisis)\n"
                       "OK    Análisis y comprobantes (Ver sus Comprobantes)\n"
                       "OK    Análisis de centralización\n"
                       "OK    Ventas\n"
                       "OK    Compras\n"
                       "OK    Boletas de Honorarios\n"
                       "OK    Boletas de Ventas\n"
                       "OK    Cuentas Contables\n"
                       "OK    Auxiliares\n");

    // A line written past the posting rules leaves its voucher out of balance.
    book.session()
        .database(store::databases::kContabAnual)
        .connection()
        .execute("UPDATE comd2024 SET Debe = Debe + 1000 WHERE Tipo = 'E' AND Folio = 1 AND "
                 "coalesce(Debe, 0) > 0");
    // Counted after the damage and before the second run, so that any difference afterwards could
    // come only from the verification.
    const auto linesBefore = book.rowCount(store::databases::kContabAnual, "comd2024");
    run = cli({"verifica", "--empresa", "ANDES"});
    // Exit code 1 is kept for a verification that ran and found something, so a script can tell it
    // from the 2 of a wrong command and the 3 of a refusal by the data.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // A failed check is followed by indented lines that name the vouchers concerned. The text
    // stops before the date, so the test does not depend on it. The same voucher makes a second
    // check fail too.
    EXPECT_NE(run.out.find("FALLA Comprobantes cuadrados\n      Comprobante E 1 del "),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("FALLA Comprobantes (Comprobante)\n"), std::string::npos) << run.out;
    EXPECT_EQ(book.rowCount(store::databases::kContabAnual, "comd2024"), linesBefore);
    // Goes through all the entries, because one left by either of the two runs would count. rfind
    // at position 0 tests how each text begins.
    for (const std::string& text : book.auditTexts())
        EXPECT_EQ(text.rfind("Verifica ", 0), std::string::npos)
            << "a report changes nothing, so it writes no check's entry: " << text;
}

TEST_F(CliTest, TheOldInstallationIsImportedOnlyByTheSupervisor) {
    book.session()
        .database(store::databases::kEmpresas)
        .connection()
        .execute("INSERT INTO Usuarios (Usuario, Nombre, TipoUsuario, Clave, Provilegios) "
                 "VALUES (?, ?, ?, ?, ?)",
                 {db::Value("LUIS"), db::Value("Luis Soto"), db::Value("CONTADOR"),
                  db::Value(users::hashPassword("clave-luis")), db::Value("1111")});
    // No such folder exists. The accountant is nevertheless told about the user, while the
    // supervisor, with the same arguments below, is stopped by the missing installation.
    const std::string old = (book.root() / "antigua").string();
    const ChildRun refused =
        cli({"importa-antiguo", old, "--empresa", "ANDES"}, "LUIS\nclave-luis\n");
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_NE(refused.err.find("solo el SUPERVISOR"), std::string::npos) << refused.err;

    const ChildRun missing = cli({"importa-antiguo", old, "--empresa", "ANDES"});
    EXPECT_EQ(missing.exitCode, 3) << "no old installation there";
    EXPECT_FALSE(missing.err.empty());
    // Without the origin the command is incomplete, so it ends with 2 before the login or the
    // folder can matter.
    EXPECT_EQ(cli({"importa-antiguo", "--empresa", "ANDES"}).exitCode, 2) << "ORIGEN is required";
}

TEST_F(CliTest, AnOldInstallationIsImportedIntoThisDataRoot) {
    const legacy::testing::OldInstallation old;
    // The origin is a separate folder, and the destination is the book's root, which cli() passes
    // as the data root.
    const ChildRun run = cli({"importa-antiguo", old.root().string(), "--empresa", "ANDES"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.out.empty()) << "the summary of each company";
    // Listed by another child, so the two imported companies are known to be stored in the
    // register and not only mentioned in the summary. Listing writes no audit entry, which is why
    // the import's entry can still be expected as the last one.
    const ChildRun list = cli({"empresas"}, "");
    EXPECT_NE(list.out.find("76.123.456-7"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("77.654.321-K"), std::string::npos) << list.out;
    EXPECT_EQ(book.auditTexts().back(), "Importa instalación anterior " + old.root().string());
}

// The demo company, made as scripts/run-demo makes it (smaller), passes the program's whole
// verification from the command line.
TEST(CliDemo, TheDemoCompanyPassesTheVerification) {
    // Works without the fixture, since the company is generated from nothing. The child's input
    // and output files go into the temporary folder beside "demo", and so stay out of the data
    // root itself.
    test_support::TempFolder folder;
    demo::DemoSize size;
    // Sixty vouchers keep the run short while the verification still has entries of the generated
    // books to go through.
    size.vouchers = 60;
    demo::generateDemoCompany(folder.path() / "demo", size);
    const ChildRun run = runCli(folder.path(),
                                {"--datos", (folder.path() / "demo").string(), "verifica",
                                 "--empresa", demo::kDemoCompanyShortName},
                                "SUPERVISOR\nCANDELORIA\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // Looks for a failed line as well as the exit code, and prints the whole report if there is
    // one.
    EXPECT_EQ(run.out.find("FALLA"), std::string::npos) << run.out;
}

// A book's grid in a workbook: dates as dates and figures as numbers, whatever blank cells they
// have; account codes and mixed columns stay text.
TEST(XlsxColumnKinds, DatesAndFiguresByWhatEveryCellReads) {
    const common::StringGrid grid = {{"Fecha", "Cuenta", "Debe", "Glosa", "Vacía"},
                                     {"01/12/2026", "1.01.01.001", "1.234", "Venta", ""},
                                     {"", "1.01.01.002", "", "31/12/2026", ""},
                                     {"31/12/2026", "2.01.04.001", "-5", "12", ""}};
    EXPECT_EQ(cli::xlsxColumnKinds(grid),
              (std::vector<std::string>{"ftDate", "ftString", "ftFloat", "ftString", "ftString"}));
}

TEST(CsvText, QuotesOnlyWhatNeedsIt) {
    // A comma, a quote or a line break makes a cell quoted, and inner quotes are doubled, so di
    // "x" becomes "di ""x""" while Cuenta stays bare. Rows end in CR LF, but the line feed inside
    // a cell is kept as it is. The last row has a single cell and is not filled up with commas.
    EXPECT_EQ(cli::csvText({{"Cuenta", "Débitos"}, {"1,5", "di \"x\""}, {"a\nb"}}),
              "Cuenta,Débitos\r\n\"1,5\",\"di \"\"x\"\"\"\r\n\"a\nb\"\r\n");
}

} // namespace

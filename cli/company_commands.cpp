/*
 * Runs the commands that work on a data root and its companies, one function per command, with
 * results written to `out`. Apart from the company list, each builds a HeadlessCompany, opens one
 * company with the login from credentialsOf, and then checks that the user may go on
 * (requireEntry, or the supervisor test of the import) before doing its work. That order is fixed,
 * because the user, settings, parameters and process year come from the opened company. The
 * backup, restore and import also pass requireAlone first. A refusal leaves through failUsage or
 * failData, which do not return, so no later step runs.
 */
#include "cli/cli_commands.h"
#include "cli/cli_failure.h"
#include "cli/command_gate.h"
#include "cli/company_checks.h"
#include "cli/headless_company.h"
#include "common/access/current_user.h"
#include "common/config/program_state.h"
#include "common/core/date_text.h"
#include "common/core/user_error.h"
#include "ledgers/totals_recompute.h"
#include "legacy/legacy_import.h"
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

#include <algorithm>
#include <ostream>

namespace tesela::cli {

// A named file takes precedence, and `in` is then not read at all. Without one, the first two
// lines of `in` are consumed as user and password.
Credentials credentialsOf(const Options& options, std::istream& in) {
    if (!options.credentialsFile.empty())
        return readCredentialsFile(options.credentialsFile);
    return readCredentials(in);
}

// Needs no login: the HeadlessCompany constructor already connects the company register, and no
// company is opened. Each company gives one line of three fields separated by tabs.
void listCompanies(const Options& options, std::ostream& out) {
    HeadlessCompany root(options.dataRoot);
    for (const store::CompanyListing& company : root.companies())
        out << company.rut << '\t' << company.empresa << '\t' << company.nombre << '\n';
}

void recomputeTotals(const Options& options, std::istream& in, std::ostream& out) {
    HeadlessCompany company(options.dataRoot);
    // The year must be defined in the company (the `true`), so a wrong year ends here, before any
    // total is written.
    company.open(options.company, credentialsOf(options, in), true, options.year, options.month);
    requireEntry(company.user(), company.bd().settings().libraryBackup,
                 {common::MenuCommand::MonthChange, common::MenuGroup::Options},
                 common::Right::Process);
    if (options.month)
        ledgers::recomputeMonth(company.bd(), *options.year, *options.month);
    else
        ledgers::recomputeYear(company.bd(), *options.year);
    // The text names the scope that was recomputed: year 2024 with month 3 gives "Totales
    // recalculados 2024 mes 3", and without a month just "Totales recalculados 2024".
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
    // Must pass before the copy starts, so a refusal leaves no dated folder behind from this run.
    requireAlone(company.session());
    // The day is read once and used both to write the backup and to work out its folder. Reading
    // it twice could, around midnight, print and audit a folder other than the one written.
    const common::ProgramState& state = company.state();
    const db::Date today = common::currentDateParts();
    // The online copy reads one committed state: the company stays open and unchanged.
    maintenance::writeCompanyBackup({state.companiesRoot, state.companyFolder(), today});
    const std::filesystem::path folder =
        maintenance::backupPaths(state.companiesRoot, state.companyFolder(), today).datedFolder;
    // Written after the copy, so the audit log records only a backup that finished; a failed copy
    // throws before this line. The entry is therefore not part of the backup it describes.
    company.audit().grababitacora("Respalda Informacion    " + folder.filename().string());
    out << folder.string() << '\n';
}

namespace {

// The backup named (a folder of the list, never a path), or the newest.
std::string backupToRestore(const Options& options, const common::ProgramState& state) {
    // The list is expected newest first, as front() serves as the default. An empty list has to be
    // refused before that call, because front() on an empty vector is undefined.
    const std::vector<std::string> folders =
        maintenance::listBackupFolders(state.companiesRoot, state.companyFolder());
    if (folders.empty())
        failData(maintenance::kNoBackupToRestore);
    if (options.backupName.empty())
        return folders.front();
    // Only an exact match with a listed folder name is accepted. The caller appends the result to
    // the backups folder, so this test is what keeps a text such as "../otra" out of that path.
    if (std::find(folders.begin(), folders.end(), options.backupName) == folders.end())
        failData(std::string(maintenance::kNoBackupToRestore) + ": " + options.backupName);
    return options.backupName;
}

} // namespace

// Replaces the company's data with a backup while this object keeps running on it. Everything that
// can refuse (login, right, requireAlone, choice of backup, confirmation) comes before
// restoreCompany, so a refusal leaves the data as it was.
void restore(const Options& options, std::istream& in, std::ostream& out) {
    HeadlessCompany company(options.dataRoot);
    company.open(options.company, credentialsOf(options, in), false);
    requireEntry(company.user(), company.bd().settings().libraryBackup,
                 {common::MenuCommand::Backup, common::MenuGroup::Tools});
    requireAlone(company.session());
    const common::ProgramState& state = company.state();
    // Chosen before the confirmation is tested, so a missing or unknown backup is reported as such
    // even when --si was not given.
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
    // The restore works on the same TBD this command holds, so it is given the means to close the
    // company's tables and to open them again through the company's own table maintenance. The
    // third hook passes each progress line to `out`. The lambdas refer to locals of this function
    // and are valid only until it returns.
    const maintenance::RestoreHooks hooks{
        [&bd] { bd.closeCompany(); },
        [&bd, &company] { store::reopenCompanyTables(bd, company.maintenance()); },
        [&out](const std::string& line) { out << line << '\n'; },
        {}};
    maintenance::restoreCompany(company.session(), request, hooks);
    (void)store::leeempresa(company.state(), company.parameters());
    // The parameters in memory were loaded before the restore. They are read again just above, and
    // the data module's settings, which are derived from them, must follow; otherwise later work
    // would run with the settings of the replaced data.
    bd.setSettings(store::dataModuleSettings(company.parameters()));
    // Comes after the restore, so the entry goes into the log as it stands with the restored data
    // in place.
    company.audit().grababitacora("Recupera Informacion desde  " + name);
    out << "LISTO\n";
}

void exportTaxBook(const Options& options, std::istream& in, std::ostream& out) {
    // The book and month order are tested before the company is opened, so a mistyped command
    // leaves no entry in the audit log. Equal months pass and mean a single month.
    if (options.taxBook != "ventas" && options.taxBook != "compras")
        failUsage("exporta-sii: el libro es ventas o compras");
    if (options.fromMonth > options.toMonth)
        failUsage("Rango de meses inválido: --desde va antes de --hasta");
    HeadlessCompany company(options.dataRoot);
    // No defined year is demanded when the command names none; a year that is given is still
    // checked by open().
    company.open(options.company, credentialsOf(options, in), false, options.year);
    requireEntry(company.user(), company.bd().settings().libraryBackup,
                 {common::MenuCommand::SalesAndPurchaseStatements, common::MenuGroup::Options});
    // Taken from the state after open(), so it is the year of the command if one was given and the
    // company's own process year otherwise. Both ends of the range use it: months 2 to 4 of 2024
    // read 2024/2 to 2024/4.
    const int year = company.state().process.year();
    const taxdocs::TaxBook book =
        options.taxBook == "ventas" ? taxdocs::TaxBook::Sales : taxdocs::TaxBook::Purchases;
    const auto documents = taxdocs::readTaxFileDocuments(
        company.bd(), book, {year, options.fromMonth, year, options.toMonth});
    const store::CompanyParameters& parameters = company.parameters();
    // The rates are passed on as the texts held in the company's parameters, with no conversion
    // here.
    const taxdocs::TaxFileRates rates{parameters.vouchers.vatRateText,
                                      parameters.documents.ilaRateText};
    const std::vector<std::string> lines = book == taxdocs::TaxBook::Sales
                                               ? taxdocs::salesBookLines(documents, rates)
                                               : taxdocs::purchaseBookLines(documents, rates);
    // The path is resolved once, so the path printed is the one the file was written to.
    const std::filesystem::path file = taxdocs::taxFilePath(options.taxFile);
    taxdocs::writeTaxFile(file, lines);
    out << file.string() << '\n';
}

// Report only: nothing is repaired. Exit 1 when a check fails. The checks come from one
// source: the program's full verification takes the built-in ones' place here.
int verify(const Options& options, std::istream& in, std::ostream& out) {
    HeadlessCompany company(options.dataRoot);
    company.open(options.company, credentialsOf(options, in), true, options.year);
    requireEntry(company.user(), company.bd().settings().libraryBackup,
                 {common::MenuCommand::Verification, common::MenuGroup::Options});
    // Both sets are reported: the built-in results first, then those of verificationChecks
    // appended in their own order. All checks run before anything is printed, so one failing check
    // does not hide the others.
    std::vector<CheckResult> results = builtInChecks(company.bd(), company.state().process.year());
    for (CheckResult& result :
         verificationChecks(company.bd(), company.parameters().vouchers.numbering))
        results.push_back(std::move(result));
    const bool allHold = reportChecks(results, out);
    return static_cast<int>(allHold ? ExitCode::Ok : ExitCode::CheckFailed);
}

void importOldInstallation(const Options& options, std::istream& in, std::ostream& out) {
    HeadlessCompany company(options.dataRoot);
    // The login belongs to a company already in this data root; its user decides whether the
    // import may go on, and its audit log receives the entry.
    company.open(options.company, credentialsOf(options, in), false);
    if (company.user().userType() != common::UserType::Supervisor)
        failData("Importa instalación anterior: solo el SUPERVISOR");
    requireAlone(company.session());
    legacy::LegacyImportHooks hooks;
    // One answer serves every company the import asks about: with the confirmation all of them may
    // be replaced, without it none. The names it receives are not looked at.
    hooks.replaceCompany = [&](const std::string&, const std::string&) {
        return options.confirmed;
    };
    legacy::LegacyImport result;
    try {
        // Declared outside the try block because the summary below needs it. A UserError becomes a
        // data failure with its own text; other exceptions pass on to the caller.
        result = legacy::importOldInstallation(options.legacySource, options.dataRoot, hooks);
    } catch (const common::UserError& error) {
        failData(error.what());
    }
    company.audit().grababitacora("Importa instalación anterior " + options.legacySource);
    for (const legacy::CompanyImport& imported : result.companies)
        for (const std::string& line : legacy::summaryLines(imported))
            out << line << '\n';
}

} // namespace tesela::cli

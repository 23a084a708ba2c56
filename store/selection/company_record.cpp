/*
 * Edits the company register through the current row of bd_.Empresas(), whose state (browse, edit
 * or insert) decides what a call does. startNew() opens a row with a proposed folder, kept in
 * newFolder_ until acceptNew() uses it. accept() branches: a new row gets its folder and tables
 * before it is posted, a changed row only has its folder checked. Audit texts are taken from the
 * row before it is posted or deleted and written afterwards. The RecordOutcome tells the window
 * what comes next.
 */
#include "store/selection/company_record.h"

#include "common/config/program_state.h"
#include "common/core/rut.h"
#include "common/core/user_error.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "store/audit/audit_log.h"
#include "store/datamodule/data_module.h"
#include "store/selection/company_creation.h"
#include "store/selection/company_folder.h"
#include "store/selection/new_company_folder.h"
#include "store/selection/selection_messages.h"

#include <system_error>

namespace tesela::store {

namespace fs = std::filesystem;
namespace msg = selection_messages;

namespace {

// An empty text is blank too; a tab is not, since only spaces are skipped.
bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

bool editing(const db::DataSet& dataSet) {
    return dataSet.state() == db::DataSetState::Edit || dataSet.state() == db::DataSetState::Insert;
}

} // namespace

CompanyRecord::CompanyRecord(TBD& bd, MaintenanceSettings settings, Confirm confirm, Clock today)
    : bd_(bd), settings_(std::move(settings)), confirm_(std::move(confirm)),
      today_(std::move(today)) {}

// A Digitador is refused even when the right itself has been granted.
bool CompanyRecord::userMay(common::Right right) const {
    return user_.loggedIn() && user_.userType() != common::UserType::Digitador && user_.can(right);
}

// While firstRecording_ is set, inserting needs no logged-in user; mayDelete() turns the same flag
// round and refuses everyone.
bool CompanyRecord::mayInsert() const {
    return firstRecording_ || userMay(common::Right::Insert);
}

bool CompanyRecord::mayDelete() const {
    return !firstRecording_ && userMay(common::Right::Delete);
}

bool CompanyRecord::rowOpen() const {
    return editing(bd_.Empresas());
}

void CompanyRecord::startNew() {
    if (!mayInsert())
        common::raiseUserError(common::missingRightMessage(common::Right::Insert));
    db::Table& companies = bd_.Empresas();
    const fs::path folder = newCompanyFolder(bd_.state().companiesRoot);
    // Checked before append(), so a folder too long for the field leaves neither an open row nor a
    // changed newFolder_.
    requireFolderFits(folder, companies.field("Alias").size());
    newFolder_ = folder;
    companies.append();
    companies.field("Alias").setAsString(newFolder_.string());
}

void CompanyRecord::leaveRutField(std::string_view fieldName) {
    db::Table& companies = bd_.Empresas();
    if (!editing(companies))
        return;
    checkRut(fieldName, false);
    // Leaving the RUT of a new row puts the proposed folder back, whatever Alias holds by then. An
    // invalid RUT has already thrown above, so Alias is untouched in that case.
    if (fieldName == "Rut" && companies.state() == db::DataSetState::Insert && !newFolder_.empty())
        companies.field("Alias").setAsString(newFolder_.string());
}

void CompanyRecord::checkRut(std::string_view fieldName, bool required) {
    db::Field field = bd_.Empresas().field(fieldName);
    const std::string typed = field.asString();
    if (blank(typed) && !required)
        return;
    // A copy is checked because checkAndFormatRut rewrites its argument; a rejected RUT stays in
    // the field as typed.
    std::string rut = typed;
    if (!common::checkAndFormatRut(rut))
        common::raiseUserError(std::string(common::kRutInvalido));
    if (rut != typed)
        field.setAsString(rut);
}

RecordOutcome CompanyRecord::accept() {
    db::Table& companies = bd_.Empresas();
    if (!editing(companies))
        return RecordOutcome::Stay;
    if (blank(companies.field("Empresa").asString()))
        common::raiseUserError(std::string(msg::kNameMissing));
    const bool inserting = companies.state() == db::DataSetState::Insert;
    // Only the Rut of a new row is required. In a changed row a blank Rut passes this check, as do
    // the other fields of the list when blank.
    for (std::string_view name : kRutFields)
        checkRut(name, inserting && name == "Rut");
    return inserting ? acceptNew() : acceptChanges();
}

// The folder and its tables first, the register row last: a company is never recorded
// without the folder it names.
RecordOutcome CompanyRecord::acceptNew() {
    db::Table& companies = bd_.Empresas();
    common::ProgramState& state = bd_.state();
    const std::string rut = companies.field("Rut").asString();
    // Asked before anything is made on disk. It does not replace the key check in post(), since
    // the same RUT can be recorded between the two.
    if (registered(rut))
        common::raiseUserError(std::string(msg::kCompanyExists));

    std::error_code error;
    if (newFolder_.empty() || fs::exists(newFolder_, error))
        newFolder_ = newCompanyFolder(state.companiesRoot); // taken meanwhile by another machine
    companies.field("Alias").setAsString(newFolder_.string());

    // Until keep() is called, an exception such as a key violation in post() destroys this object
    // and with it the new folder. settings_ is passed as a copy, so accept() can be tried again
    // afterwards.
    CompanyFolderCreation creation({state.companiesRoot, state.transactionFolder}, settings_,
                                   newFolder_, today_().year);
    const std::string recorded = auditText(kCompanyRecordedAudit);
    post();
    // Directly after post(): the register now names the folder, so nothing that fails later may
    // remove it.
    creation.keep();
    std::vector<std::string> texts = creation.auditTexts();
    texts.push_back(recorded);
    // The new company's log gets the creation texts and then the recording line; the log in use
    // gets the recording line only.
    writeCreationAudit(creation.folder(), texts);
    writeAuditInUse(recorded);
    return RecordOutcome::RestartRequired;
}

RecordOutcome CompanyRecord::acceptChanges() {
    // Compared below as text with the recorded alias. An alias "emp1" left alone stays "emp1" in
    // the register, but a new text "emp2" is stored by putFolder() joined to the companies root.
    const std::string typed = bd_.Empresas().field("Alias").asString();
    if (blank(typed))
        common::raiseUserError(std::string(msg::kFolderPrefix) + std::string(msg::kFolderSuffix));
    // A company keeps the folder it has; only a folder typed anew is checked and stored.
    const fs::path folder = typed == storedAlias()
                                ? registeredCompanyFolder(bd_.state().companiesRoot, typed)
                                : putFolder(typed);
    std::error_code error;
    // Changing a row makes no folder, so the one it names must exist already; putFolder() checks
    // only where it lies and how long it is.
    if (!fs::is_directory(folder, error))
        common::raiseUserError(std::string(msg::kFolderPrefix) + folder.string() +
                               std::string(msg::kFolderSuffix));
    const std::string changed = auditText(kCompanyChangedAudit);
    post();
    writeAuditInUse(changed);
    return RecordOutcome::RestartRequired;
}

// Opens the row when needed and leaves it open on success, for accept() to post. On failure only
// an edit begun here is cancelled, so changes already under way in an open row are kept.
void CompanyRecord::setFolder(std::string_view typed) {
    db::Table& companies = bd_.Empresas();
    const bool wasOpen = rowOpen();
    if (!wasOpen)
        companies.edit();
    try {
        putFolder(typed);
    } catch (...) {
        if (!wasOpen)
            companies.cancel();
        throw;
    }
}

// Checked before it is stored: the field would cut a long folder to another one.
fs::path CompanyRecord::putFolder(std::string_view typed) {
    const common::ProgramState& state = bd_.state();
    db::Field alias = bd_.Empresas().field("Alias");
    const fs::path folder = typedCompanyFolder({state.dataRoot, state.companiesRoot}, typed);
    requireFolderFits(folder, alias.size());
    if (alias.asString() != folder.string())
        alias.setAsString(folder.string());
    return folder;
}

// The folder of the row being changed as it is recorded; empty when its RUT is new.
std::string CompanyRecord::storedAlias() {
    // A query is needed because the open row already holds the edited text. When no row has the
    // RUT, the empty result cannot equal the typed folder, which acceptChanges() has found not
    // blank, so that folder goes through the checks of putFolder().
    db::Query query(bd_.session(), std::string(databases::kEmpresas));
    query.setSql("SELECT \"Alias\" FROM \"Empresas\" WHERE \"Rut\" = :rut");
    query.setParam("rut", db::Value{bd_.Empresas().field("Rut").asString()});
    query.open();
    std::string alias = query.eof() ? std::string() : query.field("Alias").asString();
    query.close();
    return alias;
}

bool CompanyRecord::registered(const std::string& rut) {
    db::Query query(bd_.session(), std::string(databases::kEmpresas));
    query.setSql("SELECT COUNT(*) AS n FROM \"Empresas\" WHERE \"Rut\" = :rut");
    query.setParam("rut", db::Value{rut});
    query.open();
    // COUNT gives one row even when nothing matches, so the field can be read without testing
    // eof().
    const bool found = query.field("n").asInteger() > 0;
    query.close();
    return found;
}

void CompanyRecord::post() {
    try {
        bd_.Empresas().post();
    } catch (const db::EngineError& error) {
        // Reached when another row took the RUT after registered() was asked, or when a changed
        // row was given the RUT of another company, which acceptChanges() does not look up
        // beforehand. Other engine errors pass through unchanged.
        if (error.kind() == db::EngineError::Kind::KeyViolation)
            common::raiseUserError(std::string(msg::kCompanyExists));
        throw;
    }
}

std::string CompanyRecord::auditText(std::string_view prefix) {
    db::Table& companies = bd_.Empresas();
    return std::string(prefix) + companies.field("Rut").asString() + " " +
           companies.field("Empresa").asString();
}

// The register is changed by now: a line the log cannot take must not hide from the window what
// it has to do next (end the program, choose another company).
void CompanyRecord::writeAuditInUse(const std::string& text) {
    try {
        bd_.audit().grababitacora(text);
    } catch (const std::exception&) {
    }
}

// The new company's log tells how its tables came to be. The company is recorded by now, so a
// log that cannot be written costs only these lines.
void CompanyRecord::writeCreationAudit(const fs::path& folder,
                                       const std::vector<std::string>& texts) {
    try {
        // Opened by folder path, not by alias, so the aliases stay on the company in use.
        db::Table bitacora(bd_.session(), folder.string(),
                           std::string(tableSpec(TableId::bitacora).name));
        bitacora.open();
        store::AuditLog log;
        // The log keeps a pointer to the table; being declared after it, the log is destroyed
        // first.
        log.setTable(&bitacora);
        log.setSystem(bd_.state().systemName);
        log.setUser(bd_.state().userName);
        for (const auto& text : texts)
            log.grababitacora(text);
        bitacora.close();
    } catch (const std::exception&) {
    }
    // Outside the try, when bitacora is already destroyed, so the connection to the new folder is
    // released whether or not the writing worked.
    bd_.session().releaseConnection(folder);
}

RecordOutcome CompanyRecord::cancel() {
    if (!rowOpen())
        return RecordOutcome::Close;
    if (!confirm_(msg::kCancelQuestion))
        return RecordOutcome::Stay;
    bd_.Empresas().cancel();
    // No folder has to be deleted here: only acceptNew() makes it, and a creation that fails
    // cleans up after itself.
    newFolder_.clear();
    return RecordOutcome::RestartRequired;
}

RecordOutcome CompanyRecord::remove() {
    db::Table& companies = bd_.Empresas();
    if (rowOpen() || companies.isEmpty())
        return RecordOutcome::Stay;
    if (!mayDelete())
        common::raiseUserError(common::missingRightMessage(common::Right::Delete));
    if (!confirm_(msg::kDeleteQuestion))
        return RecordOutcome::Stay;
    // Built before the delete, after which the current row is no longer the deleted company.
    const std::string deleted = auditText(kCompanyDeletedAudit);
    // Only the register row goes; this method does not touch the company's folder or its tables.
    companies.remove();
    writeAuditInUse(deleted);
    // Counted after the delete: of two companies one is left and another must be chosen, while
    // deleting a single one gives 0 and AllDeleted.
    return companies.recordCount() == 0 ? RecordOutcome::AllDeleted : RecordOutcome::ChooseCompany;
}

// Leaving with an open row accepts it instead of dropping it, so the errors of accept() reach the
// caller here too; only cancel() discards.
RecordOutcome CompanyRecord::leave() {
    if (rowOpen())
        return accept();
    return RecordOutcome::Close;
}

} // namespace tesela::store

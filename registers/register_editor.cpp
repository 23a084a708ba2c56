/*
 * Carries out the insert, accept, cancel and delete operations of one register on the data
 * module's own dataset, with the differences between registers taken from a profile. insert opens
 * a row, the caller fills in its fields, and accept normalises and checks them before write stores
 * the entry and its mirror. The checks throw while the row is still open, so the user can correct
 * it and accept again. What an operation may do is decided by the state of the dataset, not by
 * flags kept here, so a change made to that dataset elsewhere counts too.
 */
#include "registers/register_editor.h"

#include "common/core/rut.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/sql_text.h"
#include "platform/db/table.h"
#include "platform/text/trim.h"
#include "registers/mirror_rows.h"
#include "registers/register_usage.h"
#include "registers/supplier_expense_account.h"
#include "store/datamodule/data_module.h"
#include "store/datamodule/reference_lookup.h"

namespace tesela::registers {

namespace {

bool isOpenRow(db::DataSetState state) {
    return state == db::DataSetState::Insert || state == db::DataSetState::Edit;
}

// A view of the module that cannot re-read keeps its row; its next move reads again.
void refreshView(db::Table& view) {
    // Runs after a commit or while another exception is being passed on, so a failure here must
    // not replace the real outcome.
    try {
        if (view.active() && view.state() == db::DataSetState::Browse)
            view.refresh();
    } catch (const std::exception&) {
    }
}

} // namespace

// The table is a reference to the module's dataset, not a copy: the module must outlive the
// editor, and the read-only mark set below stays on that dataset.
RegisterEditor::RegisterEditor(store::TBD& bd, RegisterKind kind, common::CurrentUser user)
    : bd_(bd), profile_(registerProfile(kind)), table_(registerTable(bd, kind)),
      user_(std::move(user)) {
    // A number the register gives is not typed.
    if (profile_.keyRule == KeyRule::NextNumber)
        table_.fieldProps(profile_.keyField).readOnly = true;
}

bool RegisterEditor::rowOpen() const {
    return isOpenRow(table_.state());
}

std::string RegisterEditor::fieldText(std::string_view field) const {
    return table_.field(field).asString();
}

void RegisterEditor::requireOpenTable() const {
    if (!table_.active())
        common::raiseUserError("La tabla de " + profile_.title + " no está abierta");
}

void RegisterEditor::showEntries() {
    if (profile_.mirror != MirrorRule::SameTable)
        return;
    requireOpenTable();
    // The old range is dropped before the index changes, because a range is expressed in the
    // fields of the index in force. The new one has the type at both ends, which leaves only the
    // rows of that type.
    table_.cancelRange();
    table_.setIndexName("nombres");
    const db::Value type{profile_.auxiliaryType};
    table_.setRange({type}, {type});
}

// Asks the table for its highest number, so rows hidden by a range or not yet read by the dataset
// count too. A highest number of 7 gives 8; an empty table yields null and gives 1.
double RegisterEditor::nextExpenseItemNumber() const {
    const db::Value last =
        table_.connection().scalar("SELECT max(" + db::quoteIdentifier(profile_.keyField) +
                                   ") FROM " + db::quoteIdentifier(table_.tableName()));
    if (const auto* number = std::get_if<double>(&last))
        return *number + 1;
    if (const auto* whole = std::get_if<std::int64_t>(&last))
        return static_cast<double>(*whole) + 1;
    return 1;
}

void RegisterEditor::insert() {
    user_.requireRight(common::Right::Insert);
    requireOpenTable();
    table_.append();
    if (profile_.startsTemporary)
        table_.field("IngresoTemporal").setAsFloat(1);
    if (profile_.mirror == MirrorRule::SameTable)
        table_.field("Tipo").setAsString(profile_.auxiliaryType);
    // Only a proposal for the window. write takes the number again, so if another user stores 8 in
    // the meantime, this entry becomes 9.
    if (profile_.keyRule == KeyRule::NextNumber)
        table_.field(profile_.keyField).setAsFloat(nextExpenseItemNumber());
}

void RegisterEditor::insertWithKey(std::string_view key) {
    insert();
    table_.field(profile_.keyField).setAsString(key);
}

// In the shared table the same key may occur under several types, so the type is part of the key
// there. keyValues follows this order, and rowExists pairs the two lists.
std::vector<std::string> RegisterEditor::keyFields() const {
    if (profile_.mirror == MirrorRule::SameTable)
        return {"Tipo", profile_.keyField};
    return {profile_.keyField};
}

std::vector<db::Value> RegisterEditor::keyValues() const {
    std::vector<db::Value> values;
    for (const std::string& field : keyFields())
        values.push_back(table_.field(field).value());
    return values;
}

void RegisterEditor::normaliseKey() {
    // Set again on accept, so that a row cannot be saved under another type than the register's.
    if (profile_.mirror == MirrorRule::SameTable)
        table_.field("Tipo").setAsString(profile_.auxiliaryType);
    db::Field key = table_.field(profile_.keyField);
    switch (profile_.keyRule) {
    case KeyRule::Rut: {
        std::string rut(text::trimmed(key.asString()));
        // The check rewrites its argument in the stored format. An empty and an invalid RUT get
        // the same refusal.
        if (rut.empty() || !common::checkAndFormatRut(rut))
            throw RegisterRefusal(profile_.emptyKeyMessage, profile_.keyField);
        // Writing back only a different text spares the field a needless change. Later comparisons
        // with the stored key rely on this formatted value.
        if (rut != key.asString())
            key.setAsString(rut);
        break;
    }
    // The trimmed text serves only the blank test; the code itself is kept as typed.
    case KeyRule::Code:
        if (text::trimmed(key.asString()).empty())
            throw RegisterRefusal(profile_.emptyKeyMessage, profile_.keyField);
        break;
    case KeyRule::NextNumber:
        break;
    }
}

void RegisterEditor::checkRequiredFields() const {
    for (const RequiredField& required : profile_.required)
        if (text::trimmed(fieldText(required.field)).empty())
            throw RegisterRefusal(required.message, required.field);
}

void RegisterEditor::checkExpenseAccount() {
    if (profile_.kind != RegisterKind::Suppliers)
        return;
    db::Field account = table_.field(kExpenseAccountField);
    const std::string code = typedAccountCode(text::trimmed(account.asString()));
    // A blank account is stored as null rather than as an empty string, and skips the check of the
    // choice since the account is optional.
    if (code.empty()) {
        if (!account.isNull())
            account.clear();
        return;
    }
    if (!isExpenseAccountChoice(bd_, code))
        throw RegisterRefusal(expenseAccountRefusal(code), std::string(kExpenseAccountField));
}

RegisterEditor::StoredEntry RegisterEditor::storedEntry() const {
    // The row as stored, read apart: the dataset's fields already hold what was typed.
    db::Table stored(bd_.session(), table_.databaseName(), table_.tableName());
    stored.open();
    // The bookmark of the open row leads the second table to the same row, whose fields still show
    // the values before the edit.
    stored.gotoBookmark(table_.bookmark());
    return {stored.field(profile_.keyField).asString(),
            stored.field(profile_.referenceField).asString()};
}

void RegisterEditor::checkKeyIsFree() const {
    if (store::rowExists(table_, keyFields(), keyValues()))
        throw RegisterRefusal(profile_.duplicateMessage, profile_.keyField);
}

// Looks for the stored reference, not the typed one: if an item is changed from A to B, the rows
// that depend on it still say A.
void RegisterEditor::checkStillUnused(const StoredEntry& stored) const {
    if (auto inUse = entryInUse(bd_, profile_.kind, stored.reference))
        throw RegisterInUse(*inUse);
}

void RegisterEditor::accept() {
    const db::DataSetState state = table_.state();
    if (!isOpenRow(state)) {
        // Without an open row there is nothing to save, and an inactive table is left alone.
        if (state != db::DataSetState::Inactive)
            table_.cancel();
        return;
    }
    const bool inserting = state == db::DataSetState::Insert;
    user_.requireRight(inserting ? common::Right::Insert : common::Right::Modify);

    // Must run first: the checks for a changed or duplicate key compare the formatted value. A RUT
    // retyped in another layout is then no change of key.
    normaliseKey();
    checkRequiredFields();
    checkExpenseAccount();
    std::optional<StoredEntry> stored;
    if (!inserting)
        stored = storedEntry();
    const bool keyChanged = stored && stored->key != fieldText(profile_.keyField);
    // A numbered item needs no check on insert, as write draws its number anew. An unchanged key
    // is skipped because the row would find itself.
    if ((inserting && profile_.keyRule != KeyRule::NextNumber) || keyChanged)
        checkKeyIsFree();
    // Rows that name the entry by its old key or item would lose it.
    if (stored && (keyChanged || stored->reference != fieldText(profile_.referenceField)))
        checkStillUnused(*stored);
    write(stored);
}

void RegisterEditor::write(const std::optional<StoredEntry>& stored) {
    {
        // The inner block ends the transaction before the flush and the refresh below, which
        // should see its final result.
        db::TransactionGuard transaction(table_.connection());
        if (profile_.keyRule == KeyRule::NextNumber && !stored)
            // Taken inside the transaction that stores the item: two users never get one number.
            table_.field(profile_.keyField).setAsFloat(nextExpenseItemNumber());
        // The empty old key tells writeMirror that the entry is new. The mirror is written ahead
        // of the entry, and if postEntry then throws, the uncommitted transaction takes the mirror
        // back too.
        if (profile_.mirror == MirrorRule::SeparateTable)
            writeMirror(bd_.session(), bd_.Auxiliares(), profile_.auxiliaryType,
                        stored ? stored->key : std::string(), fieldText(profile_.keyField),
                        fieldText(profile_.nameField));
        postEntry();
        try {
            transaction.commit();
        } catch (...) {
            // The post has already closed the row, so after a failed commit the dataset would go
            // on showing an entry that was not stored.
            refreshView(table_);
            throw;
        }
    }
    table_.flushBuffers();
    refreshView(bd_.Auxiliares());
}

void RegisterEditor::postEntry() {
    try {
        table_.post();
    } catch (const db::EngineError& error) {
        // A row the engine stored before failing is not kept: the transaction rolls it back.
        if (!isOpenRow(table_.state()))
            refreshView(table_);
        // Possible even after checkKeyIsFree, when another user stores the same key between the
        // check and the post. The user then gets the same message as from the check.
        if (error.kind() == db::EngineError::Kind::KeyViolation)
            throw RegisterRefusal(profile_.duplicateMessage, profile_.keyField);
        throw;
    }
}

void RegisterEditor::cancel() {
    if (table_.active())
        table_.cancel();
}

bool RegisterEditor::remove(const Confirm& confirm) {
    user_.requireRight(common::Right::Delete);
    // A row being inserted or edited has to be accepted or cancelled first; deletion works only on
    // a stored row.
    if (!table_.active() || table_.state() != db::DataSetState::Browse || table_.isEmpty())
        return false;
    // The shared auxiliaries may be shown unrestricted: an entry of another type is not ours.
    if (profile_.mirror == MirrorRule::SameTable && fieldText("Tipo") != profile_.auxiliaryType)
        return false;
    // Checked before the question, so the user is not asked to confirm a deletion that would be
    // refused.
    if (auto inUse = entryInUse(bd_, profile_.kind, fieldText(profile_.referenceField)))
        throw RegisterInUse(*inUse);
    const std::string question =
        profile_.deleteQuestionPrefix + fieldText(profile_.deleteQuestionField) + " ? ";
    // A missing callback counts as a refusal: nothing is deleted without an explicit OK.
    if (!confirm || !confirm(question))
        return false;
    {
        db::TransactionGuard transaction(table_.connection());
        // The mirror goes first because its key is read from the current row, which the removal
        // below takes away.
        if (profile_.mirror == MirrorRule::SeparateTable)
            removeMirror(bd_.session(), bd_.Auxiliares(), profile_.auxiliaryType,
                         fieldText(profile_.keyField));
        table_.remove();
        try {
            transaction.commit();
        } catch (...) {
            // The row has already left the dataset, so it is read again to bring back the entry
            // the failed commit kept.
            refreshView(table_);
            throw;
        }
    }
    table_.flushBuffers();
    refreshView(bd_.Auxiliares());
    return true;
}

} // namespace tesela::registers

/*
 * Runs the table tool's actions on one table object that is reused for each table opened. An
 * action checks the user's right first, then the open table or field, then asks for confirmation
 * where it needs one, and only then touches data. Changes of many rows collect bookmarks of the
 * filtered rows and walk them inside a shared transaction helper, which reads the table again if
 * anything throws. Copies, moves, typed SQL and sheet imports are handed to other functions, with
 * this class settling the open table around them.
 */
#include "output/query/table_tool.h"

#include "common/core/user_error.h"
#include "output/query/query_messages.h"
#include "output/query/tool_access.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/text/trim.h"

#include <charconv>

namespace tesela::output::query {

namespace {

// The start of "Corr.": the text as a whole number, 0 when it is not one.
long long startNumber(std::string_view text) {
    text = text::trimmed(text);
    // from_chars accepts a minus sign but not a plus, so "+15" would otherwise fail and give 0.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached as well: "12a" parses as 12 but stops early and gives 0. A number
    // too large for long long also gives 0, through the error code.
    if (error != std::errc{} || end != text.data() + text.size())
        return 0;
    return value;
}

} // namespace

// The table is created closed and without a name, so hasTable is false until openTable succeeds.
// Table and query are built from the member companyDatabase_, since the parameter has been moved
// from; this relies on that member being declared before them.
TableTool::TableTool(db::Session& session, std::string companyDatabase, common::CurrentUser user)
    : session_(session), companyDatabase_(std::move(companyDatabase)), user_(std::move(user)),
      table_(std::make_unique<db::Table>(session, companyDatabase_, std::string{})),
      query_(std::make_unique<db::Query>(session, companyDatabase_)) {
    table_->name = "Table1";
    query_->name = "QQuery";
}

// Defined here, where Table and Query are complete types; the header only declares them, and
// unique_ptr could not delete them there.
TableTool::~TableTool() = default;

std::filesystem::path TableTool::companyFolder() const {
    return session_.resolveFolder(companyDatabase_);
}

std::vector<std::string> TableTool::availableTables() {
    return tablesShownTo(user_, session_.tableNames(companyDatabase_));
}

void TableTool::openTable(std::string_view name) {
    requireTableAllowed(user_, name);
    // Takes the spelling found in the database instead of the one typed, and stays empty when no
    // name matches.
    std::string stored;
    for (const auto& table : session_.tableNames(companyDatabase_))
        if (db::sameName(table, name))
            stored = table;
    if (stored.empty())
        common::raiseUserError("No existe la tabla " + std::string(name) + " en la empresa");
    // The previous table's filter is cleared before the name changes, as it may mention fields the
    // new table does not have. Passwords are hidden before the open.
    table_->close();
    table_->setFiltered(false);
    table_->setFilterText({});
    table_->setTableName(stored);
    hidePasswords(*table_, stored);
    table_->open();
}

bool TableTool::hasTable() const {
    return table_->active();
}

std::string TableTool::tableName() const {
    // A closed table object can still carry a name, for example after a move, so the open state
    // decides.
    return hasTable() ? table_->tableName() : std::string{};
}

void TableTool::requireTable() const {
    if (!hasTable())
        common::raiseUserError(std::string(kSelectTableFirst));
}

void TableTool::refreshFilter(std::string_view text) {
    requireTable();
    table_->checkBrowseMode();
    // A text of blanks alone also removes the filter.
    if (text::trimmed(text).empty()) {
        table_->setFiltered(false);
        table_->setFilterText({});
        return;
    }
    // Saved before the change so the handler can restore both the text and whether it was in
    // force. Moving to the first row is inside the try, so a failure under the new filter is
    // undone too.
    const std::string previous = table_->filterText();
    const bool wasFiltered = table_->filtered();
    try {
        table_->setFilterText(std::string(text));
        table_->setFiltered(true);
        table_->first();
    } catch (...) {
        // A condition the engine refuses leaves the filter that was in force.
        table_->setFiltered(false);
        table_->setFilterText(previous);
        table_->setFiltered(wasFiltered);
        throw;
    }
}

// Changing, numbering and searching all get their field here, so the password check covers the
// three. The returned field follows the table's current row: callers fetch it once and use it
// after each gotoBookmark.
db::Field TableTool::chosenField(std::string_view name) {
    requireTable();
    auto field = name.empty() ? std::nullopt : table_->findField(name);
    if (!field || field->kind() != db::FieldKind::Data)
        common::raiseUserError(std::string(kPickColumnFirst));
    requireNotPassword(table_->tableName(), field->name());
    return *field;
}

// Taken in full before any change, because a changed row can drop out of the filter or move in the
// order while it is being walked. Leaves the table past its last row.
std::vector<db::Bookmark> TableTool::shownRows() {
    std::vector<db::Bookmark> rows;
    for (table_->first(); !table_->eof(); table_->next())
        rows.push_back(table_->bookmark());
    return rows;
}

void TableTool::readAgain() {
    table_->connection().noteChange();
    try {
        table_->refresh();
    } catch (const db::EngineError&) {
        table_->first();
    }
}

// The callback does its work between the guard and the commit; anything it throws skips the
// commit. The guard is gone before the handler reads the table again, so the reading follows the
// end of the transaction.
void TableTool::inTransaction(const std::function<void()>& change) {
    table_->checkBrowseMode();
    try {
        db::TransactionGuard transaction(table_->connection());
        change();
        transaction.commit();
    } catch (...) {
        // Only Edit is checked because the callbacks edit or remove rows and do not insert them.
        if (table_->state() == db::DataSetState::Edit)
            table_->cancel();
        readAgain();
        throw;
    }
    table_->first();
}

std::optional<long long> TableTool::changeField(std::string_view fieldName, std::string_view text,
                                                const Confirm& confirm) {
    requireSupervisor(user_, ToolAction::Change);
    db::Field field = chosenField(fieldName);
    // The text for a logical field is checked before the question, so the user is not asked to
    // confirm a change that cannot be made. The match is exact: "true" is refused.
    std::optional<bool> logical;
    if (field.type() == db::FieldType::Boolean) {
        if (text == "True")
            logical = true;
        else if (text == "False")
            logical = false;
        else
            common::raiseUserError("Para un campo lógico escriba True o False");
    }
    if (!confirm(std::string(kConfirmChange)))
        return std::nullopt;
    // Returned only after the commit; when a row fails, the exception leaves and the partial count
    // is lost.
    long long changed = 0;
    inTransaction([&] {
        for (const auto& row : shownRows()) {
            table_->gotoBookmark(row);
            table_->edit();
            if (logical)
                field.setAsBoolean(*logical);
            else
                field.setEditText(text);
            table_->post();
            ++changed;
        }
    });
    return changed;
}

std::optional<long long> TableTool::numberRows(std::string_view fieldName, std::string_view start,
                                               const Confirm& confirm) {
    requireSupervisor(user_, ToolAction::Numbering);
    db::Field field = chosenField(fieldName);
    if (!confirm(std::string(kConfirmNumbering)))
        return std::nullopt;
    // A start that is not a number does not stop the action: the rows are then numbered 0, 1, 2
    // and so on.
    long long number = startNumber(start);
    long long changed = 0;
    inTransaction([&] {
        // The rows are taken first: a numbered row may move in the table's order.
        for (const auto& row : shownRows()) {
            table_->gotoBookmark(row);
            table_->edit();
            // With a start of 100 and three rows, they take 100, 101 and 102.
            field.setAsInteger(number++);
            table_->post();
            ++changed;
        }
    });
    return changed;
}

bool TableTool::findValue(std::string_view fieldName, std::string_view text) {
    db::Field field = chosenField(fieldName);
    table_->checkBrowseMode();
    // The search does not go back to the first row, and it tests the current row before moving.
    // Called again without moving, it stops on the same row.
    for (; !table_->eof(); table_->next())
        if (field.asString() == text)
            return true;
    return false;
}

std::optional<long long> TableTool::deleteShownRows(const Confirm& confirm) {
    requireSupervisor(user_, ToolAction::Delete);
    requireTable();
    if (!confirm(std::string(kConfirmDelete)))
        return std::nullopt;
    long long deleted = 0;
    inTransaction([&] {
        for (const auto& row : shownRows()) {
            table_->gotoBookmark(row);
            // Removing a row opens no edit, so after a failure here the helper has nothing to
            // cancel.
            table_->remove();
            ++deleted;
        }
    });
    return deleted;
}

SqlOutcome TableTool::runSql(std::string_view sql) {
    requireSupervisor(user_, ToolAction::Sql);
    if (hasTable())
        table_->checkBrowseMode();
    SqlOutcome outcome = runTypedSql(session_.database(companyDatabase_), *query_, sql);
    // The statement may have changed the open table, so its rows are read again.
    if (hasTable())
        readAgain();
    return outcome;
}

std::optional<long long> TableTool::copyTo(const std::filesystem::path& folder,
                                           const Confirm& replace) {
    requireSupervisor(user_, ToolAction::Copy);
    requireTable();
    if (sameFolder(folder, companyFolder()))
        common::raiseUserError(std::string(kCopyOntoCompanyRefused));
    table_->checkBrowseMode();
    const std::string name = table_->tableName();
    TableLocation to{folder, name};
    // The question comes only when a table would be replaced; otherwise the copy starts without
    // asking.
    if (tableExistsAt(session_, to) &&
        !replace("La tabla " + name + " ya existe en " + folder.string() + ". ¿La reemplaza?"))
        return std::nullopt;
    return copyTable(session_, TableLocation{companyFolder(), name}, to);
}

std::optional<long long> TableTool::moveTo(const std::filesystem::path& folder,
                                           const Confirm& confirm) {
    requireSupervisor(user_, ToolAction::Move);
    requireTable();
    if (sameFolder(folder, companyFolder()))
        common::raiseUserError(std::string(kCopyOntoCompanyRefused));
    table_->checkBrowseMode();
    const std::string name = table_->tableName();
    std::string question =
        "La tabla " + name + " pasará a " + folder.string() + " y dejará de estar en la empresa";
    // Unlike copyTo, the question is asked every time, since the table leaves the company;
    // replacing another one only adds to its text.
    if (tableExistsAt(session_, TableLocation{folder, name}))
        question += ", reemplazando la que hay allí";
    if (!confirm(question + ". ¿Continúa?"))
        return std::nullopt;
    // Closed before the move, as the stored table is about to leave the folder.
    table_->close();
    try {
        return moveTable(session_, TableLocation{companyFolder(), name},
                         TableLocation{folder, name});
    } catch (...) {
        // Nothing left the company: the table is shown again as it is.
        if (tableExistsAt(session_, TableLocation{companyFolder(), name}))
            table_->open();
        throw;
    }
}

long long TableTool::importFrom(const TableLocation& source) {
    requireSupervisor(user_, ToolAction::Import);
    requireTable();
    table_->checkBrowseMode();
    return appendTable(session_, source, *table_);
}

// Only checks: it returns normally when editing is allowed and changes nothing in the table.
void TableTool::requireModify() const {
    requireSupervisor(user_, ToolAction::Modify);
    requireTable();
}

SheetImportResult TableTool::importSpreadsheet(const ImportedSheet& sheet,
                                               const ImportProgress& progress) {
    requireSupervisor(user_, ToolAction::SheetImport);
    requireTable();
    table_->checkBrowseMode();
    // "Tabla" of the window: a table of its own on the same stored table.
    db::Table tabla(session_, companyDatabase_, table_->tableName());
    tabla.name = "Tabla";
    // The import works on its own table object, which has no filter set, so the search for
    // repeated keys is not narrowed by the filter on table_.
    SheetImportResult result = importSheet(tabla, sheet, progress);
    tabla.close();
    // Closing and opening makes table_ load the imported rows; its filter settings are not touched
    // here. When the import throws, these lines are not reached and table_ stays open.
    table_->close();
    table_->open();
    return result;
}

} // namespace tesela::output::query

#pragma once
// The table tool "FILTROS" without its window: one table of the company open at a time, shown
// under a filter, with the actions that work on every row the filter lets through, the
// supervisor's typed SQL, and the copies of the table to and from other folders.
//
// Actions that change a table ("Cambia", "Corr.", "Elimina", "Modifica", "Desde Excel",
// "Importa"), move it ("Copia", "Copia 2") or run typed SQL are the supervisor's. Each change of
// many rows is one transaction: it happens whole or not at all.

#include "common/access/current_user.h"
#include "output/query/imported_sheet.h"
#include "output/query/sheet_import.h"
#include "output/query/table_transfer.h"
#include "output/query/typed_sql.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
struct Bookmark;
class Field;
class Query;
class Session;
class Table;
} // namespace tesela::db

namespace tesela::output::query {

class TableTool {
public:
    // Asked before an action goes ahead; true to go on.
    using Confirm = std::function<bool(const std::string& question)>;

    // `companyDatabase`: the database of the company folder ("VENTAS").
    TableTool(db::Session& session, std::string companyDatabase, common::CurrentUser user);
    ~TableTool();
    TableTool(const TableTool&) = delete;
    TableTool& operator=(const TableTool&) = delete;

    const common::CurrentUser& user() const { return user_; }
    db::Session& session() { return session_; }
    const std::string& companyDatabase() const { return companyDatabase_; }
    std::filesystem::path companyFolder() const;

    // "Table1" and "QQuery" of the window.
    db::Table& table() { return *table_; }
    db::Query& query() { return *query_; }

    // --- "Tabla"
    // The company's tables this user may open, sorted.
    std::vector<std::string> availableTables();
    // Opens a table of the company without a filter. UserError for a table that is not there or
    // that the user may not see.
    void openTable(std::string_view name);
    bool hasTable() const;
    // The open table's name; empty when none.
    std::string tableName() const;
    // UserError " Primero seleccione tabla ".
    void requireTable() const;

    // --- "Refresca filtro": a non-empty text becomes the filter; an empty one removes it.
    void refreshFilter(std::string_view text);

    // --- The field named under "PINCHE AQUI". UserError "Pinche la columna deseada..." when the
    // table has no such field; the users' password is refused.
    db::Field chosenField(std::string_view name);

    // "Cambia": asks "Esta seguro que desea cambiar el campo "; on yes every row under the filter
    // takes the text ("True" or "False" for a logical field). nullopt when declined, otherwise
    // the rows changed.
    std::optional<long long> changeField(std::string_view field, std::string_view text,
                                         const Confirm& confirm);
    // "Corr.": asks "Esta seguro que desea asignar correlativo "; the rows under the filter take
    // the start number (0 when the text is not a whole number) and the following ones.
    std::optional<long long> numberRows(std::string_view field, std::string_view start,
                                        const Confirm& confirm);
    // "Busca": from the current row forward, stops on the first row whose field text is the
    // text exactly. False when none is: the table is then past its last row.
    bool findValue(std::string_view field, std::string_view text);
    // "Elimina": asks "Esta seguro que desea eliminar todos los registros en pantalla "; deletes
    // every row under the filter.
    std::optional<long long> deleteShownRows(const Confirm& confirm);

    // --- "SQL": the statement runs on the company's storage; a query's rows end up in query().
    SqlOutcome runSql(std::string_view sql);

    // --- "Copia": the open table into another folder, under its name, replacing a table of that
    // name there after asking. Refused onto the company's own folder. nullopt when declined,
    // otherwise the rows copied.
    std::optional<long long> copyTo(const std::filesystem::path& folder, const Confirm& replace);
    // "Copia 2": the same, then the table leaves the company (asked first); no table stays open.
    std::optional<long long> moveTo(const std::filesystem::path& folder, const Confirm& confirm);
    // "Importa": the rows of another folder's table appended to the open table by field name.
    long long importFrom(const TableLocation& source);

    // --- "Modifica": whether the grid may become editable (UserError otherwise).
    void requireModify() const;
    // --- "Desde Excel": the sheet's lines into the open table, which is read again afterwards.
    SheetImportResult importSpreadsheet(const ImportedSheet& sheet,
                                        const ImportProgress& progress = {});

private:
    std::vector<db::Bookmark> shownRows();
    // Runs a change of the shown rows in one transaction; on failure the table is read again
    // as stored and the failure passes on.
    void inTransaction(const std::function<void()>& change);
    void readAgain();

    db::Session& session_;
    std::string companyDatabase_;
    common::CurrentUser user_;
    std::unique_ptr<db::Table> table_;
    std::unique_ptr<db::Query> query_;
};

} // namespace tesela::output::query

/*
 * Appends the lines of an imported sheet to a table and collects what could not go in. The first
 * grid row is matched to table fields once; each later line that is not blank is then appended,
 * and goes on to replace a stored row only when the post fails on a repeated key. A refusal that
 * concerns one line becomes a note and the loop continues, while a storage failure is rethrown
 * through the loop to the function that owns the transaction, which then never commits. Columns
 * and keys must be worked out before the first line, since every line relies on them.
 */
#include "output/query/sheet_import.h"

#include "output/query/sheet_cell_rules.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table.h"
#include "platform/text/trim.h"
#include "store/catalog/password_field.h"

#include <exception>
#include <optional>

namespace tesela::output::query {

namespace {

// A line without cells counts as blank too, because the loop finds nothing in it.
bool isBlankLine(const std::vector<std::string>& line) {
    for (const auto& cell : line)
        if (!text::trimmed(cell, text::kSpacesTabsAndLineEnds).empty())
            return false;
    return true;
}

// Failures of the storage itself end the import; anything else concerns one line only.
bool endsTheImport(const db::EngineError& error) {
    using Kind = db::EngineError::Kind;
    // Kinds outside these three return false, so the importer can note the line and go on with the
    // next.
    return error.kind() == Kind::Io || error.kind() == Kind::Locked ||
           error.kind() == Kind::Corrupt;
}

// A sheet column that has a place in the table: its zero-based position in a grid line and the
// index of the field that receives it. Refused columns get no entry.
struct ColumnTarget {
    std::size_t column = 0;
    std::string name;
    int field = -1;
};

// Serves a single run: result, targets and keys accumulate and are not cleared. It keeps
// references, so table and sheet must outlive it.
class SheetImporter {
public:
    SheetImporter(db::Table& table, const ImportedSheet& sheet) : table_(table), sheet_(sheet) {}

    SheetImportResult run(const ImportProgress& progress) {
        // mapColumns takes the front of the grid, which is undefined for an empty vector.
        if (sheet_.grid.empty())
            return result_;
        mapColumns();
        keys_ = uniqueKeys();
        // The row of names is not counted: a grid of 11 rows gives a total of 10. Blank lines do
        // count, so the last progress call is (10, 10).
        const int total = static_cast<int>(sheet_.grid.size()) - 1;
        for (std::size_t r = 1; r < sheet_.grid.size(); ++r) {
            if (!isBlankLine(sheet_.grid[r]))
                importLine(r);
            if (progress)
                progress(static_cast<int>(r), total);
        }
        return result_;
    }

private:
    // Two columns with the same name both become targets. They are written from left to right, so
    // the later cell overwrites the earlier one when it suits the field.
    void mapColumns() {
        const auto& names = sheet_.grid.front();
        for (std::size_t c = 0; c < names.size(); ++c) {
            std::string name(text::trimmed(names[c], text::kSpacesTabsAndLineEnds));
            if (name.empty()) {
                // Unnamed columns are reported only when a cell below holds something; empty ones
                // pass without a note.
                if (columnHasData(c))
                    columnNote(name, "la columna no tiene nombre: se omite");
                continue;
            }
            auto field = table_.findField(name);
            if (!field || field->kind() != db::FieldKind::Data) {
                columnNote(name, "no es un campo de la tabla " + table_.tableName() + ": se omite");
                continue;
            }
            if (store::isPasswordField(table_.tableName(), field->name())) {
                columnNote(name, "la palabra clave de los usuarios no se importa: se omite");
                continue;
            }
            // The position is the one in the sheet, so columns left out before this one do not
            // shift it.
            targets_.push_back({c, name, field->index()});
        }
    }

    bool columnHasData(std::size_t column) const {
        for (std::size_t r = 1; r < sheet_.grid.size(); ++r)
            if (column < sheet_.grid[r].size() &&
                !text::trimmed(sheet_.grid[r][column], text::kSpacesTabsAndLineEnds).empty())
                return true;
        return false;
    }

    void columnNote(const std::string& column, std::string reason) {
        result_.notes.push_back({0, column, {}, std::move(reason)});
    }

    // The primary key goes first, and locateSameKey tries the keys in this order. Each entry is an
    // index's field list as one text, split only when used.
    std::vector<std::string> uniqueKeys() {
        std::vector<std::string> keys;
        db::TableDef def = table_.definition();
        if (const auto* primary = def.primaryIndex())
            keys.push_back(primary->fields);
        for (const auto& index : def.indexes)
            if (index.unique && !index.primary)
                keys.push_back(index.fields);
        return keys;
    }

    // Grid row 0 is row 1 of the sheet, so a problem in grid row 4 is reported as row 5.
    static int sheetRow(std::size_t gridRow) { return static_cast<int>(gridRow) + 1; }

    const std::string& cell(std::size_t r, std::size_t c) const {
        // Static because a reference is returned: a line shorter than the row of names yields this
        // text instead of a reference to a dead temporary.
        static const std::string empty;
        const auto& line = sheet_.grid[r];
        return c < line.size() ? line[c] : empty;
    }

    // Writes the line's cells into the row being edited; the notes of the cells that did not go
    // in as they are.
    std::vector<ImportNote> fillRow(std::size_t r) {
        std::vector<ImportNote> notes;
        for (const auto& target : targets_) {
            const std::string& text = cell(r, target.column);
            // An unsuitable cell does not stop the loop, so one pass notes every problem of the
            // line. A cell missing from a short line is assigned as empty text, which by the cell
            // rules puts 0 in a whole number field.
            CellOutcome outcome = assignImportedCell(table_.fieldAt(target.field), text);
            if (outcome.result == CellResult::Skipped)
                notes.push_back({sheetRow(r), target.name, text,
                                 outcome.reason + "; el campo queda sin ese valor"});
            else if (outcome.result == CellResult::Cut)
                notes.push_back({sheetRow(r), target.name, text, outcome.reason});
        }
        return notes;
    }

    void keep(std::vector<ImportNote>& notes) {
        for (auto& note : notes)
            result_.notes.push_back(std::move(note));
    }

    // Called after keep, so the notes on single cells come before the verdict on their line.
    void reject(std::size_t r, std::string reason) {
        ++result_.rejected;
        result_.notes.push_back({sheetRow(r), {}, {}, std::move(reason)});
    }

    void importLine(std::size_t r) {
        table_.append();
        std::vector<ImportNote> notes = fillRow(r);
        // Copied before the post because cancel discards the row, and the key search still needs
        // its values. All fields are taken, in index order, since a key may include one the sheet
        // lacks.
        std::vector<db::Value> attempted;
        for (int i = 0; i < table_.fieldCount(); ++i)
            attempted.push_back(table_.fieldAt(i).value());
        try {
            table_.post();
            ++result_.added;
            keep(notes);
            return;
        } catch (const db::EngineError& error) {
            table_.cancel();
            if (endsTheImport(error))
                throw;
            // A repeated key is the one failure that runs on past the try block; the other paths
            // return or throw.
            if (error.kind() != db::EngineError::Kind::KeyViolation) {
                keep(notes);
                reject(r, std::string("no se agregó: ") + error.what());
                return;
            }
        } catch (const std::exception& refused) {
            table_.cancel();
            keep(notes);
            reject(r, std::string("no se agregó: ") + refused.what());
            return;
        }
        if (!sheet_.overwrite) {
            keep(notes);
            reject(r, "ya existe un registro con esa llave: no se agregó (para reemplazarlo marque "
                      "\"Sobre escribe Información\")");
            return;
        }
        // The notes of the failed append are not passed on: overwrite fills the row again from the
        // same cells and makes its own.
        overwrite(r, attempted);
    }

    // The stored row with the same key as the line takes the line's cells.
    void overwrite(std::size_t r, const std::vector<db::Value>& attempted) {
        if (!locateSameKey(attempted)) {
            reject(r, "la llave está repetida pero no se encontró el registro a reemplazar");
            return;
        }
        // Edits the row on which locateSameKey has just left the table. Fields without a column in
        // the sheet keep their stored values.
        table_.edit();
        std::vector<ImportNote> notes = fillRow(r);
        try {
            table_.post();
            ++result_.overwritten;
            keep(notes);
        } catch (const db::EngineError& error) {
            table_.cancel();
            if (endsTheImport(error))
                throw;
            keep(notes);
            reject(r, std::string("no se reemplazó: ") + error.what());
        } catch (const std::exception& refused) {
            table_.cancel();
            keep(notes);
            reject(r, std::string("no se reemplazó: ") + refused.what());
        }
    }

    // The first key that matches decides. If the primary key is new but a second unique key is
    // taken, the first search fails and the second finds the row.
    bool locateSameKey(const std::vector<db::Value>& attempted) {
        for (const auto& key : keys_) {
            std::vector<db::Value> values;
            for (const auto& name : db::splitFieldList(key))
                values.push_back(attempted[static_cast<std::size_t>(table_.field(name).index())]);
            if (table_.locate(key, values))
                return true;
        }
        return false;
    }

    db::Table& table_;
    const ImportedSheet& sheet_;
    SheetImportResult result_;
    std::vector<ColumnTarget> targets_;
    std::vector<std::string> keys_;
};

} // namespace

SheetImportResult importSheet(db::Table& table, const ImportedSheet& sheet,
                              const ImportProgress& progress) {
    table.open();
    table.checkBrowseMode();
    SheetImportResult result;
    try {
        // The guard lives inside the try, so it is already destroyed when the handler runs and the
        // refresh there reads the table after the transaction has ended.
        db::TransactionGuard transaction(table.connection());
        result = SheetImporter(table, sheet).run(progress);
        transaction.commit();
    } catch (...) {
        // fillRow runs outside the importer's own try blocks, so a failure there arrives with the
        // row still being inserted or edited.
        if (table.state() == db::DataSetState::Insert || table.state() == db::DataSetState::Edit)
            table.cancel();
        table.connection().noteChange();
        // An engine error from the refresh is caught here so that it does not replace the failure
        // rethrown below.
        try {
            table.refresh();
        } catch (const db::EngineError&) {
            table.first();
        }
        throw;
    }
    return result;
}

// A note with row 5, column Precio and text abc reads "Fila 5, columna Precio ('abc'): " and the
// reason; with row 0 and no text it starts "Columna Precio: ". An unnamed column leaves only the
// reason.
std::vector<std::string> importReportLines(const SheetImportResult& result) {
    std::vector<std::string> lines;
    lines.push_back("Registros agregados : " + std::to_string(result.added));
    lines.push_back("Registros reemplazados : " + std::to_string(result.overwritten));
    lines.push_back("Filas no importadas : " + std::to_string(result.rejected));
    for (const auto& note : result.notes) {
        std::string line;
        if (note.row > 0)
            line = "Fila " + std::to_string(note.row);
        if (!note.column.empty())
            line += (line.empty() ? "Columna " : ", columna ") + note.column;
        if (!note.text.empty())
            line += " ('" + note.text + "')";
        line += (line.empty() ? "" : ": ") + note.reason;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace tesela::output::query

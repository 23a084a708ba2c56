/*
 * Holds a table's rows in memory and writes them into another table. Reading goes through a
 * separate table object opened on the same database and name, and keeps field names beside the
 * values, so that appending can match columns by name even when the two tables order them
 * differently.
 */
#include "store/datamodule/row_set.h"

#include "platform/db/schema.h"

namespace tesela::store {

int RowSet::column(std::string_view field) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (db::sameName(fields[i], field))
            return static_cast<int>(i);
    return -1;
}

// A missing column, as column() reports with -1, reads as 0, and so do null and text values. The
// row index is not checked and must be below rows.size().
double RowSet::number(std::size_t row, int col) const {
    if (col < 0)
        return 0;
    const db::Value& value = rows[row][static_cast<std::size_t>(col)];
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

RowSet readRows(db::Session& session, const db::Table& table) {
    db::Table source(session, table.databaseName(), table.tableName());
    source.open();
    RowSet set;
    for (int i = 0; i < source.fieldCount(); ++i)
        set.fields.push_back(source.fieldAt(i).name());
    for (source.first(); !source.eof(); source.next()) {
        std::vector<db::Value> row;
        row.reserve(set.fields.size());
        for (int i = 0; i < source.fieldCount(); ++i)
            row.push_back(source.fieldAt(i).value());
        set.rows.push_back(std::move(row));
    }
    return set;
}

void appendRows(const RowSet& rows, db::Table& target, const std::function<void()>& step) {
    // Target field -> source column, by name; fields the source lacks stay empty.
    std::vector<std::pair<int, int>> pairs;
    // The matching is done once, before the loop over rows. Fields that are not stored data and
    // auto-increment fields are skipped, so the target numbers its own rows.
    for (int i = 0; i < target.fieldCount(); ++i) {
        const db::Field field = target.fieldAt(i);
        if (field.kind() != db::FieldKind::Data || field.type() == db::FieldType::AutoInc)
            continue;
        if (int col = rows.column(field.name()); col >= 0)
            pairs.emplace_back(i, col);
    }
    for (const auto& row : rows.rows) {
        target.append();
        try {
            for (const auto& [field, col] : pairs)
                target.fieldAt(field).setValue(row[static_cast<std::size_t>(col)]);
            target.post();
        } catch (...) {
            // Drops the half-filled row before passing the error on. Rows already posted stay: if
            // the third row fails, two remain and step has run twice.
            target.cancel();
            throw;
        }
        if (step)
            step();
    }
}

} // namespace tesela::store

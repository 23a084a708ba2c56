/*
 * Appends the rows of a dataset to a table under one savepoint. Columns are paired by name once,
 * before the walk, and each value is then converted to the kind of its target column. Both sides
 * are opened if needed, and after the copy each returns to the open or closed state it had.
 */
#include "platform/db/batch_move.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/table.h"

namespace tesela::db {

long long batchAppend(DataSet& source, Table& target) {
    bool sourceWasOpen = source.active();
    bool targetWasOpen = target.active();
    source.open();
    target.open();
    target.checkBrowseMode();
    source.checkBrowseMode();
    // Target column -> source field, by name.
    std::vector<int> from(static_cast<std::size_t>(target.def_.fields.size()), -1);
    // Only stored fields are paired; a column without a partner keeps -1 and its value stays null.
    // For a target (id, name, total) and a source (name, id), `from` becomes {1, 0, -1}.
    for (std::size_t i = 0; i < target.def_.fields.size(); ++i)
        if (auto f = source.findField(target.def_.fields[i].name);
            f && f->kind() == FieldKind::Data)
            from[i] = f->index();
    // Taken before first() moves the source, so that the caller's position can be found again.
    auto mark = source.bookmark();
    long long count = 0;
    {
        // All rows or none: a failure halfway leaves the target as it was.
        Savepoint sp(target.connection());
        for (source.first(); !source.eof(); source.next()) {
            DataSet::Row row;
            row.values.resize(target.def_.fields.size());
            for (std::size_t i = 0; i < from.size(); ++i)
                if (from[i] >= 0) {
                    Field sf = source.fieldAt(from[i]);
                    Field probe = sf;
                    Value v = sf.value();
                    // Convert between kinds of field the way a typed assignment would.
                    switch (target.def_.fields[i].type) {
                    case FieldType::Float:
                        // Nulls skip the conversions and arrive as nulls, not as a zero or an
                        // empty text.
                        if (!isNull(v))
                            v = Value{probe.asFloat()};
                        break;
                    case FieldType::Integer:
                    case FieldType::AutoInc:
                    case FieldType::Boolean:
                        if (!isNull(v))
                            v = Value{probe.asInteger()};
                        break;
                    case FieldType::String:
                        if (!isNull(v) && !std::holds_alternative<std::string>(v))
                            v = Value{probe.asString()};
                        break;
                    default:
                        break;
                    }
                    row.values[i] = std::move(v);
                }
            target.doInsert(row);
            ++count;
        }
        // Reached only after the last insert; an exception before it leaves the undoing to the
        // savepoint's destructor.
        sp.release();
    }
    if (mark.valid())
        source.gotoBookmark(mark);
    if (!sourceWasOpen)
        source.close();
    // A table that was already open is refreshed to take in the rows added underneath it.
    if (targetWasOpen)
        target.refresh();
    else
        target.close();
    return count;
}

} // namespace tesela::db

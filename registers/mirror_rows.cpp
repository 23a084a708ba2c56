/*
 * Keeps the auxiliary row of a register entry in step with that entry, through a table object of
 * its own so that the module's dataset is only asked for names. Both functions find rows by type
 * and key and write on the session they are given.
 */
#include "registers/mirror_rows.h"

#include "platform/db/session.h"
#include "platform/db/table.h"

#include <string>

namespace tesela::registers {

namespace {

db::Value text(std::string_view value) {
    return db::Value{std::string(value)};
}

// `TabAuxiliares` by its primary index (Tipo;Rut), apart from the module's dataset.
class MirrorTable {
public:
    MirrorTable(db::Session& session, const db::Table& auxiliaries)
        : table_(session, auxiliaries.databaseName(), auxiliaries.tableName()) {
        table_.open();
    }
    bool find(std::string_view type, std::string_view key) {
        return table_.findKey({text(type), text(key)});
    }
    db::Table& operator*() { return table_; }
    db::Table* operator->() { return &table_; }

private:
    db::Table table_;
};

} // namespace

void writeMirror(db::Session& session, const db::Table& auxiliaries, std::string_view type,
                 std::string_view oldKey, std::string_view newKey, std::string_view name) {
    MirrorTable mirror(session, auxiliaries);
    // An empty old key means a new entry, so nothing is looked up under it.
    const bool keyChanged = !oldKey.empty() && oldKey != newKey;
    if (mirror.find(type, newKey)) {
        mirror->edit();
    } else if (keyChanged && mirror.find(type, oldKey)) {
        mirror->edit();
        mirror->field("Rut").setAsString(newKey);
    } else {
        mirror->append();
        mirror->field("Tipo").setAsString(type);
        mirror->field("Rut").setAsString(newKey);
    }
    mirror->field("Nombre").setAsString(name);
    mirror->post();
    // Succeeds just when both rows existed: with old key A and new key B, B has taken the name and
    // A goes. After a plain move A is no longer found.
    if (keyChanged && mirror.find(type, oldKey))
        mirror->remove();
}

void removeMirror(db::Session& session, const db::Table& auxiliaries, std::string_view type,
                  std::string_view key) {
    MirrorTable mirror(session, auxiliaries);
    if (mirror.find(type, key))
        mirror->remove();
}

} // namespace tesela::registers

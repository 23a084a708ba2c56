#pragma once
// Deleting old audit entries (the viewer's "&Elimina").

#include "platform/db/value.h"

#include <cstdint>

namespace tesela::db {
class Table;
}

namespace tesela::store {

// Deletes every entry dated up to and including `lastDay`, whatever its time, and keeps the
// later ones. All or nothing. The table must be open; its order and filter are restored
// afterwards and any range is removed. Returns the number of entries deleted.
std::int64_t deleteEntriesThrough(db::Table& bitacora, const db::Date& lastDay);

} // namespace tesela::store

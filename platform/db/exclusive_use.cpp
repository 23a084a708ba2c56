/*
 * Tests for sole use of an SQLite file by asking SQLite to switch it to the rollback journal and
 * reading back the mode it reports. The mode text stays empty unless every step succeeds, so a
 * failure to open, prepare or step gives false.
 */
#include "platform/db/exclusive_use.h"

#include <sqlite3.h>
#include <string>

namespace tesela::db {

bool aloneOnDatabaseFile(const std::filesystem::path& file, std::chrono::milliseconds wait) {
    sqlite3* handle = nullptr;
    std::string mode;
    // Without the create flag, a missing file fails to open instead of being made.
    if (sqlite3_open_v2(file.string().c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        if (wait.count() > 0)
            sqlite3_busy_timeout(handle, static_cast<int>(wait.count()));
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, "PRAGMA journal_mode=DELETE", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            if (text != nullptr)
                mode = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(statement);
    }
    // SQLite can hand back a handle even when opening fails, so it is closed on both paths.
    sqlite3_close_v2(handle);
    return mode == "delete";
}

} // namespace tesela::db

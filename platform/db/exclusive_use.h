#pragma once
// Whether a folder's database file is held by no other connection, of this program or another:
// the test every operation that replaces or rebuilds the whole file makes first.

#include <chrono>
#include <filesystem>

namespace tesela::db {

// True when nothing else has `file` open. On SQLite, leaving write-ahead mode needs every other
// connection gone, so the file is switched to rollback mode as the test (the engine puts
// write-ahead mode back when it opens the file again). `wait` is how long a busy file is
// waited for before the answer is no. A file that cannot be opened is not "alone".
bool aloneOnDatabaseFile(const std::filesystem::path& file,
                         std::chrono::milliseconds wait = std::chrono::milliseconds(0));

} // namespace tesela::db

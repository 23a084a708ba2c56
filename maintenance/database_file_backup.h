#pragma once
// A consistent copy of a database file while it may be in use: SQLite's online backup reads
// one snapshot of the committed data (a write-ahead log included), so the copy never mixes two
// states of the books. The copy is a single file (no log beside it) and is checked before it
// counts as made.

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace tesela::maintenance {

class DatabaseBackupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Pages copied so far and the pages of the file.
using DatabaseBackupProgress = std::function<void(int done, int total)>;

// Writes `target` (replacing a file there) from the database file `source`, which must exist.
// Throws DatabaseBackupError with a Spanish text; a failed copy leaves no file at `target`.
void backupDatabaseFile(const std::filesystem::path& source, const std::filesystem::path& target,
                        const DatabaseBackupProgress& progress = {});

// Writes a file's data through to the disk (one written with the disk's waits switched off).
void syncFile(const std::filesystem::path& file);

// Makes the entries of a folder (files renamed or created in it) durable. Best effort.
void syncFolder(const std::filesystem::path& folder);

} // namespace tesela::maintenance

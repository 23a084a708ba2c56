#pragma once
// Verification and rebuild of one stored table, for the repair windows and the stand-alone
// repair tool. They work on the storage directly and never through an open dataset.

#include "platform/db/schema.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tesela::db {

class Session;

struct TableProperties {
    int fieldCount = 0;
    int recordSize = 0; // bytes of one row as declared (strings at their size, 8 per number)
    int indexCount = 0;
    int validityChecks = 0;     // required fields
    int referentialChecks = 0;  // none in this storage
    int restructureVersion = 0; // schema version of the storage file
    int auxPasswords = 0;       // none in this storage
    int codePage = 65001;       // text is UTF-8
    int blockSize = 0;          // page size of the storage file
    int tableLevel = 0;         // storage format version
    std::int64_t recordCount = 0;
};

enum class UtilityPhase { Header = 0, Indexes = 1, Data = 2, Rebuild = 8 };
using UtilityProgress = std::function<void(UtilityPhase phase, int percent)>;

// Result levels of a verification:
//   0  no errors;
//   1  verification complete, problems found that rebuilding the indexes or the table fixes
//      (index entries missing or extra, strings longer than their field);
//   2  the verification could not be completed (the storage stopped answering midway);
//   3  the table must be rebuilt: rows that cannot be read or that repeat the primary key;
//   4  the table cannot be rebuilt: its definition cannot be read.
struct VerifyResult {
    int level = 0;
    std::vector<std::string> problems; // Spanish, one line each
};

struct RebuildResult {
    std::int64_t copied = 0;
    std::int64_t keyViolations = 0; // rows moved to the key-violation table
    std::int64_t problems = 0;      // rows moved to the problem table (or unreadable)
};

struct RebuildNames {
    std::string backup;  // the original rows, kept as they were
    std::string keyViol; // rows refused by a unique index
    std::string problem; // rows whose values could not be read or converted
};

class TableUtilities {
public:
    TableUtilities(Session& session, std::string databaseName, std::string tableName);

    TableProperties properties();
    VerifyResult verify(const UtilityProgress& progress = {});
    // A fresh table with the same definition; readable rows copied back; the original kept
    // under names.backup. All or nothing: a failure leaves the table as it was.
    RebuildResult rebuild(const RebuildNames& names, const UtilityProgress& progress = {});
    // Names "<table>_Backup", "<table>_KeyViol", "<table>_Problem".
    RebuildNames defaultNames() const;

private:
    Session& session_;
    std::string databaseName_;
    std::string tableName_;
};

} // namespace tesela::db

#pragma once
// "&Re Indexa": regenerating every index of a table, with the status texts the window shows
// and the reason given when a table cannot be re-indexed.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class Session;
}

namespace tesela::store {

class TBD;
class TableMaintenance;
enum class TableId;

namespace reindex_reason {
inline constexpr std::string_view kInvalidHandle = "Invalido puntero a la tabla.";
inline constexpr std::string_view kSharedMode = "Tabla está abierta en modo compartido.";
inline constexpr std::string_view kUnexpected = "Inesperado Error Retornado por BDE.";
inline constexpr std::string_view kNotOpened =
    "La tabla debe estar abierta exclusivamente.  Esprobable que siendo usada por otro usuario "
    "o aplicación.";
} // namespace reindex_reason

// Where the work on a table stopped.
enum class ReindexStep { Open, Regenerate };

// The reason shown for a failure: a table that does not open (or has gone) must be opened
// exclusively; a table held by another program is open in shared mode; a table in no state to
// be worked on is an invalid handle; anything else is unexpected.
std::string reindexFailureReason(ReindexStep step, const std::exception& error);

// "Incapaz de reconstruir índices para " + table + two line breaks + "Razón: " + reason.
std::string reindexFailureMessage(std::string_view table, std::string_view reason);

// "Abriendo ctas2024..."
std::string openingStatus(std::string_view table);
// "Regenerando índices para ctas2024...   Número de Registros : 17"
std::string regeneratingStatus(std::string_view table, std::int64_t records);

struct ReindexFailure {
    std::string table; // stored name
    std::string reason;
};

struct ReindexListener {
    std::function<void(const std::string& text)> status;       // the status bar
    std::function<void(const ReindexFailure& failure)> failed; // one error box per table
    std::function<void()> tableDone;                           // the progress bar
};

// Opens one stored table on its own and regenerates all its indexes. Nothing is raised: a
// failure is returned (and told to the listener).
std::optional<ReindexFailure> reindexTable(db::Session& session, const std::string& databaseName,
                                           const std::string& tableName,
                                           const ReindexListener& listener = {});

// Closes the company tables, re-indexes each ticked table (year tables of the process year)
// in the fixed order of the maintenance window, and opens the company tables again, also
// when something fails on the way. Returns the failures.
std::vector<ReindexFailure> reindexTickedTables(TBD& bd, TableMaintenance& maintenance,
                                                const std::set<TableId>& ticked,
                                                const ReindexListener& listener = {});

} // namespace tesela::store

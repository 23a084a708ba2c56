/*
 * Builds the texts of the two error boxes and tests a file with SQLite itself. The source_location
 * defaults are evaluated at the call, so the line shown is the caller's; probeDatabase() passes
 * its own caller's on.
 */
#include "tabfix/tool_errors.h"

#include <cstdio>
#include <sqlite3.h>

namespace tesela::tabfix {

namespace {

std::string fileLine(const std::string& text, const std::source_location& where) {
    const std::string file = std::filesystem::path(where.file_name()).filename().string();
    return text + "\r\n    FileName: '" + file + "'  Line Number: " + std::to_string(where.line());
}

} // namespace

ToolError utilityError(const std::string& message, std::source_location where) {
    return {kUtilityErrorTitle, fileLine(message, where)};
}

ToolError engineError(int resultCode, const std::string& message, std::source_location where) {
    char head[96];
    // Code 266 (0x10a) prints as [1h:ah]: the second byte, then the lowest.
    std::snprintf(head, sizeof head, "  ERROR %i - Cat:Code = [%xh:%xh]\r\n    ", resultCode,
                  (resultCode >> 8) & 0xff, resultCode & 0xff);
    return {kEngineErrorTitle, fileLine(head + message, where)};
}

std::optional<ToolError> probeDatabase(const std::filesystem::path& file,
                                       std::source_location where) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        // SQLite reads the file only when a query needs it, so a file that is no database can open
        // and fail here.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        message = sqlite3_errmsg(db);
        if (rc != SQLITE_OK)
            rc = sqlite3_extended_errcode(db);
    }
    // A handle has to be closed even when opening it failed.
    sqlite3_close_v2(db);
    if (rc == SQLITE_OK)
        return std::nullopt;
    return engineError(rc, message, where);
}

} // namespace tesela::tabfix

#pragma once
// The engine session: aliases (name -> folder), the named databases, one shared
// connection per folder, and the network control folder where running programs
// announce themselves.

#include "platform/db/connected_users.h"
#include "platform/db/storage.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tesela::db {

class Connection;
class Database;
class ServerSessionLock;

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Aliases. Names compare without case. Adding an existing alias re-points it.
    void addAlias(std::string_view name, const std::filesystem::path& folder);
    void deleteAlias(std::string_view name);
    std::optional<std::filesystem::path> aliasPath(std::string_view name) const;
    std::vector<std::string> aliasNames() const;

    // Named databases bound to an alias ("CONTABILIDAD" on "RRCONTAB"...). A name that is
    // neither a database nor an alias is taken as a folder path.
    void defineDatabase(std::string_view databaseName, std::string_view aliasName);
    Database& database(std::string_view databaseName);
    // The tables stored in a database (or folder), by their stored names, sorted.
    std::vector<std::string> tableNames(std::string_view databaseNameOrPath);
    // The folder a database name or path resolves to now. A name that is neither a
    // database, an alias nor an absolute path is refused: it would land in the working folder.
    std::filesystem::path resolveFolder(std::string_view databaseNameOrPath) const;

    // The engine of this session's connections, in place of the one chosen at start-up: the
    // two sides of moving an installation between engines. Set before the first connection.
    void useStorage(StorageSettings settings) { storage_ = std::move(settings); }

    // The shared connection of a folder, opened on first use.
    std::shared_ptr<Connection> connectionFor(const std::filesystem::path& folder);
    // The open connection of a folder, or null: asking does not open anything.
    std::shared_ptr<Connection> openConnection(const std::filesystem::path& folder) const;
    // Closes the connection of a folder when nothing else holds it (before files move).
    void releaseConnection(const std::filesystem::path& folder);

    // Network control folder: where each running program holds its session lock.
    void setNetworkDirectory(const std::filesystem::path& folder);
    const std::filesystem::path& networkDirectory() const { return networkDir_; }
    // Announces this program (under a user name) in the network folder.
    void announce(std::string_view userName);
    std::vector<ConnectedUser> connectedUsers() const;

private:
    struct Alias {
        std::string name;
        std::filesystem::path folder;
    };
    std::map<std::string, Alias> aliases_;                       // by lower-case name
    std::map<std::string, std::string> databaseAliases_;         // lower db name -> alias
    std::map<std::string, std::unique_ptr<Database>> databases_; // lower name -> database
    std::map<std::filesystem::path, std::weak_ptr<Connection>> connections_;
    std::map<std::filesystem::path, std::shared_ptr<Connection>> pinned_;
    std::filesystem::path networkDir_;
    std::unique_ptr<SessionLock> lock_;
    std::unique_ptr<ServerSessionLock> serverLock_;
    std::optional<StorageSettings> storage_;
};

} // namespace tesela::db

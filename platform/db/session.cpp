/*
 * Turns database names, aliases and paths into folders, and hands out one shared connection per
 * folder. Folders pass through normalFolder() before they serve as keys, so different spellings of
 * a path meet in the same connection. The session holds connections weakly, except those to
 * PostgreSQL, which it also pins. It also keeps this program's entry in the network folder, as a
 * session lock or as a server session depending on the engine in use.
 */
#include "platform/db/session.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/server_sessions.h"
#include "platform/db/storage.h"

namespace tesela::db {

namespace {
// Gives a folder a single spelling: "/data/x/../b/" becomes "/data/b", with symbolic links
// resolved in the part that exists. The folder need not exist. When the file system reports an
// error, the path is only tidied as text.
std::filesystem::path normalFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(folder, ec);
    if (ec)
        abs = folder;
    auto canonical = std::filesystem::weakly_canonical(abs, ec);
    auto result = ec ? abs.lexically_normal() : canonical;
    // "a/b/" and "a/b" are the same folder.
    if (!result.has_filename() && result.has_parent_path())
        result = result.parent_path();
    return result;
}
} // namespace

// Defined here, as is the destructor, because the maps and pointers of the class hold types that
// its header only declares.
Session::Session() = default;
Session::~Session() = default;

void Session::addAlias(std::string_view name, const std::filesystem::path& folder) {
    // The key is in lower case, while the entry keeps the name as written for aliasNames().
    aliases_[lowerName(name)] = Alias{std::string(name), folder};
}

void Session::deleteAlias(std::string_view name) {
    aliases_.erase(lowerName(name));
}

std::optional<std::filesystem::path> Session::aliasPath(std::string_view name) const {
    auto it = aliases_.find(lowerName(name));
    if (it == aliases_.end())
        return std::nullopt;
    return it->second.folder;
}

std::vector<std::string> Session::aliasNames() const {
    std::vector<std::string> names;
    for (const auto& [key, alias] : aliases_)
        names.push_back(alias.name);
    return names;
}

// Only the alias name is stored, and it is looked up when the folder is needed. The alias may
// therefore be added later or pointed elsewhere.
void Session::defineDatabase(std::string_view databaseName, std::string_view aliasName) {
    databaseAliases_[lowerName(databaseName)] = std::string(aliasName);
}

// Creates the object on first request and returns the same one afterwards. It lives behind a
// unique_ptr in the map, so the reference stays valid when more databases are added.
Database& Session::database(std::string_view databaseName) {
    auto key = lowerName(databaseName);
    auto it = databases_.find(key);
    if (it == databases_.end())
        it = databases_.emplace(key, std::make_unique<Database>(*this, std::string(databaseName)))
                 .first;
    return *it->second;
}

// Tries a defined database first, then an alias, then an absolute path. With "CONTABILIDAD"
// defined on "RRCONTAB", the result is the folder of that alias. If the alias is missing it
// throws, and does not go on to try the name as an alias or a path.
std::filesystem::path Session::resolveFolder(std::string_view nameOrPath) const {
    auto key = lowerName(nameOrPath);
    if (auto db = databaseAliases_.find(key); db != databaseAliases_.end()) {
        auto path = aliasPath(db->second);
        if (!path)
            throw EngineError(EngineError::Kind::NotFound, "Alias no definido: " + db->second +
                                                               " (base de datos " +
                                                               std::string(nameOrPath) + ")");
        return normalFolder(*path);
    }
    if (auto path = aliasPath(nameOrPath))
        return normalFolder(*path);
    std::filesystem::path path{std::string(nameOrPath)};
    if (nameOrPath.empty() || !path.is_absolute())
        throw EngineError(EngineError::Kind::NotFound,
                          "Base de datos o alias no definido: " + std::string(nameOrPath));
    return normalFolder(path);
}

std::shared_ptr<Connection> Session::connectionFor(const std::filesystem::path& folder) {
    // An entry may outlive its connection, because the map holds only a weak pointer. When lock()
    // gives null, a new connection is opened and takes over the entry.
    auto key = normalFolder(folder);
    if (auto it = connections_.find(key); it != connections_.end())
        if (auto live = it->second.lock())
            return live;
    auto connection =
        storage_ ? std::make_shared<Connection>(key, *storage_) : std::make_shared<Connection>(key);
    connections_[key] = connection;
    // A server connection costs a round of messages to open: it stays for the session, where
    // SQLite reopens a file in no time.
    if (connection->onPostgres())
        pinned_[key] = connection;
    return connection;
}

std::vector<std::string> Session::tableNames(std::string_view databaseNameOrPath) {
    auto connection = connectionFor(resolveFolder(databaseNameOrPath));
    return storedTableNames(*connection);
}

// Returns null both for a folder never opened and for one whose connection has since closed.
std::shared_ptr<Connection> Session::openConnection(const std::filesystem::path& folder) const {
    auto it = connections_.find(normalFolder(folder));
    return it == connections_.end() ? nullptr : it->second.lock();
}

// Gives up the holds the session can reach: the pin, and the named databases connected to this
// folder. Another holder, such as a query that has used the connection, keeps it open until it
// lets go.
void Session::releaseConnection(const std::filesystem::path& folder) {
    auto key = normalFolder(folder);
    pinned_.erase(key);
    for (auto& [name, db] : databases_)
        if (db->connected() && db->folder() == key)
            db->disconnect();
}

void Session::setNetworkDirectory(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error code is not read, because the check that follows decides: what matters is that the
    // folder is there, whoever made it.
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder))
        throw EngineError(EngineError::Kind::Io,
                          "No se puede usar el directorio de control de red " + folder.string());
    // Set only after the check, so a refused folder leaves the earlier one in place.
    networkDir_ = normalFolder(folder);
    if (lock_ || serverLock_) {
        std::string user = "SUPERVISOR";
        lock_.reset();
        serverLock_.reset();
        announce(user);
    }
}

// Calling it again renames the existing entry, so a program keeps a single one. The process-wide
// engine setting chooses the kind of lock, not a storage given to useStorage(). Without a network
// folder it throws.
void Session::announce(std::string_view userName) {
    if (networkDir_.empty())
        throw EngineError(EngineError::Kind::State, "No hay directorio de control de red");
    if (onPostgres()) {
        if (serverLock_)
            serverLock_->setUserName(userName);
        else
            serverLock_ = std::make_unique<ServerSessionLock>(networkDir_, userName);
        return;
    }
    if (lock_)
        lock_->setUserName(userName);
    else
        lock_ = std::make_unique<SessionLock>(networkDir_, userName);
}

// Without a network folder the list is empty, where announce() would throw.
std::vector<ConnectedUser> Session::connectedUsers() const {
    if (networkDir_.empty())
        return {};
    if (onPostgres())
        return listServerConnectedUsers(networkDir_);
    return listConnectedUsers(networkDir_);
}

} // namespace tesela::db

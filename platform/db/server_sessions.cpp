/*
 * Records each running program in a table of the network folder's schema and pairs its row with an
 * advisory lock keyed by the server process of its connection. The constructor takes the lock and
 * then writes the row, and the destructor deletes the row while the link is still open. A listing
 * trusts the locks rather than the rows: it deletes rows without a lock and returns the rest.
 */
#include "platform/db/server_sessions.h"

#include "platform/db/pg_link.h"
#include "platform/db/storage.h"

#include <unistd.h>

namespace tesela::db {

namespace {
// The first key of the advisory locks that mark running programs; the second is the
// connection's process on the server.
constexpr const char* kLockClass = "4713";

// The last byte of the zeroed buffer is never offered to gethostname, so a name cut short still
// ends in a zero.
std::string hostName() {
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0)
        return "?";
    return buf;
}

// Opens a connection of its own for each caller. Whichever program comes first creates the table,
// so both announcing and listing work in a new folder.
std::unique_ptr<PgLink> linkFor(const std::filesystem::path& networkFolder) {
    const auto& server = storage().server;
    auto link = std::make_unique<PgLink>(
        server, schemaForFolder(networkFolder, server.dataRoot, server.schemaPrefix));
    link->run("CREATE TABLE IF NOT EXISTS tesela_sessions (backend BIGINT NOT NULL, usuario TEXT"
              " NOT NULL, maquina TEXT NOT NULL, proceso BIGINT NOT NULL)");
    return link;
}

// A value of another type counts as 0 instead of throwing.
std::int64_t integerOf(const Value& value) {
    const auto* i = std::get_if<std::int64_t>(&value);
    return i ? *i : 0;
}

} // namespace

ServerSessionLock::ServerSessionLock(const std::filesystem::path& networkFolder,
                                     std::string_view userName)
    : link_(linkFor(networkFolder)) {
    PgStatement me(*link_, "SELECT pg_backend_pid()", false);
    me.step();
    backend_ = static_cast<long>(me.columnInteger(0));
    // The lock comes before the row: a listing that ran between the two steps in the other order
    // would find a row without a lock and delete it. It is a session lock, so it lasts until this
    // connection ends.
    link_->run(std::string("SELECT pg_advisory_lock(") + kLockClass + ", pg_backend_pid())");
    // A row left by an earlier connection under the same server process is not this program.
    PgStatement stale(*link_, "DELETE FROM tesela_sessions WHERE backend = ?", false);
    stale.bind(0, Value{std::int64_t{backend_}});
    stale.step();
    PgStatement add(*link_,
                    "INSERT INTO tesela_sessions (backend, usuario, maquina, proceso) VALUES "
                    "(?, ?, ?, ?)",
                    false);
    add.bind(0, Value{std::int64_t{backend_}});
    add.bind(1, Value{std::string(userName)});
    add.bind(2, Value{hostName()});
    add.bind(3, Value{std::int64_t{::getpid()}});
    add.step();
}

ServerSessionLock::~ServerSessionLock() {
    try {
        PgStatement gone(*link_, "DELETE FROM tesela_sessions WHERE backend = ?", false);
        gone.bind(0, Value{std::int64_t{backend_}});
        gone.step();
    } catch (...) {
        // The row goes with the next listing: its lock ends with this connection.
    }
}

// Changes only the name in the row; the lock and the connection stay, so the program does not
// vanish from listings meanwhile.
void ServerSessionLock::setUserName(std::string_view userName) {
    PgStatement rename(*link_, "UPDATE tesela_sessions SET usuario = ? WHERE backend = ?", false);
    rename.bind(0, Value{std::string(userName)});
    rename.bind(1, Value{std::int64_t{backend_}});
    rename.step();
}

std::vector<ConnectedUser> listServerConnectedUsers(const std::filesystem::path& networkFolder) {
    auto link = linkFor(networkFolder);
    // For a lock taken with two integer keys, pg_locks shows the first as classid, the second as
    // objid, and 2 as objsubid. A row is alive when its backend matches the objid of such a lock
    // that has been granted.
    const std::string alive =
        std::string("EXISTS (SELECT 1 FROM pg_locks l WHERE l.locktype = 'advisory' AND "
                    "l.classid = ") +
        kLockClass + " AND l.objid = s.backend AND l.objsubid = 2 AND l.granted)";
    link->run("DELETE FROM tesela_sessions s WHERE NOT " + alive);
    // The condition is tested again here because a program may end between the DELETE and this
    // query.
    PgStatement live(*link,
                     "SELECT s.usuario, s.maquina, s.proceso FROM tesela_sessions s WHERE " +
                         alive + " ORDER BY s.usuario, s.maquina, s.proceso",
                     false);
    std::vector<ConnectedUser> users;
    Value v;
    while (live.step()) {
        ConnectedUser user;
        live.readColumn(0, v);
        user.userName = textOf(v);
        live.readColumn(1, v);
        user.host = textOf(v);
        live.readColumn(2, v);
        user.processId = static_cast<long>(integerOf(v));
        users.push_back(std::move(user));
    }
    return users;
}

} // namespace tesela::db

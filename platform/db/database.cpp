/*
 * Ties a database name to the connection of the folder it resolves to, and runs transactions on
 * it. The connection is obtained on first use and may be shared, so transaction state is asked of
 * the connection and not kept here. TransactionGuard begins a transaction and rolls it back at the
 * end of its scope unless commit() succeeded.
 */
#include "platform/db/database.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/session.h"

namespace tesela::db {

Database::Database(Session& session, std::string name)
    : session_(session), name_(std::move(name)) {}

std::filesystem::path Database::folder() const {
    if (connection_)
        return connection_->folder();
    return session_.resolveFolder(name_);
}

void Database::connect() {
    auto folder = session_.resolveFolder(name_);
    // The name is resolved on each call, so a name that now points to another folder changes
    // connection, while an unchanged one keeps it.
    if (connection_ && connection_->folder() == folder)
        return;
    connection_ = session_.connectionFor(folder);
}

void Database::disconnect() {
    // Rolls back only as the last owner; another holder of the connection may still be working in
    // that transaction.
    if (connection_ && connection_->inTransaction() && connection_.use_count() == 1)
        connection_->rollback();
    connection_.reset();
}

Connection& Database::connection() {
    connect();
    return *connection_;
}

bool Database::inTransaction() const {
    if (connection_)
        return connection_->inTransaction();
    try {
        auto open = session_.openConnection(session_.resolveFolder(name_));
        // A null connection means that no transaction is active.
        return open && open->inTransaction();
    } catch (const EngineError&) {
        return false; // an alias not pointed anywhere yet has no transaction
    }
}

void Database::startTransaction() {
    auto& c = connection();
    if (c.inTransaction())
        throw EngineError(EngineError::Kind::State,
                          "Ya hay una transacción activa en " + c.folder().string());
    c.begin();
}

void Database::commit() {
    // Without an active transaction this does nothing, and rollback() behaves the same.
    if (inTransaction())
        connection().commit();
}

void Database::rollback() {
    if (inTransaction())
        connection().rollback();
}

TransactionGuard::TransactionGuard(Database& db) : TransactionGuard(db.connection()) {}

TransactionGuard::TransactionGuard(Connection& connection) : connection_(connection) {
    // SQLite does not nest BEGIN, and joining an existing transaction would let this guard end
    // work begun by someone else.
    if (connection_.inTransaction())
        throw EngineError(EngineError::Kind::State,
                          "Ya hay una transacción activa en " + connection_.folder().string());
    connection_.begin();
}

TransactionGuard::~TransactionGuard() {
    if (!done_) {
        try {
            connection_.rollback();
        } catch (...) {
            // Nothing more can be done here; SQLite rolls back on close as well.
        }
    }
}

void TransactionGuard::commit() {
    connection_.commit();
    // Reached only when the commit did not throw, so a failed one is still rolled back by the
    // destructor.
    done_ = true;
}

} // namespace tesela::db

#pragma once
// A named database ("CONTABILIDAD", "EMPRESAS"...) or a folder path: the unit of
// connection and transactions. Databases on the same folder share one connection, and so
// one transaction.

#include <filesystem>
#include <memory>
#include <string>

namespace tesela::db {

class Connection;
class Session;

class Database {
public:
    Database(Session& session, std::string name);

    const std::string& name() const { return name_; }
    void connect();
    void disconnect();
    bool connected() const { return connection_ != nullptr; }
    std::filesystem::path folder() const;

    // True when the folder's shared connection is in a transaction, whichever database
    // name started it. Asking never connects.
    bool inTransaction() const;
    void startTransaction(); // EngineError(State) when the folder already has one
    void commit();
    void rollback();

    Connection& connection(); // connects on demand
    Session& session() { return session_; }

private:
    Session& session_;
    std::string name_;
    std::shared_ptr<Connection> connection_;
};

// Rolls back on scope exit unless commit() was called: an operation that changes several
// tables either leaves all of its changes or none.
class TransactionGuard {
public:
    explicit TransactionGuard(Database& db);
    explicit TransactionGuard(Connection& connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;
    void commit();

private:
    Connection& connection_;
    bool done_ = false;
};

} // namespace tesela::db

#pragma once
// SQL with ":name" parameters, in SQLite's dialect. open() gives a read-only dataset over
// the result (rows are fetched as the walk reaches them); execute() runs a statement.

#include "platform/db/dataset.h"

#include <map>
#include <memory>
#include <string>

namespace tesela::db {

class Connection;
class Session;
class Statement;

class Query : public DataSet {
public:
    Query(Session& session, std::string databaseName);
    ~Query() override;

    void setDatabaseName(std::string name);
    void setSql(std::string sql);
    const std::string& sql() const { return sql_; }
    void setParam(std::string_view name, Value value); // name without the colon
    void clearParams();

    // Runs a statement; returns the number of rows it changed.
    std::int64_t execute();

protected:
    std::vector<FieldDef> doOpen() override;
    void doClose() override;
    std::optional<Row> fetchFirst() override;
    std::optional<Row> fetchLast() override;
    std::optional<Row> fetchNext(const Row& from) override;
    std::optional<Row> fetchPrior(const Row& from) override;
    std::optional<Row> fetchRow(std::int64_t rowId) override;
    std::int64_t doCount() override;
    void doInsert(Row& row) override;
    void doUpdate(const Row& before, Row& after) override;
    void doDelete(const Row& row) override;
    bool readOnly() const override { return true; }
    void applyFilterChange() override;

private:
    bool fetchUpTo(std::size_t count); // fills the cache; false at the end
    Row copyOf(std::size_t position);  // a cached row, for the dataset to keep
    void bindParams(Statement& statement);
    Connection& connection();

    Session& session_;
    std::string databaseName_;
    std::string sql_;
    std::map<std::string, Value> params_;
    std::shared_ptr<Connection> connection_;
    std::unique_ptr<Statement> statement_;
    std::vector<Row> cache_; // rows fetched so far; row id = position + 1
    bool exhausted_ = false;
    std::vector<Value> filterParams_;
};

} // namespace tesela::db

#pragma once
// A stored table as a dataset. Rows are walked in the order of the active index (or field
// list) plus the row id, by key: every move seeks from the current row's key, so a table
// of a million rows walks as fast as one of a thousand and nothing is loaded whole.

#include "platform/db/dataset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {

class Connection;
class Statement;
struct Condition;
class Session;

class Table : public DataSet {
public:
    explicit Table(Session& session);
    Table(Session& session, std::string databaseName, std::string tableName);
    ~Table() override;

    // Where the table lives: a database name of the session or a folder path.
    void setDatabaseName(std::string name);
    const std::string& databaseName() const { return databaseName_; }
    void setTableName(std::string name);
    const std::string& tableName() const { return tableName_; }

    // Administration of the stored table (the dataset must be closed to create or drop).
    bool exists();
    void createTable(const TableDef& def); // replaces an existing table, empty
    // One index of `def` on the stored table, named as createTable names it: what a bulk copy
    // builds once its rows are in.
    void createIndex(const TableDef& def, const IndexDef& index);
    void dropTable();
    void emptyTable();
    TableDef definition(); // as stored
    void regenerateIndexes();
    void flushBuffers() {} // every post is already durable

    // Order: an index by name ("" is the primary index), or a field list.
    void setIndexName(std::string name);
    const std::string& indexName() const { return indexName_; }
    void setIndexFieldNames(std::string fieldList);
    const std::string& indexFieldNames() const { return indexFieldNames_; }
    std::vector<std::string> orderFields() const; // the active order's fields

    // Range over the leading fields of the active order, inclusive at both ends.
    void setRange(const std::vector<Value>& start, const std::vector<Value>& end);
    void cancelRange();
    bool hasRange() const { return rangeActive_; }

    // Key search on the leading fields of the active order.
    bool findKey(const std::vector<Value>& key);     // exact; stays put when not found
    void findNearest(const std::vector<Value>& key); // first key >= given, else last row

    // Master-detail: this table follows the master's current row. The master fields are
    // matched to the leading fields of this table's active order.
    void setMasterSource(DataSet* master, std::string masterFields);
    DataSet* masterSource() const { return master_; }

    Value lookup(std::string_view keyFields, const std::vector<Value>& values,
                 std::string_view resultField) override;

    Connection& connection();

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
    void dropReadAhead() override;
    void initNewRow() override;
    std::optional<std::int64_t> countBefore(const Row& row) override;

    std::optional<Row> findFirstMatching(const std::vector<int>& columns,
                                         const std::vector<Value>& values, bool caseInsensitive,
                                         bool partialKey) override;

private:
    std::string indexStatement(const Connection& c, const TableDef& def,
                               const IndexDef& index) const;
    class Cursor;
    friend class MasterLink;
    friend long long batchAppend(DataSet& source, Table& target);
    void masterChanged();
    void orderChanged();
    void requireClosed(std::string_view what) const;
    std::shared_ptr<Connection> connectionPtr();
    void ensureOrder();
    void prepareOrder();
    // The walk's conditions: master link, range and filter. `held`, when given, receives per
    // order column the values those conditions hold it equal to.
    Condition baseCondition(std::vector<std::vector<Value>>* held = nullptr);
    std::string orderClause(std::size_t fromColumn, bool ascending) const;
    int firstBatch();
    std::vector<Row> select(const Condition& where, const std::string& orderBy, int limit);
    std::vector<Row> segmentsAfter(const Row& from, int limit, bool forward);
    std::optional<Row> serve(std::vector<Row> rows, bool forward, int batch);
    std::optional<Row> continueFrom(const Row& from, bool forward);
    void cutStrings(Row& row) const;
    std::int64_t nextSequence(Connection& c, const std::string& column);

    Session& session_;
    std::string databaseName_;
    std::string tableName_;
    std::string indexName_;
    std::string indexFieldNames_;
    bool rangeActive_ = false;
    std::vector<Value> rangeStart_, rangeEnd_;
    DataSet* master_ = nullptr;
    std::string masterFields_;
    std::unique_ptr<DataSetObserver> masterLink_;
    std::shared_ptr<Connection> connection_;
    std::unique_ptr<Cursor> cursor_;
    TableDef def_;
    std::string selectList_;
    std::string insertSql_;
    std::unique_ptr<Statement> insertStatement_; // prepared once per open: appends are hot
    std::vector<int> autoIncColumns_;
    std::vector<int> orderColumns_;     // stored columns of the active order
    std::vector<std::string> orderSql_; // their quoted names
    bool orderPending_ = false;
};

} // namespace tesela::db

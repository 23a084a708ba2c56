#pragma once
// Appends all rows of one dataset to a table, matching fields by name.

namespace tesela::db {

class DataSet;
class Table;

// Returns the number of rows appended. The source is walked from its first row (its
// position is restored afterwards); fields that the target lacks are skipped.
long long batchAppend(DataSet& source, Table& target);

} // namespace tesela::db

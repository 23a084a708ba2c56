#pragma once
// Tables carried between the storage of two folders: "Copia" (definition and rows, the
// destination's table of that name replaced), "Copia 2" (the same, then the table leaves the
// source folder) and "Importa" (the rows of another folder's table appended by field name).
// Each side is one transaction: a failure leaves the destination as it was, and a move drops
// the source only once the copy is committed.

#include <filesystem>
#include <string>

namespace tesela::db {
class Session;
class Table;
} // namespace tesela::db

namespace tesela::output::query {

struct TableLocation {
    std::filesystem::path folder;
    std::string table;
};

// Whether two paths name the same folder (links and "." resolved).
bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether the folder's storage holds the table.
bool tableExistsAt(db::Session& session, const TableLocation& where);

// Copies `from` to `to` (which must be another folder): `to` is created with the definition of
// `from`, replacing a table of that name, and receives every row. Returns the rows copied.
// UserError for the same folder or a missing source or destination folder.
long long copyTable(db::Session& session, const TableLocation& from, const TableLocation& to);

// Copies, then drops `from`. The source must not be open in any dataset.
long long moveTable(db::Session& session, const TableLocation& from, const TableLocation& to);

// Appends every row of `from` to `target`, field by field of the same name (fields the target
// lacks are left out); all rows or none. Returns the rows appended. UserError when `from` is the
// target itself or does not exist.
long long appendTable(db::Session& session, const TableLocation& from, db::Table& target);

} // namespace tesela::output::query

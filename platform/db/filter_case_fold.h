#pragma once
// Case folding for case-insensitive filters.
//
// SQLite's upper() changes only ASCII letters, so "muñoz" and "MUÑOZ" would not match. The
// Spanish letters outside ASCII (á é í ó ú ü ñ) are turned upper case with replace() before
// upper(); this keeps the SQL portable and needs no function registered on the connection.
// The column and the bound value go through the same expression, so both sides always fold
// alike. Other accented letters (à, ç, ...) keep their case; accents are never dropped.

#include <string>

namespace tesela::db::filter {

// SQL that folds the value of sqlExpression: upper(replace(...replace(expr,'ñ','Ñ')...)).
std::string foldCaseSql(const std::string& sqlExpression);

} // namespace tesela::db::filter

#pragma once
// The voucher library: a copy of every posted voucher, one lines table and one analysis table
// per voucher, in the month folder company folder/biblioteca/<year>/<year><month>. Each month
// folder keeps its tables in one data file.

#include "platform/db/value.h"
#include "store/datamodule/row_set.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tesela::db {
class Session;
}

namespace tesela::vouchers {

inline constexpr std::string_view kLibraryFolder = "biblioteca";
// The longest library table name, the analysis table's "Z" included.
inline constexpr std::size_t kLibraryNameLimit = 100;

// Type + " " + folio in six digits + " Dia " + two-digit day + " " + description, e.g.
// "I 000012 Dia 05 Pago proveedores". Only letters, digits, blanks and "-_.," are kept; any
// other character (slashes, colons, control characters...) becomes "-"; the description is cut
// so that the name with its "Z" in front fits in kLibraryNameLimit characters.
std::string libraryTableName(std::string_view tipo, std::int64_t folio, const db::Date& fecha,
                             std::string_view description);

// The month folder of the library, created when missing (UserError "No se pudo crear el
// directorio " + path). Refuses a folder that resolves outside the company's library.
std::filesystem::path libraryMonthFolder(const std::filesystem::path& companyFolder, int year,
                                         int month);

// Writes the voucher's lines and analysis lines into the tables `name` and "Z" + `name` of the
// month folder (replacing them), both or neither.
void copyToLibrary(db::Session& session, const std::filesystem::path& monthFolder,
                   const std::string& name, const store::RowSet& lines,
                   const store::RowSet& analysis);

} // namespace tesela::vouchers

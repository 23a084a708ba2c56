#pragma once
// The voucher library: a copy of every posted voucher, kept by the month of its posting in the
// folder company folder/biblioteca/<year>/<year><month>. A month's data file holds two tables
// whatever the number of copies, one for the lines and one for the analysis rows, each row
// keyed by the copy's library name: posting adds rows, never tables, so it does not slow as the
// month fills.

#include "platform/db/value.h"
#include "store/datamodule/row_set.h"
#include "vouchers/voucher_key.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesela::db {
class Session;
struct TableDef;
} // namespace tesela::db

namespace tesela::vouchers {

inline constexpr std::string_view kLibraryFolder = "biblioteca";
// The longest library name, the analysis copy's "Z" included.
inline constexpr std::size_t kLibraryNameLimit = 100;
// The description read back from a name is cut as the voucher's default description.
inline constexpr std::size_t kLibraryDescriptionSize = 50;
// The month file's two tables: the fields of the working lines (ItConttr) and of the working
// analysis rows (tranalisis), after the copy's name.
inline constexpr std::string_view kLibraryLinesTable = "BibliotecaLineas";
inline constexpr std::string_view kLibraryAnalysisTable = "BibliotecaAnalisis";
inline constexpr std::string_view kLibraryNameField = "Nombre";

// Type + " " + folio in six digits + " Dia " + two-digit day + " " + description, e.g.
// "I 000012 Dia 05 Pago proveedores". Only letters, digits, blanks and "-_.," are kept; any
// other character (slashes, colons, control characters...) becomes "-"; the description is cut
// so that the name with its "Z" in front fits in kLibraryNameLimit characters.
std::string libraryTableName(std::string_view tipo, std::int64_t folio, const db::Date& fecha,
                             std::string_view description);

// A library name read back: the voucher it copies (its date from the month folder and the day
// in the name), the description the name carries, and whether it names the analysis copy.
struct LibraryName {
    VoucherKey key;
    std::string description;
    bool analysis = false; // the "Z" name
    std::string linesName; // the name without its "Z"

    bool operator==(const LibraryName&) const = default;
};

// Reads a name as libraryTableName writes it (with or without the analysis copy's "Z"): type
// "I", "E" or "T", a blank, the folio in six or more digits, " Dia ", a two-digit day that
// exists in the month, and a blank before the description. nullopt for any other shape.
std::optional<LibraryName> readLibraryName(std::string_view name, int year, int month);

// "202403" -> {2024, 3}; nullopt for anything but four-digit year and two-digit month 01-12.
struct LibraryMonth {
    int year = 0;
    int month = 0;
    bool operator==(const LibraryMonth&) const = default;
};
std::optional<LibraryMonth> readLibraryMonthName(std::string_view folderName);

// The month folder of the library, created when missing (UserError "No se pudo crear el
// directorio " + path). Refuses a folder that resolves outside the company's library.
std::filesystem::path libraryMonthFolder(const std::filesystem::path& companyFolder, int year,
                                         int month);

// The definitions of the month file's two tables.
db::TableDef libraryLinesDefinition();
db::TableDef libraryAnalysisDefinition();

// Writes the voucher's lines and analysis lines as the copy `name` of the month folder,
// replacing an earlier copy of that name, both or neither. The month's file stays open in the
// session for the next post; session.releaseConnection(monthFolder) lets it go (reading the
// library does).
void copyToLibrary(db::Session& session, const std::filesystem::path& monthFolder,
                   const std::string& name, const store::RowSet& lines,
                   const store::RowSet& analysis);

// Reading the library -------------------------------------------------------------------------

// The year folder company folder/biblioteca/<year> (not created).
std::filesystem::path libraryYearFolder(const std::filesystem::path& companyFolder, int year);

// The month folders of the year that hold a month of that year, by name (nothing is created).
std::vector<std::string> libraryMonthFolders(const std::filesystem::path& companyFolder, int year);

// The names of the copies of a month folder, sorted: each copy's lines name and its "Z"
// analysis name, as the library always listed them. Empty for a folder without copies.
std::vector<std::string> libraryNames(db::Session& session,
                                      const std::filesystem::path& monthFolder);

// One copy as stored: its lines and analysis rows (fields of the working tables, in line
// order).
struct LibraryCopy {
    store::RowSet lines;
    store::RowSet analysis;
};

// The copy of the lines name `linesName`; UserError "Comprobante no existe en biblioteca " +
// name when the month holds no copy of that name.
LibraryCopy readLibraryCopy(db::Session& session, const std::filesystem::path& monthFolder,
                            const std::string& linesName);

} // namespace tesela::vouchers
